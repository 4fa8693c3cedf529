/*
 * Turns the chromaticities of three primaries and a white into a linear RGB to XYZ matrix, and
 * parses the --primaries argument that gives them. The parser checks the key, reads the numbers,
 * fills in D65 when the white is left out, then calls primaries_matrix, so errors of syntax and of
 * geometry carry the same prefix. The key is stored last, once all else has succeeded.
 */
#include "own/primaries.h"

#include "color/bradford.h"
#include "color/decimal.h"
#include "own/solid_key.h"

#include <algorithm>
#include <cmath>

namespace own {

namespace {

// XYZ of chromaticity (x, y) at Y = 1.
Xyz xyz_of(const double xy[2]) { return {xy[0] / xy[1], 1.0, (1.0 - xy[0] - xy[1]) / xy[1]}; }

const char* const colour_name[4] = {"red", "green", "blue", "white"};

} // namespace

std::string primaries_matrix(const double xy[4][2], Matrix3& matrix)
{
    // A negative y is let through for a primary; only zero would divide by zero in xyz_of.
    for (int i = 0; i < 3; i++)
        if (xy[i][1] == 0) return std::string("the ") + colour_name[i] + " primary has y = 0";
    if (!(xy[3][1] > 0)) return "the white has y <= 0";

    const Xyz red = xyz_of(xy[0]), green = xyz_of(xy[1]), blue = xyz_of(xy[2]);
    const Matrix3 p = {
        {{red.x, green.x, blue.x}, {red.y, green.y, blue.y}, {red.z, green.z, blue.z}}};
    const Xyz white = xyz_of(xy[3]);
    Matrix3 pinv;
    if (singular(p) || !invert(p, pinv)) return "the three primaries lie on one line";

    // Each primary scaled so that the three add up to the white; one scaled to nothing when the
    // white lies on the line through the other two.
    const Xyz scale = apply(pinv, white);
    // The Y row of p is all ones, so these scales are each primary's share of the white's Y and
    // add up to 1.
    const double s[3] = {scale.x, scale.y, scale.z};
    const double largest = std::max({std::abs(s[0]), std::abs(s[1]), std::abs(s[2])});
    // Relative to the largest scale; written negated so that a NaN fails too.
    for (int c = 0; c < 3; c++)
        if (!(std::abs(s[c]) > 1e-9 * largest))
            return "the white lies on the line through two primaries";
    Matrix3 m;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) m.m[r][c] = p.m[r][c] * s[c];

    // Exact comparison works for the default white, which is copied from these same constants.
    if (xy[3][0] == d65_x && xy[3][1] == d65_y) {
        matrix = m;
        return "";
    }
    const double d65_xy[2] = {d65_x, d65_y};
    // Adaptation acts on XYZ, so it multiplies from the left, after m.
    matrix = multiply(bradford(white, xyz_of(d65_xy)), m);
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
        const std::string_view item = rest.substr(0, comma);
        // Tested before parsing, so a ninth item is never written past value[7].
        if (count == 8) return prefix + "more than 8 numbers";
        std::string error;
        if (!parse_decimal(item, value[count], error)) return prefix + error;
        ++count;
        // Without a comma, the substr above has already taken the whole rest as the last item.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (count != 6 && count != 8)
        return prefix + "expected 6 or 8 numbers, found " + std::to_string(count);

    for (int i = 0; i < 3; i++) {
        primaries.xy[i][0] = value[2 * i];
        primaries.xy[i][1] = value[2 * i + 1];
    }
    primaries.xy[3][0] = count == 8 ? value[6] : d65_x;
    primaries.xy[3][1] = count == 8 ? value[7] : d65_y;
    if (auto why = primaries_matrix(primaries.xy, primaries.matrix); !why.empty())
        return prefix + why;
    primaries.key = key;
    return "";
}

} // namespace own
