#pragma once
// What prepare() builds and the queries share. Internal to the measurements.

#include "measure/measure.h"
#include "solid/optcompute.h"

#include <vector>

namespace measure::detail {

constexpr int familypoints = 801; // points per curve of one family, one per band start

// An RGB solid: the cube's image under its RGB-to-XYZ matrix, and that matrix's exact inverse
// (the stored XYZ-to-RGB matrix is a rounding of it and would tilt the faces).
struct Box {
    double m[3][3];
    double inv[3][3];
    double det;
};
extern std::vector<Box> box; // indexed by solid number; RGB solids only

// The whole sample circle's total: the optimal solid's top vertex, a hair above the white.
extern Point top;

// The inverse of m and its determinant.
void invert(const double (&m)[3][3], double (&inv)[3][3], double& det);

// Inside or on an RGB solid.
bool insidebox(int model, Point p);
// Inside or on the optimal solid, as inside() answers for it.
bool insideoptimal(Point p);
// Volume of the optimal solid, as volume() answers for it.
double optimalvolume();

} // namespace measure::detail
