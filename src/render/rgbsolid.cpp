#include "render/rgbsolid.h"

#include "color/colorspace.h"
#include "render/project.h"
#include "render/zbuffer.h"

#include <GL/gl.h>

#include <cmath>

namespace {

enum Channel { none, R, G, B };

// One family of lines on a cube face. A sample is fixed + a * first + b * second, summed
// left to right, where (a, b) is (v, m) when the first channel is the stepped one and
// (m, v) otherwise; a face at 0 has no fixed channel, a face at 1 adds its column unscaled.
struct Family {
    Channel fixed, first, second;
    bool first_stepped;
};

// Faces B = 0, G = 0, R = 0, R = 1, G = 1, B = 1, each covered once with each free channel stepped.
const Family families[12] = {
    {none, R, G, true}, {none, R, G, false}, {none, B, R, true}, {none, B, R, false},
    {none, G, B, true}, {none, G, B, false}, {R, G, B, true},    {R, G, B, false},
    {G, B, R, true},    {G, B, R, false},    {B, R, G, true},    {B, R, G, false},
};

struct Column {
    double x, y, z;
};

Column column(Channel c)
{
    switch (c) {
    case R: return {xr, yr, zr};
    case G: return {xg, yg, zg};
    case B: return {xb, yb, zb};
    default: return {0.0, 0.0, 0.0};
    }
}

// fixed + a * first + b * second, without adding a zero for a face at 0.
inline double term(bool fixed, double base, double a, double first, double b, double second)
{
    return fixed ? (base + a * first) + b * second : a * first + b * second;
}

} // namespace

void rgbsolid(int ngrid, double dgrid)
{
    glPointSize(1.0);
    glBegin(GL_POINTS);
    for (const Family& f : families) {
        Column base = column(f.fixed), c1 = column(f.first), c2 = column(f.second);
        bool fixed = f.fixed != none;
        for (int k = 0; k <= ngrid; k++) {
            // (k dgrid)^1.5 crowds the lines toward the channel's 0 end; k = 0 takes no logarithm.
            double v = k == 0 ? 0.0 : std::exp(1.5 * std::log(k * dgrid));
            for (int j = 1; j <= 1000; j++) {
                double m = (1e-6 * j) * j;
                double s1 = f.first_stepped ? v : m, s2 = f.first_stepped ? m : v;
                double X = term(fixed, base.x, s1, c1.x, s2, c2.x);
                double Y = term(fixed, base.y, s1, c1.y, s2, c2.y);
                double Z = term(fixed, base.z, s1, c1.z, s2, c2.z);
                int r, g, b, ix, iy;
                rgb(X, Y, Z, r, g, b);
                proj(X, Y, Z, ix, iy);
                zplot(ix, iy, getz(X, Y, Z), r, g, b);
            }
        }
    }
    glEnd();
}
