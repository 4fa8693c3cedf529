#pragma once
// A solid seen in another space than XYZ: its samples (render/space_sampler.h) carried into the
// space once, kept, and drawn in every frame through today's projection and depth test, each dot
// in its own display colour, or white as a cage. Nothing is allocated: the samples live in
// fixed arrays, and a shape that would need more than they hold keeps its first samples.

#include "color/view_space.h"
#include "render/space_shape.h"
#include "render/view.h"

// The shown solid's samples: its surface, or its wireframe's lines; each dot's colour worked
// out with the matrices loaded now (setmatrix). Returns the number of dots.
int build_space_solid(const Shape& shape, bool surface, const SpaceMap& map);
// The comparison's wireframe lines, all white. Returns the number of dots.
int build_space_cage(const Shape& shape, const SpaceMap& map);

void draw_space_solid(const View& view);
void draw_space_cage(const View& view);
