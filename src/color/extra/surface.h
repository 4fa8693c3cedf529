#pragma once
// Closed triangle meshes of the RGB cube's surface and of its images.

#include <array>
#include <vector>

namespace extra {

struct Xyz {
    double x, y, z;
};

// A closed surface: every edge in exactly two triangles, each counter-clockwise seen from
// outside.
struct Surface {
    std::vector<Xyz> vertex;
    std::vector<std::array<int, 3>> triangle;
};

// The unit cube's surface cut into n x n squares on each of its six faces, each square into two
// triangles by the diagonal on which both face coordinates grow (the diagonal that tetrahedral
// interpolation between the cube's grid points folds along, so that such a table is followed
// exactly where n is a multiple of its grid's steps). The vertices are RGB values in [0, 1], each
// point of the grid once: (n + 1)^3 - (n - 1)^3 of them. n >= 1.
Surface cube_surface(int n);

// Volume enclosed by a closed surface: positive when its triangles turn counter-clockwise seen
// from outside, negative when they turn the other way (the image of an outward mesh under a map
// that mirrors).
double signed_volume(const Surface& surface);

// Turns every triangle the other way round.
void flip(Surface& surface);

} // namespace extra
