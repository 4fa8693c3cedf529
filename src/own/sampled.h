#pragma once
// A profile's sampled surface as the table of solids keeps it.

#include "own/surface.h"
#include "color/sampled_surface.h"

namespace own {

// image is the image of cube_surface(cells), vertex for vertex and triangle for triangle (as
// sample_surface makes it, in any frame): the same surface with each face's grid of vertices.
SampledSurface sampled_surface(const Surface& image, int cells);

} // namespace own
