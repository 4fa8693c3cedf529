#include "render/rgbsolid.h"

#include "color/colorspace.h"
#include "render/project.h"
#include "render/zbuffer.h"

#include <GL/gl.h>

#include <cmath>

namespace {

enum Channel { none, R, G, B };

// One family of lines on a cube face: a channel fixed at 1 (or none, for a face at 0),
// the channel stepped from line to line, and the channel running along each line.
struct Family {
    Channel fixed, stepped, running;
};

// Faces B = 0, G = 0, R = 0, R = 1, G = 1, B = 1, each covered once with each free channel running.
const Family families[12] = {
    {none, R, G}, {none, G, R}, {none, B, R}, {none, R, B}, {none, G, B}, {none, B, G},
    {R, G, B},    {R, B, G},    {G, B, R},    {G, R, B},    {B, R, G},    {B, G, R},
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

} // namespace

void rgbsolid(int ngrid, double dgrid)
{
    glPointSize(1.0);
    glBegin(GL_POINTS);
    for (const Family& f : families) {
        Column base = column(f.fixed), step = column(f.stepped), run = column(f.running);
        for (int k = 0; k <= ngrid; k++) {
            // (k dgrid)^1.5 crowds the lines toward the channel's 0 end; k = 0 takes no logarithm.
            double v = k == 0 ? 0.0 : std::exp(1.5 * std::log(k * dgrid));
            for (int j = 1; j <= 1000; j++) {
                double m = (1e-6 * j) * j;
                double X = (base.x + v * step.x) + m * run.x;
                double Y = (base.y + v * step.y) + m * run.y;
                double Z = (base.z + v * step.z) + m * run.z;
                int r, g, b, ix, iy;
                rgb(X, Y, Z, r, g, b);
                proj(X, Y, Z, ix, iy);
                zplot(ix, iy, getz(X, Y, Z), r, g, b);
            }
        }
    }
    glEnd();
}
