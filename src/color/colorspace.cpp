#include "color/colorspace.h"

#include <cmath>

double xr, xg, xb, yr, yg, yb, zr, zg, zb;
double rx, ry, rz, gx, gy, gz, bx, by, bz;

namespace {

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

void loadmatrices(const Matrices& m)
{
    xr = m.xr;
    xg = m.xg;
    xb = m.xb;
    yr = m.yr;
    yg = m.yg;
    yb = m.yb;
    zr = m.zr;
    zg = m.zg;
    zb = m.zb;
    rx = m.rx;
    ry = m.ry;
    rz = m.rz;
    gx = m.gx;
    gy = m.gy;
    gz = m.gz;
    bx = m.bx;
    by = m.by;
    bz = m.bz;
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
