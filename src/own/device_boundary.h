#pragma once
// The ink amounts a press may lay down, each ink in [0, 1] and their sum within the ink limit,
// and triangles over them whose images hold the boundary of the press's colours: the set's
// two-dimensional faces (squares where two inks vary and the others are 0 or 1, cut by the
// limit, and the faces of the limit itself), and planes of a lattice through its
// three-dimensional faces (for three inks, through the set itself), which hold the folds of a
// table that turns back.

#include <array>
#include <vector>

namespace own {

// Up to four inks; an unused ink stays 0.
using Inks = std::array<double, 4>;

struct DeviceMesh {
    std::vector<Inks> point;
    std::vector<std::array<int, 3>> triangle;
};

// For inks (3 or 4) within limit (the sum of the amounts, 1 < limit <= inks): the
// two-dimensional faces on a grid of face_steps squares per edge, the lattice of the
// three-dimensional ones with lattice_steps per edge. Triangles that the limit or the inks' range
// cut are cut exactly, so that their points lie on it.
DeviceMesh device_boundary(int inks, double limit, int face_steps, int lattice_steps);

} // namespace own
