#include "info/report.h"

#include "info/solids.h"

#include <cstdio>

namespace info {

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
    for (int m = 1; m <= 5; ++m) {
        const SolidFigures& s = report.solid[m - 1];
        const std::string_view name = solid_name(m);
        const int name_size = static_cast<int>(name.size());
        if (m == 5) {
            append(out, "%-20.*s  %7.4f\n", name_size, name.data(), s.volume);
            continue;
        }
        append(out, "%-20.*s  %7.4f  %12.2f %%  %13.2f %%", name_size, name.data(), s.volume,
            100 * s.covers_optimal, 100 * s.outside_optimal);
        if (s.corners_outside_count == 0) out += "  none\n";
        for (int i = 0; i < s.corners_outside_count; ++i) {
            const CornerOutside& c = s.corners_outside[i];
            const std::string_view corner = corner_name(c.corner);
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
    for (int m = 1; m <= 5; ++m) {
        const SolidFigures& s = report.solid[m - 1];
        out += "  {\"key\": \"";
        out += solid_key(m);
        out += "\", \"name\": \"";
        out += solid_name(m);
        out += "\", \"volume\": ";
        append_number(out, s.volume);
        if (m < 5) {
            out += ", \"covers_optimal\": ";
            append_number(out, s.covers_optimal);
            out += ", \"outside_optimal\": ";
            append_number(out, s.outside_optimal);
            out += ", \"corners_outside\": [";
            for (int i = 0; i < s.corners_outside_count; ++i) {
                out += i ? ", " : "";
                out += "{\"corner\": \"";
                out += corner_name(s.corners_outside[i].corner);
                out += "\", \"distance\": ";
                append_number(out, s.corners_outside[i].distance);
                out += "}";
            }
            out += "]";
        }
        out += m < 5 ? "},\n" : "}\n";
    }
    out += "]}\n";
    return out;
}

std::string format_csv(const Report& report)
{
    std::string out = "key,name,volume,covers_optimal,outside_optimal,corners_outside\n";
    for (int m = 1; m <= 5; ++m) {
        const SolidFigures& s = report.solid[m - 1];
        out += solid_key(m);
        out += ',';
        out += solid_name(m);
        out += ',';
        append_number(out, s.volume);
        out += ',';
        if (m == 5) {
            out += ",,\n";
            continue;
        }
        append_number(out, s.covers_optimal);
        out += ',';
        append_number(out, s.outside_optimal);
        out += ',';
        for (int i = 0; i < s.corners_outside_count; ++i) {
            if (i > 0) out += ';';
            out += corner_name(s.corners_outside[i].corner);
            out += ':';
            append_number(out, s.corners_outside[i].distance);
        }
        out += '\n';
    }
    return out;
}

} // namespace info
