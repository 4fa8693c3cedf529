#pragma once
// The inside test of a sampled surface: its triangles filed by their shadow on the Y-Z plane,
// for rays cast along +X. Internal to the measurements.

#include "color/sampled_surface.h"
#include "measure/measure.h"

#include <vector>

namespace measure::detail {

struct RayGrid {
    double lo[3], hi[3]; // the surface's bounding box, X, Y, Z
    int ny = 0, nz = 0;  // cells across Y and Z
    double ycell = 0, zcell = 0;
    std::vector<int> first; // per cell (y * nz + z), where its triangles start in items; + 1
    std::vector<int> items; // triangle numbers
};

// Files the surface's triangles.
RayGrid filegrid(const SampledSurface& s);

// Inside or on the closed surface: its winding number around p, counted along a ray, is positive.
bool insidesurface(const SampledSurface& s, const RayGrid& g, Point p);

} // namespace measure::detail
