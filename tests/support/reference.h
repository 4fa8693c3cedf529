#pragma once
// Plain per-sample renderers written straight from the drawing rules, one sample at a time with
// no shortcuts. The viewer's renderers must hand GL exactly the same calls.

namespace reference {

// Returns the number of samples computed.
long rgbsolid(int ngrid, double dgrid);
// Returns the number of curve points computed (midpoints not counted).
long optsolid();
// The wireframe of solid n (a cube of ngrid 10, or the optimal solid's wireframe curves), every
// dot white: a comparison's cage. Returns the samples computed.
long cage(int n);

} // namespace reference
