#pragma once
// The optimal solid's intersection with a sampled surface computed another way than by rays:
// each of the computed solid's slices clipped by the surface's section in its plane (Green's
// theorem), the areas integrated as the slicing's volume is. After measure::prepare().

#include "color/sampled_surface.h"

namespace sliced {

// Volume of the part of the computed optimal solid inside the surface, from the slices of
// slicing 0, 1 or 2 (Y, X or Z) alone.
double surface_intersection(const SampledSurface& s, int slicing);

} // namespace sliced
