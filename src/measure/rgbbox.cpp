#include <cmath>

#include "measure/tables.h"

namespace measure {

using namespace detail;

Point corner(int model, Corner c)
{
    static const double rgbof[6][3] = {
        {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
    const double* const v = rgbof[c];
    const auto& m = box[model].m;
    double o[3];
    for (int r = 0; r < 3; r++) o[r] = (m[r][0] * v[0] + m[r][1] * v[1]) + m[r][2] * v[2];
    return {o[0], o[1], o[2]};
}

namespace detail {

bool insidebox(int model, Point p)
{
    const auto& inv = box[model].inv;
    for (int r = 0; r < 3; r++) {
        const double v = (inv[r][0] * p.x + inv[r][1] * p.y) + inv[r][2] * p.z;
        if (!(v >= 0 && v <= 1)) return false;
    }
    return true;
}

} // namespace detail

} // namespace measure
