/*
 * Builds an RGB-to-XYZ matrix from chromaticities typed by the user. parse_primaries_option checks
 * the key, reads the numbers, fills in D65 when no white is given and calls primaries_matrix,
 * which scales the primaries to their white and adapts the result to D65. Both return an empty
 * string on success and otherwise the reason for refusal.
 */
#include "color/extra/primaries.h"

#include "color/bradford.h"
#include "color/decimal.h"
#include "color/extra/matrix3.h"
#include "color/extra/solid_key.h"

#include <algorithm>
#include <cmath>

namespace extra {

namespace {

// XYZ of chromaticity (x, y) at Y = 1.
void xyz_of(const double xy[2], double xyz[3])
{
    // y is a divisor, so callers must rule out zero first. For example, (0.64, 0.33) gives X =
    // 1.939 and Z = 0.03 / 0.33 = 0.091.
    xyz[0] = xy[0] / xy[1];
    xyz[1] = 1.0;
    xyz[2] = (1.0 - xy[0] - xy[1]) / xy[1];
}

const char* const colour_name[4] = {"red", "green", "blue", "white"};

} // namespace

std::string primaries_matrix(const double xy[4][2], double matrix[3][3])
{
    // Only y = 0 is refused for a primary, since it would break the division in xyz_of; a negative
    // y is let through. The white must have y above 0, and the negated test refuses NaN too.
    for (int i = 0; i < 3; i++)
        if (xy[i][1] == 0) return std::string("the ") + colour_name[i] + " primary has y = 0";
    if (!(xy[3][1] > 0)) return "the white has y <= 0";

    double p[3][3], white[3];
    for (int c = 0; c < 3; c++) {
        double column[3];
        xyz_of(xy[c], column);
        for (int r = 0; r < 3; r++) p[r][c] = column[r];
    }
    xyz_of(xy[3], white);
    double pinv[3][3];
    if (singular(p) || !invert3(p, pinv)) return "the three primaries lie on one line";

    // Each primary scaled so that the three add up to the white; one scaled to nothing when the
    // white lies on the line through the other two.
    double s[3];
    // This solves p s = white, so that RGB (1, 1, 1) lands on the white.
    for (int c = 0; c < 3; c++)
        s[c] = pinv[c][0] * white[0] + pinv[c][1] * white[1] + pinv[c][2] * white[2];
    const double largest = std::max({std::abs(s[0]), std::abs(s[1]), std::abs(s[2])});
    // The limit is relative to the largest scale, and the negated comparison also refuses NaN.
    for (int c = 0; c < 3; c++)
        if (!(std::abs(s[c]) > 1e-9 * largest))
            return "the white lies on the line through two primaries";
    double m[3][3];
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) m[r][c] = p[r][c] * s[c];

    // Exact equality is enough here: the default white is copied from these same constants.
    // Skipping the adaptation keeps its rounding out of the matrix.
    if (xy[3][0] == d65_x && xy[3][1] == d65_y) {
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++) matrix[r][c] = m[r][c];
        return "";
    }
    const double d65_xy[2] = {d65_x, d65_y};
    double d65[3], adapt[3][3];
    xyz_of(d65_xy, d65);
    bradford(white, d65, adapt);
    // The adaptation multiplies from the left, since it acts on the XYZ that m yields; full RGB
    // then lands on D65 instead of the given white.
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            matrix[r][c] = adapt[r][0] * m[0][c] + adapt[r][1] * m[1][c] + adapt[r][2] * m[2][c];
    return "";
}

std::string parse_primaries_option(
    std::string_view argument, const std::vector<std::string>& taken, Primaries& primaries)
{
    const std::string prefix = "--primaries " + std::string(argument) + ": ";
    const auto equals = argument.find('=');
    if (equals == std::string_view::npos) return prefix + "expected KEY=xr,yr,xg,yg,xb,yb[,xw,yw]";
    const std::string_view key = argument.substr(0, equals);
    if (auto why = check_new_key(key, taken); !why.empty()) return prefix + why;

    std::string_view rest = argument.substr(equals + 1);
    double value[8];
    int count = 0;
    for (;;) {
        const auto comma = rest.find(',');
        // Without a further comma, comma is npos and substr takes the whole remainder. An empty
        // item, as after a trailing comma, is refused by parse_decimal.
        const std::string_view item = rest.substr(0, comma);
        // Tested before parsing, so a ninth item is never written past the end of value.
        if (count == 8) return prefix + "more than 8 numbers";
        std::string error;
        if (!parse_decimal(item, value[count], error)) return prefix + error;
        ++count;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (count != 6 && count != 8)
        return prefix + "expected 6 or 8 numbers, found " + std::to_string(count);

    for (int i = 0; i < 3; i++) {
        // The numbers come in x, y pairs: value[2] and value[3] belong to green, i = 1.
        primaries.xy[i][0] = value[2 * i];
        primaries.xy[i][1] = value[2 * i + 1];
    }
    primaries.xy[3][0] = count == 8 ? value[6] : d65_x;
    primaries.xy[3][1] = count == 8 ? value[7] : d65_y;
    // On a refusal here primaries.xy is already filled, but matrix and key are untouched.
    if (auto why = primaries_matrix(primaries.xy, primaries.matrix); !why.empty())
        return prefix + why;
    primaries.key = key;
    return "";
}

} // namespace extra
