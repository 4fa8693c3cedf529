#pragma once
// A press's solid from its profile's transform: the colours of every amount of its inks, each in
// [0, 1] and their sum within the limit.

#include "own/envelope.h"
#include "own/surface.h"

#include <string>

namespace own {

class ProfileTransform;

// Squares per edge of each face of the allowed ink amounts, and of the lattice through them
// (own/device_boundary.h).
constexpr int ink_face_steps = 32;
constexpr int ink_lattice_steps = 8;

// The envelope (own/envelope.h) of the images of the faces of the allowed amounts for the
// transform's inks within limit (the sum of the amounts, 1 < limit <= inks), as cube_surface(cells)
// moved onto it, in PCS XYZ, outward. Returns "" or what is wrong: a colour that is not a finite
// number or lies beyond 16 in X, Y or Z, a solid of no volume.
std::string ink_surface(const ProfileTransform& transform, double limit, int cells,
    Surface& surface, EnvelopeGrid grid = {});

} // namespace own
