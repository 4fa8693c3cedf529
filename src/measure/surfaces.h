#pragma once
// The sampled surfaces of the table's surface kind, as the measurements query them. Internal to
// the measurements.

#include "color/sampled_surface.h"
#include "measure/measure.h"

#include <vector>

namespace measure::detail {

// A surface's triangles filed by their shadow on the Y-Z plane, for rays cast along +X.
struct RayGrid {
    double lo[3], hi[3]; // the surface's bounding box, X, Y, Z
    int ny = 0, nz = 0;  // cells across Y and Z
    double ycell = 0, zcell = 0;
    std::vector<int> first; // per cell (y * nz + z), where its triangles start in items; + 1
    std::vector<int> items; // triangle numbers
};

struct SurfaceIndex {
    const SampledSurface* surface = nullptr;
    double volume = 0;
    RayGrid grid;
};
extern std::vector<SurfaceIndex> surfaces; // indexed by solid number; surface solids only

// Files surface solid model's triangles; prepare() calls it for each.
void buildsurface(int model);

// Inside or on the closed surface: its winding number around p, counted along a ray, is positive.
bool insidesurface(int model, Point p);

// Volume of the part of the optimal solid inside the surface, from slicing s's sections.
double surfaceintersection(int model, int s);

} // namespace measure::detail
