/*
 * Prints a finished Comparison as text, JSON or CSV; nothing is measured here. The text shows one
 * space as two matrices, coverage and then ratio, while JSON and CSV walk the ordered pairs, a
 * solid with itself included, and give the four spaces for each. All of them read
 * pair[space][a][b], where a and b are positions in c.solids and not solid numbers, so solid() is
 * asked for c.solids[a] and never for a.
 */
#include "info/compare.h"

#include "color/solids.h"

#include <algorithm>
#include <cstdio>

namespace info {

namespace {

// The values go straight into snprintf's variable arguments, so strings have to come as c_str()
// and widths as int.
void append(std::string& out, const char* format, auto... values)
{
    char buffer[160];
    const int n = std::snprintf(buffer, sizeof buffer, format, values...);
    out.append(buffer, static_cast<std::size_t>(n));
}

// Six significant digits, as the table's JSON and CSV.
void append_number(std::string& out, double value) { append(out, "%.6g", value); }

// Indexed by the value of Space, as pair is: the enum, these two tables and pair's first index
// have to keep the same order.
const char* const space_key[4] = {"lab", "xyz", "xy", "uv"};
const char* const space_title[4] = {"CIELAB volume (Bradford-adapted to D50)", "XYZ volume",
    "CIE 1931 xy chromaticity area", "CIE 1976 u'v' chromaticity area"};

// One matrix: a header of the columns' keys, then a row per solid.
void matrix(std::string& out, const Comparison& c, int space, bool covers)
{
    // One width serves the key column and the number columns, which keeps the header above its
    // numbers. It is the longest key plus 1, but at least 8: a longest key of 9 characters gives
    // 10.
    std::size_t width = 8;
    for (int n : c.solids) width = std::max(width, solid(n).key.size() + 1);
    const int w = static_cast<int>(width);
    append(out, "%-*s", w, "");
    for (int n : c.solids) append(out, " %*s", w, solid(n).key.c_str());
    out += '\n';
    for (std::size_t a = 0; a < c.solids.size(); ++a) {
        append(out, "%-*s", w, solid(c.solids[a]).key.c_str());
        for (std::size_t b = 0; b < c.solids.size(); ++b) {
            const measure::Coverage& p = c.pair[space][a][b];
            if (covers)
                append(out, " %*.2f", w, 100 * p.covers);
            else
                append(out, " %*.3f", w, p.ratio);
        }
        out += '\n';
    }
}

} // namespace

std::string format_comparison_text(const Comparison& c, Space space)
{
    const int s = static_cast<int>(space);
    std::string out;
    append(out, "%s: row covers column, percent of the column's\n", space_title[s]);
    matrix(out, c, s, true);
    append(out, "\n%s: ratio row / column\n", space_title[s]);
    matrix(out, c, s, false);
    return out;
}

std::string format_comparison_json(const Comparison& c)
{
    // Keys are ASCII without quotes or backslashes: nothing to escape.
    std::string out = "{\"pairs\": [\n";
    const std::size_t n = c.solids.size();
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b < n; ++b) {
            out += "  {\"a\": \"" + solid(c.solids[a]).key + "\", \"b\": \"" +
                solid(c.solids[b]).key + "\"";
            for (int s = 0; s < 4; ++s) {
                out += ", \"";
                out += space_key[s];
                out += "\": {\"covers\": ";
                append_number(out, c.pair[s][a][b].covers);
                out += ", \"ratio\": ";
                append_number(out, c.pair[s][a][b].ratio);
                out += "}";
            }
            // JSON allows no comma before the closing bracket, so the last pair goes without: for
            // n = 2, that is a = 1, b = 1.
            out += a + 1 == n && b + 1 == n ? "}\n" : "},\n";
        }
    out += "]}\n";
    return out;
}

std::string format_comparison_csv(const Comparison& c)
{
    std::string out = "a,b";
    // Two columns for each space, "lab_covers,lab_ratio" first; the rows below have to write their
    // numbers in this same order.
    for (const char* k : space_key) out += std::string(",") + k + "_covers," + k + "_ratio";
    out += '\n';
    const std::size_t n = c.solids.size();
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b < n; ++b) {
            out += solid(c.solids[a]).key + ',' + solid(c.solids[b]).key;
            for (int s = 0; s < 4; ++s) {
                out += ',';
                append_number(out, c.pair[s][a][b].covers);
                out += ',';
                append_number(out, c.pair[s][a][b].ratio);
            }
            out += '\n';
        }
    return out;
}

} // namespace info
