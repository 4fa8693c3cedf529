#include "render/rgbsolid.h"

#include "color/colorspace.h"
#include "render/dots.h"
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
const Family families[12] = {{none, R, G, true}, {none, R, G, false}, {none, B, R, true},
    {none, B, R, false}, {none, G, B, true}, {none, G, B, false}, {R, G, B, true}, {R, G, B, false},
    {G, B, R, true}, {G, B, R, false}, {B, R, G, true}, {B, R, G, false}};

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

double running[1000]; // m = (1e-6 j) j of sample j = 1..1000, at index j - 1

// One line's samples: their XYZ, pixels and depths.
double lx[1000], ly[1000], lz[1000], ld[1000];
int lix[1000], liy[1000];

// One line of a family, stepped value v. Whatever does not change along the line is worked
// out once, as the same operation on the same operands as in the per-sample sum:
//   face at 0, stepped first:  v * c1 + m * c2           -> v * c1 once
//   face at 0, running first:  m * c1 + v * c2           -> v * c2 once
//   face at 1, stepped first:  (base + v * c1) + m * c2  -> base + v * c1 once
//   face at 1, running first:  (base + m * c1) + v * c2  -> v * c2 once
// The samples are placed and projected first, then depth-tested one by one in order; only the
// samples whose dot passes are coloured.
template <bool fixed, bool first_stepped>
void line(const Column& base, const Column& c1, const Column& c2, double v)
{
    Column k; // the part of the sum that is constant along the line
    if (first_stepped) {
        k = fixed ? Column{base.x + v * c1.x, base.y + v * c1.y, base.z + v * c1.z}
                  : Column{v * c1.x, v * c1.y, v * c1.z};
    } else {
        k = {v * c2.x, v * c2.y, v * c2.z};
    }
    for (int j = 0; j < 1000; j++) {
        double m = running[j];
        double X, Y, Z;
        if (first_stepped) {
            X = k.x + m * c2.x;
            Y = k.y + m * c2.y;
            Z = k.z + m * c2.z;
        } else if (fixed) {
            X = (base.x + m * c1.x) + k.x;
            Y = (base.y + m * c1.y) + k.y;
            Z = (base.z + m * c1.z) + k.z;
        } else {
            X = m * c1.x + k.x;
            Y = m * c1.y + k.y;
            Z = m * c1.z + k.z;
        }
        lx[j] = X;
        ly[j] = Y;
        lz[j] = Z;
        proj(X, Y, Z, lix[j], liy[j]);
        ld[j] = getz(X, Y, Z);
    }
    for (int j = 0; j < 1000; j++) dot(lix[j], liy[j], ld[j], j);
    dots_out(lx, ly, lz);
}

} // namespace

void rgbsolid(int ngrid, double dgrid)
{
    // (k dgrid)^1.5 crowds the lines toward the channel's 0 end; k = 0 takes no logarithm.
    // The same values serve all twelve families.
    double steps[201];
    int lines = ngrid < 200 ? ngrid : 200;
    steps[0] = 0.0;
    for (int k = 1; k <= lines; k++) steps[k] = std::exp(1.5 * std::log(k * dgrid));

    for (int j = 1; j <= 1000; j++) running[j - 1] = (1e-6 * j) * j;

    glPointSize(1.0);
    glBegin(GL_POINTS);
    for (const Family& f : families) {
        Column base = column(f.fixed), c1 = column(f.first), c2 = column(f.second);
        bool fixed = f.fixed != none;
        for (int k = 0; k <= ngrid; k++) {
            double v = k <= lines ? steps[k] : std::exp(1.5 * std::log(k * dgrid));
            if (fixed) {
                if (f.first_stepped)
                    line<true, true>(base, c1, c2, v);
                else
                    line<true, false>(base, c1, c2, v);
            } else {
                if (f.first_stepped)
                    line<false, true>(base, c1, c2, v);
                else
                    line<false, false>(base, c1, c2, v);
            }
        }
    }
    glEnd();
}
