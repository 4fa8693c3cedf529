#pragma once
// Plain per-sample renderers written straight from the drawing rules, one sample at a time with
// no shortcuts. The viewer's renderers must hand GL exactly the same calls.

namespace reference {

// Returns the number of samples computed.
long rgbsolid(int ngrid, double dgrid);
// Returns the number of curve points computed (midpoints not counted).
long optsolid();

} // namespace reference
