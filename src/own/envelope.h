#pragma once
// The solid that a set of surfaces bounds as seen from its neutral axis: in each plane of
// constant CIELAB lightness, along each hue, the farthest of the surfaces from the axis. This is
// how a press's gamut is found from the images of the faces of its ink amounts, where folds of
// its table put parts of some faces inside the rest.

#include "own/surface.h"

#include <string>
#include <vector>

namespace own {

// Levels of lightness and hues on which the envelope is found; the surface interpolates them.
struct EnvelopeGrid {
    int levels = 256; // between the darkest colour and the lightest
    int hues = 720;   // around the axis
};

// The triangles' corners are PCS XYZ colours (D50 white). The neutral axis runs straight
// from the darkest of them to the lightest, in CIELAB of D50. The result is cube_surface(cells)
// with each vertex moved onto the envelope: the cube's direction from its centre, taken as a
// point on a sphere whose poles are the white and black corners, gives the lightness (white
// lightest) and the hue (red at 30 degrees). Its triangles may turn either way round: the
// caller looks at the sign of its volume. Returns "" or what is wrong: no lightness between the
// darkest colour and the lightest.
std::string envelope_surface(const std::vector<Xyz>& vertex,
    const std::vector<std::array<int, 3>>& triangle, int cells, Surface& surface,
    EnvelopeGrid grid = {});

} // namespace own
