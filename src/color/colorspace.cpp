#include "color/colorspace.h"

#include <cmath>

double xr, xg, xb, yr, yg, yb, zr, zg, zb;
double rx, ry, rz, gx, gy, gz, bx, by, bz;

namespace {

// One colour space: RGB to XYZ row by row, then XYZ to RGB row by row.
struct matrices {
    double xr, xg, xb, yr, yg, yb, zr, zg, zb;
    double rx, ry, rz, gx, gy, gz, bx, by, bz;
};

// D65 white throughout; each matrix is rounded from the one derived from the primaries.
// clang-format off
const matrices srgb = {
    0.4124, 0.3576, 0.1805, 0.2126, 0.7152, 0.0722, 0.0193, 0.1192, 0.9505,
    3.241, -1.5374, -0.4986, -0.9692, 1.876, 0.0416, 0.0556, -0.204, 1.057,
};
const matrices p3d65 = {
    0.486571, 0.265668, 0.198217, 0.228975, 0.691739, 0.079287, 0.0, 0.045113, 1.043944,
    2.493497, -0.931384, -0.402711, -0.829489, 1.762664, 0.023625, 0.035846, -0.076172, 0.956885,
};
const matrices adobergb = {
    0.5767, 0.1856, 0.1882, 0.2973, 0.6274, 0.0753, 0.027, 0.0707, 0.9913,
    2.04159, -0.56501, -0.34473, -0.96924, 1.87597, 0.04156, 0.01344, -0.11836, 1.01517,
};
const matrices rec2020 = {
    0.636958, 0.144617, 0.168881, 0.2627, 0.677998, 0.059302, 0.0, 0.028073, 1.060985,
    1.716651, -0.355671, -0.253366, -0.666684, 1.616481, 0.015769, 0.01764, -0.042771, 0.942103,
};
// clang-format on

// Display code of one linear component: a short linear toe, then a curve close to
// v^(1/2.2) built from one square root and two divisions.
int encode(double v)
{
    if (v <= 0) return 0;
    int n;
    if (v <= 0.00174) {
        n = static_cast<int>(v * 32 * 255);
    } else {
        double t = 0.026 * (1 - v);
        t = t + 0.028 / (0.17 + v);
        t = t + 0.001 / (v + 0.0041);
        t = t + 0.975072;
        n = static_cast<int>(t * std::sqrt(v) * 255);
    }
    if (n > 255) n = 255;
    return n;
}

} // namespace

void loadmatrices(int which)
{
    const matrices* m;
    switch (which) {
    case 1: m = &srgb; break;
    case 2: m = &p3d65; break;
    case 3: m = &adobergb; break;
    default: m = &rec2020; break; // 4, and 5: the optimal solid is shown in Rec. 2020
    }
    xr = m->xr;
    xg = m->xg;
    xb = m->xb;
    yr = m->yr;
    yg = m->yg;
    yb = m->yb;
    zr = m->zr;
    zg = m->zg;
    zb = m->zb;
    rx = m->rx;
    ry = m->ry;
    rz = m->rz;
    gx = m->gx;
    gy = m->gy;
    gz = m->gz;
    bx = m->bx;
    by = m->by;
    bz = m->bz;
}

void rgb(double X, double Y, double Z, int& r, int& g, int& b)
{
    double R = (rx * X + ry * Y) + rz * Z;
    double G = (gx * X + gy * Y) + gz * Z;
    double B = (bx * X + by * Y) + bz * Z;
    r = encode(R);
    g = encode(G);
    b = encode(B);
}
