#pragma once
// A press's solid from its profile's transform: the colours of every amount of its inks, each in
// [0, 1] and their sum within the limit.

#include "own/envelope.h"
#include "own/surface.h"

#include <string>

namespace own {

class ProfileTransform;

// How finely the allowed ink amounts are sampled (own/device_boundary.h) and the envelope found.
// 32 squares per face and a lattice of 8 keep a closed-form press's CIELAB volume within 0.1 %
// and its surface within 1 delta E*ab of its boundary away from black (press_test.cpp); the
// lattice's triangles are coarser, as they only matter where a table folds.
struct InkSampling {
    int face_steps = 32;
    int lattice_steps = 8;
    EnvelopeGrid grid;
};

// The envelope (own/envelope.h) of the images of the faces of the allowed amounts for the
// transform's inks within limit (the sum of the amounts, 1 < limit <= inks), as cube_surface(cells)
// moved onto it, in PCS XYZ, outward. Returns "" or what is wrong: a colour that is not a finite
// number or lies beyond 16 in X, Y or Z, a solid of no volume.
std::string ink_surface(const ProfileTransform& transform, double limit, int cells,
    Surface& surface, const InkSampling& sampling = {});

} // namespace own
