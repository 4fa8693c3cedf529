#pragma once
// Plain per-sample renderers written straight from the drawing rules, one sample at a time with
// no shortcuts. The viewer's renderers must hand GL exactly the same calls.

#include "color/sampled_surface.h"

namespace reference {

// Returns the number of samples computed.
long rgbsolid(int ngrid, double dgrid);
// A sampled surface on the RGB cube's lines (render/surfsolid.h gives the rule). Returns the
// number of samples computed.
long surfsolid(const SampledSurface& surface, int ngrid, double dgrid);
// Its wireframe (ngrid 10), every dot white: a comparison's cage.
long surfcage(const SampledSurface& surface);
// Returns the number of curve points computed (midpoints not counted).
long optsolid();
// The wireframe of solid n (a cube or a sampled surface of ngrid 10, or the optimal solid's
// wireframe curves), every
// dot white: a comparison's cage. Returns the samples computed.
long cage(int n);

} // namespace reference
