/*
 * Finds the coloured corners of sampled surfaces and matrix boxes, and inverts a box's matrix so
 * that a point can be tested in the cube's own coordinates.
 */
#include <cmath>

#include "measure/form.h"

namespace measure::detail {

namespace {

const double rgbof[6][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};

} // namespace

Point sampledcorner(const SampledSurface& s, Corner c)
{
    // A grid point of the face where the first full channel is 1.
    const double* const v = rgbof[c];
    // Cyan (0, 1, 1) has axis 1, so face 3, with u from blue at cells and v from red at 0.
    const int axis = v[0] == 1 ? 0 : v[1] == 1 ? 1 : 2;
    const SurfacePoint& p = s.at(2 * axis + 1, static_cast<int>(v[(axis + 1) % 3]) * s.cells,
        static_cast<int>(v[(axis + 2) % 3]) * s.cells);
    return {p.x, p.y, p.z};
}

Point boxcorner(const Box& b, Corner c)
{
    const double* const v = rgbof[c];
    const auto& m = b.m;
    double o[3];
    for (int r = 0; r < 3; r++) o[r] = (m[r][0] * v[0] + m[r][1] * v[1]) + m[r][2] * v[2];
    return {o[0], o[1], o[2]};
}

// det must not be zero, since each element is divided by it; a negative one means the matrix
// mirrors.
void invert(const double (&m)[3][3], double (&inv)[3][3], double& det)
{
    det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
        m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
        m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    for (int r = 0; r < 3; r++) {
        for (int c = 0; c < 3; c++) {
            // Cofactor of element (c, r); the cyclic indices carry its sign.
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3;
            const int c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            inv[r][c] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
        }
    }
}

bool insidebox(const Box& b, Point p)
{
    const auto& inv = b.inv;
    for (int r = 0; r < 3; r++) {
        const double v = (inv[r][0] * p.x + inv[r][1] * p.y) + inv[r][2] * p.z;
        // Points on a face count as inside; the negated test also puts a NaN coordinate outside.
        if (!(v >= 0 && v <= 1)) return false;
    }
    return true;
}

} // namespace measure::detail
