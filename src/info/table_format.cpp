#include "info/table.h"

#include "info/shortest_number.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace info {

static void append(std::string& out, const char* format, auto... values)
{
    char buffer[160];
    const int n = std::snprintf(buffer, sizeof buffer, format, values...);
    out.append(buffer, static_cast<std::size_t>(n));
}

// One solid per row and one outside corner per row under it. The widths keep the table within
// 80 columns with the longest built-in name and corner name; a longer name of the user's own
// solids (up to 30 characters) widens the name column.
std::string format_text(const Report& report)
{
    int width = 20;
    for (const SolidFigures& s : report.solid)
        width = std::max(width, static_cast<int>(s.name.size()));
    std::string out;
    append(out, "%-*s  %7s  %14s  %15s  %-7s %8s\n", width, "solid", "volume", "covers optimal",
        "outside optimal", "corner", "distance");
    for (const SolidFigures& s : report.solid) {
        const std::string_view name = s.name;
        const int name_size = static_cast<int>(name.size());
        if (!s.has_corners) {
            append(out, "%-*.*s  %7.4f\n", width, name_size, name.data(), s.volume);
            continue;
        }
        append(out, "%-*.*s  %7.4f  %12.2f %%  %13.2f %%", width, name_size, name.data(), s.volume,
            100 * s.covers_optimal, 100 * s.outside_optimal);
        if (s.corners_outside_count == 0) out += "  none\n";
        for (int i = 0; i < s.corners_outside_count; ++i) {
            const CornerOutside& c = s.corners_outside[i];
            const std::string_view corner = measure::corner_name(c.corner);
            if (i > 0) append(out, "%-*s  %7s  %14s  %15s", width, "", "", "", "");
            append(out, "  %-7.*s %8.4f\n", static_cast<int>(corner.size()), corner.data(),
                c.distance);
        }
    }
    // The figures standards and datasheets quote: CIELAB (after Bradford adaptation to D50) and
    // the chromaticity diagrams' areas.
    append(out, "\n%-*s  %13s  %14s  %8s  %9s\n", width, "solid", "CIELAB volume", "covers optimal",
        "area xy", "area u'v'");
    for (const SolidFigures& s : report.solid) {
        append(out, "%-*.*s  %13.0f", width, static_cast<int>(s.name.size()), s.name.data(),
            s.volume_lab);
        if (s.has_corners)
            append(out, "  %12.2f %%", 100 * s.covers_optimal_lab);
        else
            append(out, "  %14s", "");
        append(out, "  %8.4f  %9.4f\n", s.area_xy, s.area_uv);
    }
    return out;
}

// A length of valid UTF-8 starting at text[0], or 0 for a byte that starts none.
static std::size_t utf8_length(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b = byte(0);
    std::size_t n;
    unsigned int least;
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF)
        n = 2, least = 0x80;
    else if (b >= 0xE0 && b <= 0xEF)
        n = 3, least = 0x800;
    else if (b >= 0xF0 && b <= 0xF4)
        n = 4, least = 0x10000;
    else
        return 0;
    if (text.size() < n) return 0;
    unsigned int code = b & (0x7F >> n);
    for (std::size_t i = 1; i < n; i++) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

// A JSON string: quotes, backslashes and control characters escaped, and each byte that is not
// part of valid UTF-8 (a file name may hold any) as the replacement character.
static void append_json_string(std::string& out, std::string_view text)
{
    out += '"';
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text[0]);
        const std::size_t n = utf8_length(text);
        if (n == 0)
            out += "\\ufffd";
        else if (c == '"' || c == '\\')
            (out += '\\') += static_cast<char>(c);
        else if (c < 0x20)
            append(out, "\\u%04x", c);
        else
            out.append(text.substr(0, n));
        text.remove_prefix(n == 0 ? 1 : n);
    }
    out += '"';
}

// A CSV field: quoted, with its quotes doubled, when it holds a comma, a quote or a line break.
static void append_csv_field(std::string& out, std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(text);
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string format_json(const Report& report)
{
    // Keys are a-z, 0-9 and '-'; names and files of the user's own solids are escaped.
    std::string out = "{\"solids\": [\n";
    for (std::size_t i = 0; i < report.solid.size(); ++i) {
        const SolidFigures& s = report.solid[i];
        out += "  {\"key\": \"";
        out += s.key;
        out += "\", \"name\": ";
        append_json_string(out, s.name);
        if (!s.origin.empty()) {
            out += ", \"kind\": \"";
            out += s.origin;
            out += '"';
        }
        if (!s.file.empty()) {
            out += ", \"file\": ";
            append_json_string(out, s.file);
        }
        if (!s.intent.empty()) {
            out += ", \"intent\": \"";
            out += s.intent;
            out += '"';
        }
        if (s.ink_limit > 0) {
            out += ", \"ink_limit\": ";
            append_shortest(out, s.ink_limit);
        }
        // One field: ", "name": value".
        auto field = [&out](const char* name, double value) {
            out += ", \"";
            out += name;
            out += "\": ";
            append_shortest(out, value);
        };
        field("volume", s.volume);
        if (s.has_corners) {
            field("covers_optimal", s.covers_optimal);
            field("outside_optimal", s.outside_optimal);
            out += ", \"corners_outside\": [";
            for (int c = 0; c < s.corners_outside_count; ++c) {
                out += c ? ", " : "";
                out += "{\"corner\": \"";
                out += measure::corner_name(s.corners_outside[c].corner);
                out += "\", \"distance\": ";
                append_shortest(out, s.corners_outside[c].distance);
                out += "}";
            }
            out += "]";
        }
        field("volume_lab", s.volume_lab);
        if (s.has_corners) field("covers_optimal_lab", s.covers_optimal_lab);
        field("area_xy", s.area_xy);
        field("area_uv", s.area_uv);
        out += i + 1 < report.solid.size() ? "},\n" : "}\n";
    }
    out += "]}\n";
    return out;
}

std::string format_csv(const Report& report)
{
    std::string out = "key,name,volume,covers_optimal,outside_optimal,corners_outside,volume_lab,"
                      "covers_optimal_lab,area_xy,area_uv\n";
    for (const SolidFigures& s : report.solid) {
        out += s.key;
        out += ',';
        append_csv_field(out, s.name);
        out += ',';
        append_shortest(out, s.volume);
        out += ',';
        if (s.has_corners) {
            append_shortest(out, s.covers_optimal);
            out += ',';
            append_shortest(out, s.outside_optimal);
            out += ',';
            for (int i = 0; i < s.corners_outside_count; ++i) {
                if (i > 0) out += ';';
                out += measure::corner_name(s.corners_outside[i].corner);
                out += ':';
                append_shortest(out, s.corners_outside[i].distance);
            }
        } else {
            out += ",,";
        }
        out += ',';
        append_shortest(out, s.volume_lab);
        out += ',';
        if (s.has_corners) append_shortest(out, s.covers_optimal_lab);
        out += ',';
        append_shortest(out, s.area_xy);
        out += ',';
        append_shortest(out, s.area_uv);
        out += '\n';
    }
    return out;
}

} // namespace info
