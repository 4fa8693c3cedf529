/*
 * Prints the same report as an aligned table, as JSON and as CSV. Each row takes its name and kind
 * from the solid its number refers to, and the kind decides how far the row goes: solids that are
 * not RGB get no figure but the volume. The table shows shares in percent, the other two as the
 * stored fractions.
 */
#include "info/report.h"

#include "color/solids.h"

#include <cstdio>

namespace info {

// Formats into a fixed buffer, so one call must produce fewer than 160 characters: snprintf
// returns the full length even when it cuts the text.
static void append(std::string& out, const char* format, auto... values)
{
    char buffer[160];
    const int n = std::snprintf(buffer, sizeof buffer, format, values...);
    out.append(buffer, static_cast<std::size_t>(n));
}

// One solid per row and one outside corner per row under it. The widths keep the table within
// 80 columns with the longest name and corner name.
std::string format_text(const Report& report)
{
    std::string out;
    append(out, "%-20s  %7s  %14s  %15s  %-7s %8s\n", "solid", "volume", "covers optimal",
        "outside optimal", "corner", "distance");
    for (const SolidFigures& s : report.solid) {
        const std::string_view name = solid(s.number).name;
        // A string_view need not end in a zero byte, so the length goes to printf as the
        // precision.
        const int name_size = static_cast<int>(name.size());
        if (solid(s.number).kind != SolidKind::rgb) {
            append(out, "%-20.*s  %7.4f\n", name_size, name.data(), s.volume);
            continue;
        }
        // The row is left open: the first corner, or the word none, finishes it. Further corners
        // get a row of their own with the first four columns blank.
        append(out, "%-20.*s  %7.4f  %12.2f %%  %13.2f %%", name_size, name.data(), s.volume,
            100 * s.covers_optimal, 100 * s.outside_optimal);
        if (s.corners_outside_count == 0) out += "  none\n";
        for (int i = 0; i < s.corners_outside_count; ++i) {
            const CornerOutside& c = s.corners_outside[i];
            const std::string_view corner = measure::corner_name(c.corner);
            if (i > 0) append(out, "%-20s  %7s  %14s  %15s", "", "", "", "");
            append(out, "  %-7.*s %8.4f\n", static_cast<int>(corner.size()), corner.data(),
                c.distance);
        }
    }
    return out;
}

// Six significant digits: more than the figures' accuracy, and the same in JSON and CSV.
static void append_number(std::string& out, double value) { append(out, "%.6g", value); }

std::string format_json(const Report& report)
{
    // Keys and names are fixed ASCII without quotes or backslashes: nothing to escape.
    std::string out = "{\"solids\": [\n";
    for (std::size_t i = 0; i < report.solid.size(); ++i) {
        const SolidFigures& s = report.solid[i];
        // The local name hides the function from its own initializer on, hence the leading ::.
        const Solid& solid = ::solid(s.number);
        out += "  {\"key\": \"";
        out += solid.key;
        out += "\", \"name\": \"";
        out += solid.name;
        out += "\", \"volume\": ";
        append_number(out, s.volume);
        if (solid.kind == SolidKind::rgb) {
            out += ", \"covers_optimal\": ";
            append_number(out, s.covers_optimal);
            out += ", \"outside_optimal\": ";
            append_number(out, s.outside_optimal);
            out += ", \"corners_outside\": [";
            for (int c = 0; c < s.corners_outside_count; ++c) {
                out += c ? ", " : "";
                out += "{\"corner\": \"";
                out += measure::corner_name(s.corners_outside[c].corner);
                out += "\", \"distance\": ";
                append_number(out, s.corners_outside[c].distance);
                out += "}";
            }
            out += "]";
        }
        // JSON allows no comma after the last element, so the last solid closes without one.
        out += i + 1 < report.solid.size() ? "},\n" : "}\n";
    }
    out += "]}\n";
    return out;
}

std::string format_csv(const Report& report)
{
    std::string out = "key,name,volume,covers_optimal,outside_optimal,corners_outside\n";
    for (const SolidFigures& s : report.solid) {
        out += solid(s.number).key;
        out += ',';
        out += solid(s.number).name;
        out += ',';
        append_number(out, s.volume);
        out += ',';
        if (solid(s.number).kind != SolidKind::rgb) {
            // Three commas are already written; these two leave the remaining fields empty and
            // keep the row at six columns.
            out += ",,\n";
            continue;
        }
        append_number(out, s.covers_optimal);
        out += ',';
        append_number(out, s.outside_optimal);
        out += ',';
        // Several corners share one CSV field, as name:distance pairs joined by semicolons, in the
        // form name:0.01;name:0.02. With no corners the field is empty.
        for (int i = 0; i < s.corners_outside_count; ++i) {
            if (i > 0) out += ';';
            out += measure::corner_name(s.corners_outside[i].corner);
            out += ':';
            append_number(out, s.corners_outside[i].distance);
        }
        out += '\n';
    }
    return out;
}

} // namespace info
