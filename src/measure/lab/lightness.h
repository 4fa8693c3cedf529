#pragma once
// Where the integrations over lightness take S(L*, h): Gauss-Legendre points on panels. Internal
// to the measurements.

#include <vector>

namespace measure {

class LabSolid;
class LabSurface;

namespace detail {

struct LightnessNode {
    int slice; // the slice of ten L* it lies in, counted from the one holding lo
    double l, w;
};

// Slices of ten L* on the multiples of ten, the first and last cut to [lo, hi]; each cut again at
// the breaks inside it, and each piece into panels of points Gauss-Legendre points: more in the end
// slices, where a solid narrows to its darkest and lightest points.
std::vector<LightnessNode> lightness_nodes(double lo, double hi, const std::vector<double>& breaks,
    int panels = 3, int end_panels = 10, int points = 6);

// Where S can turn sharply: L* = 8 (f's kink in y) and, for a solid of few generators, the
// lightness of every vertex and of every facet's plane on the neutral axis.
std::vector<double> lightness_breaks(const LabSolid& solid);
// For a surface: L* = 8, its corners, its lowest and highest points, and where the neutral axis
// meets its triangles' planes.
std::vector<double> lightness_breaks(const LabSurface& surface);

// L* of the frame's y.
double lightness(double y);

} // namespace detail
} // namespace measure
