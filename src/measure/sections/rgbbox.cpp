/*
 * Maps the corners of the RGB cube to points, through a box's matrix or a sampled surface's grid,
 * and tests a point by taking it back through the inverse matrix.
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
    const int axis = v[0] == 1 ? 0 : v[1] == 1 ? 1 : 2;
    // The other two channels follow in cyclic order: {0, 1, 1} gives axis 1 and reads at(3,
    // s.cells, 0).
    return s.at(2 * axis + 1, static_cast<int>(v[(axis + 1) % 3]) * s.cells,
        static_cast<int>(v[(axis + 2) % 3]) * s.cells);
}

Point boxcorner(const Box& b, Corner c)
{
    const double* const v = rgbof[c];
    const auto& m = b.m.m;
    double o[3];
    for (int r = 0; r < 3; r++) o[r] = (m[r][0] * v[0] + m[r][1] * v[1]) + m[r][2] * v[2];
    return {o[0], o[1], o[2]};
}

bool insidebox(const Box& b, Point p)
{
    const auto& inv = b.inv.m;
    for (int r = 0; r < 3; r++) {
        const double v = (inv[r][0] * p.x + inv[r][1] * p.y) + inv[r][2] * p.z;
        // Negated so that a NaN counts as outside; each channel has its own slack, applied at both
        // ends.
        if (!(v >= -b.slack[r] && v <= 1 + b.slack[r])) return false;
    }
    return true;
}

} // namespace measure::detail
