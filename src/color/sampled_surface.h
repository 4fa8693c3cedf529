#pragma once
// A solid known only by samples of its surface: the image of the RGB cube's faces through a
// profile's transform, on a grid of squares on each face, each square cut into two triangles.

#include "color/xyz.h"

#include <array>
#include <vector>

struct SampledSurface {
    int cells = 0; // squares along each edge of each face
    // XYZ in the viewer's frame: each grid point of the cube's surface once.
    std::vector<Xyz> vertex;
    // A closed surface: every edge in two triangles, counter-clockwise seen from outside. Each
    // square is cut by its diagonal on which both face coordinates grow.
    std::vector<std::array<int, 3>> triangle;
    // The point of grid point (u, v) of face f, at [(f (cells + 1) + u) (cells + 1) + v]: the
    // vertices again, face by face, so that a face's grid is read in order. Face f = 2 axis +
    // side is the face where channel axis (R, G, B) is side (0 or 1); u runs along channel
    // (axis + 1) % 3 and v along (axis + 2) % 3, from 0 to cells.
    std::vector<Xyz> face_point;

    const Xyz& at(int face, int u, int v) const
    {
        return face_point[static_cast<std::size_t>((face * (cells + 1) + u) * (cells + 1) + v)];
    }
    // The point of the cube's corner where the channels are (r, g, b), each 0 or 1: on the face
    // where R is r, whose u is G and v is B.
    const Xyz& corner(int r, int g, int b) const { return at(r, g * cells, b * cells); }
};
