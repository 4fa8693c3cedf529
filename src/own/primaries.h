#pragma once
// RGB spaces given by the CIE 1931 chromaticities of their primaries and white.

#include "color/matrix3.h"

#include <string>
#include <string_view>
#include <vector>

namespace own {

// The white of every built-in space and the default of --primaries.
constexpr double d65_x = 0.3127, d65_y = 0.3290;

struct Primaries {
    std::string key;
    double xy[4][2]; // x, y of red, green, blue and the white as given (D65 when left out)
    // Linear RGB to XYZ, rows X, Y, Z, columns R, G, B: the white at Y = 1, and carried to D65
    // by the Bradford adaptation when the given white is another.
    Matrix3 matrix;
};

// The matrix of xy (red, green, blue, white), as Primaries::matrix. Returns "" or what is wrong:
// a chromaticity with y = 0 (for the white, y <= 0), primaries on one line, a white on the line
// through two of them (each makes the matrix singular).
std::string primaries_matrix(const double xy[4][2], Matrix3& matrix);

// "KEY=xr,yr,xg,yg,xb,yb[,xw,yw]" as given to --primaries: the key must be new (not in taken).
// Returns "" or one line naming the argument and what is wrong.
std::string parse_primaries_option(
    std::string_view argument, const std::vector<std::string>& taken, Primaries& primaries);

} // namespace own
