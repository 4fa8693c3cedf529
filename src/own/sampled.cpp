/*
 * Copies a surface's mesh and adds a table of its vertices by cube face and face coordinates. The
 * vertex order of a fresh cube mesh tells which grid point each index is, so the image must come
 * from the same cells. Points on the cube's edges and corners are repeated in every face they
 * touch.
 */
#include "own/sampled.h"

#include <cmath>

namespace own {

SampledSurface sampled_surface(const Surface& image, int cells)
{
    SampledSurface s;
    s.cells = cells;
    s.vertex = image.vertex;
    s.triangle = image.triangle;

    // cube_surface lays its vertices out the same way every time: its RGB points, each a
    // multiple of 1 / cells, say which grid point each vertex is.
    const Surface rgb = cube_surface(cells);
    const int side = cells + 1;
    std::vector<int> grid(static_cast<std::size_t>(side * side * side), -1);
    // Rounding matters: 1.0 / 49 * 49 falls just below 1 and would truncate to 0.
    auto step = [cells](double v) { return static_cast<int>(std::lround(v * cells)); };
    for (std::size_t i = 0; i < rgb.vertex.size(); i++) {
        const Xyz& c = rgb.vertex[i];
        grid[static_cast<std::size_t>((step(c.x) * side + step(c.y)) * side + step(c.z))] =
            static_cast<int>(i);
    }
    s.face_point.resize(static_cast<std::size_t>(6 * side * side));
    for (int axis = 0; axis < 3; axis++)
        for (int at = 0; at <= 1; at++)
            for (int u = 0; u <= cells; u++)
                for (int v = 0; v <= cells; v++) {
                    // One coordinate is 0 or cells, so the -1 of an inner point is never read.
                    // With cells = 2, axis 1, at 1, u 0 and v 2 fill entry 29 from grid point (2,
                    // 2, 0).
                    int c[3];
                    c[axis] = at * cells;
                    c[(axis + 1) % 3] = u;
                    c[(axis + 2) % 3] = v;
                    s.face_point[static_cast<std::size_t>(
                        ((2 * axis + at) * side + u) * side + v)] =
                        s.vertex[static_cast<std::size_t>(
                            grid[static_cast<std::size_t>((c[0] * side + c[1]) * side + c[2])])];
                }
    return s;
}

} // namespace own
