#pragma once
// Closed triangle meshes of the RGB cube's surface and of its images.

#include "color/xyz.h"

#include <array>
#include <vector>

namespace own {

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
template <class Point>
double signed_volume(
    const std::vector<Point>& vertex, const std::vector<std::array<int, 3>>& triangle)
{
    // Sum of the tetrahedra from the origin to each triangle, with a compensated sum: the
    // terms of a large mesh cancel heavily.
    double sum = 0, carry = 0;
    for (const auto& t : triangle) {
        const Point &a = vertex[t[0]], &b = vertex[t[1]], &c = vertex[t[2]];
        const double term = a.x * (b.y * c.z - b.z * c.y) + a.y * (b.z * c.x - b.x * c.z) +
            a.z * (b.x * c.y - b.y * c.x);
        const double y = term - carry;
        const double s = sum + y;
        carry = (s - sum) - y;
        sum = s;
    }
    return sum / 6;
}
inline double signed_volume(const Surface& surface)
{
    return signed_volume(surface.vertex, surface.triangle);
}

// Turns every triangle the other way round.
void flip(Surface& surface);

} // namespace own
