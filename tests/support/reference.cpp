/*
 * Draws the cube, sampled and optimal solids point by point through zplot, as the expected calls
 * for the viewer's renderers. Each solid is a set of lines or curves inside one GL_POINTS batch,
 * and each sample is coloured, projected and depth tested on its own. Because zplot keeps the
 * first of equal depths, the order of the loops is part of the result. The flag white, which all
 * the renderers obey, turns a drawing into a cage.
 */
#include "reference.h"

#include "app/state.h"
#include "color/colorspace.h"
#include "color/solids.h"
#include "render/project.h"
#include "render/zbuffer.h"
#include "solid/optcompute.h"
#include "zplot.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

namespace reference {

namespace {

// Set only around a cage's drawing and cleared straight after; left on, it would whiten later
// solids and hold optsolid to its wireframe curves.
bool white = false; // every dot white, as a comparison's cage is drawn

void plot(double X, double Y, double Z)
{
    int r, g, b, ix, iy;
    rgb(X, Y, Z, r, g, b);
    if (white) r = g = b = 255;
    const View v = current_view();
    proj(v, X, Y, Z, ix, iy);
    zplot(ix, iy, getz(v, X, Y, Z), r, g, b);
}

} // namespace

// Each family draws ngrid + 1 lines of 1000 dots on one cube face: one channel is held at v while
// another runs with m. Families 1 to 6 leave the third channel at 0, 7 to 12 add it at full. With
// ngrid 10 that is 12 * 11 * 1000 = 132000 samples.
long rgbsolid(int ngrid, double dgrid)
{
    long samples = 0;
    glPointSize(1.0);
    glBegin(GL_POINTS);
    for (int family = 1; family <= 12; family++) {
        for (int k = 0; k <= ngrid; k++) {
            double v = 0.0;
            // Lines sit at (k * dgrid)^1.5, so they crowd toward 0: with dgrid 0.1, k = 5 gives
            // about 0.354. k = 0 is set directly, keeping log(0) out.
            if (k > 0) v = std::exp(1.5 * std::log(k * dgrid));
            for (int j = 1; j <= 1000; j++) {
                // Quadratic, so dots are densest near 0: j = 500 gives about 0.25 and j = 1000
                // about 1. m never reaches 0, as j starts at 1.
                double m = (1e-6 * j) * j;
                double X = 0, Y = 0, Z = 0;
                switch (family) {
                case 1:
                    X = v * xr + m * xg;
                    Y = v * yr + m * yg;
                    Z = v * zr + m * zg;
                    break;
                case 2:
                    X = m * xr + v * xg;
                    Y = m * yr + v * yg;
                    Z = m * zr + v * zg;
                    break;
                case 3:
                    X = v * xb + m * xr;
                    Y = v * yb + m * yr;
                    Z = v * zb + m * zr;
                    break;
                case 4:
                    X = m * xb + v * xr;
                    Y = m * yb + v * yr;
                    Z = m * zb + v * zr;
                    break;
                case 5:
                    X = v * xg + m * xb;
                    Y = v * yg + m * yb;
                    Z = v * zg + m * zb;
                    break;
                case 6:
                    X = m * xg + v * xb;
                    Y = m * yg + v * yb;
                    Z = m * zg + v * zb;
                    break;
                case 7:
                    X = xr + v * xg + m * xb;
                    Y = yr + v * yg + m * yb;
                    Z = zr + v * zg + m * zb;
                    break;
                case 8:
                    X = xr + m * xg + v * xb;
                    Y = yr + m * yg + v * yb;
                    Z = zr + m * zg + v * zb;
                    break;
                case 9:
                    X = xg + v * xb + m * xr;
                    Y = yg + v * yb + m * yr;
                    Z = zg + v * zb + m * zr;
                    break;
                case 10:
                    X = xg + m * xb + v * xr;
                    Y = yg + m * yb + v * yr;
                    Z = zg + m * zb + v * zr;
                    break;
                case 11:
                    X = xb + v * xr + m * xg;
                    Y = yb + v * yr + m * yg;
                    Z = zb + v * zr + m * zg;
                    break;
                case 12:
                    X = xb + m * xr + v * xg;
                    Y = yb + m * yr + v * yg;
                    Z = zb + m * zr + v * zg;
                    break;
                }
                plot(X, Y, Z);
                samples++;
            }
        }
    }
    glEnd();
    return samples;
}

long surfsolid(const SampledSurface& surface, int ngrid, double dgrid)
{
    // Face (2 axis + side) and whether the first channel, the face's u, is stepped: family by
    // family as the cube's twelve.
    const int face[12] = {4, 4, 2, 2, 0, 0, 1, 1, 3, 3, 5, 5};
    const int n = surface.cells;
    long samples = 0;
    glPointSize(1.0);
    glBegin(GL_POINTS);
    for (int family = 0; family < 12; family++) {
        const bool first_stepped = family % 2 == 0;
        for (int k = 0; k <= ngrid; k++) {
            double v = 0.0;
            if (k > 0) v = std::exp(1.5 * std::log(k * dgrid));
            for (int j = 1; j <= 1000; j++) {
                double m = (1e-6 * j) * j;
                // The grid square of each coordinate, the last one for 1, and the place in it.
                int fixed = (int)(v * n), running = (int)(m * n);
                if (fixed > n - 1) fixed = n - 1;
                if (running > n - 1) running = n - 1;
                // At v = 1 the clamp leaves t = 1 in the last square, so the corner lookups below
                // stop at index n. With n = 4, v = 0.354 gives square 1 and t about 0.416.
                double t = v * n - fixed, s = m * n - running;
                int iu = first_stepped ? fixed : running, iv = first_stepped ? running : fixed;
                double su = first_stepped ? t : s, sv = first_stepped ? s : t;
                const Xyz& A = surface.at(face[family], iu, iv);
                const Xyz& B = surface.at(face[family], iu + 1, iv);
                const Xyz& C = surface.at(face[family], iu + 1, iv + 1);
                const Xyz& D = surface.at(face[family], iu, iv + 1);
                Xyz eu, ev;
                // The diagonal from A to C splits the square; a tie goes to ABC, though both
                // triangles describe the same point there. eu and ev are the chosen triangle's
                // edges along u and v.
                if (su >= sv) { // triangle ABC
                    eu = {B.x - A.x, B.y - A.y, B.z - A.z};
                    ev = {C.x - B.x, C.y - B.y, C.z - B.z};
                } else { // triangle ACD
                    eu = {C.x - D.x, C.y - D.y, C.z - D.z};
                    ev = {D.x - A.x, D.y - A.y, D.z - A.z};
                }
                double X, Y, Z;
                if (first_stepped) { // v runs
                    // This equals A + t * eu + s * ev, since m * n - iv = s, regrouped so that m
                    // multiplies a slope fixed within a triangle. The grouping affects rounding,
                    // and with it possibly the pixel, so keep the order of operations.
                    X = ((A.x + t * eu.x) - iv * ev.x) + m * (n * ev.x);
                    Y = ((A.y + t * eu.y) - iv * ev.y) + m * (n * ev.y);
                    Z = ((A.z + t * eu.z) - iv * ev.z) + m * (n * ev.z);
                } else { // u runs
                    X = ((A.x + t * ev.x) - iu * eu.x) + m * (n * eu.x);
                    Y = ((A.y + t * ev.y) - iu * eu.y) + m * (n * eu.y);
                    Z = ((A.z + t * ev.z) - iu * eu.z) + m * (n * eu.z);
                }
                plot(X, Y, Z);
                samples++;
            }
        }
    }
    glEnd();
    return samples;
}

long surfcage(const SampledSurface& surface)
{
    white = true;
    const long samples = surfsolid(surface, 10, 0.1);
    white = false;
    return samples;
}

long optsolid()
{
    double(*xs[6])[801] = {kjx1, kjx2, kjx3, kjx4, kjx5, kjx6};
    double(*ys[6])[801] = {kjy1, kjy2, kjy3, kjy4, kjy5, kjy6};
    double(*zs[6])[801] = {kjz1, kjz2, kjz3, kjz4, kjz5, kjz6};
    const double levels[21] = {5, 15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180, 195, 210,
        225, 240, 255, 270, 285, 295};
    long points = 0;
    // Surface mode draws all 301 curves of each family; wireframe, or a cage in either mode, only
    // the 21 listed in levels, which makes 6 * 21 * 801 = 100926 points.
    int last = surface && !white ? 300 : 20;
    glPointSize(1.0);
    glBegin(GL_POINTS);
    for (int f = 0; f < 6; f += 2) {
        for (int n = 0; n <= last; n++) {
            int i = surface && !white ? n : (int)levels[n];
            for (int fam = f; fam <= f + 1; fam++) {
                int px = 0, py = 0;
                for (int j = 0; j < 801; j++) {
                    double X = xs[fam][i][j], Y = ys[fam][i][j], Z = zs[fam][i][j];
                    int r, g, b, x, y;
                    rgb(X, Y, Z, r, g, b);
                    if (white) r = g = b = 255;
                    proj(current_view(), X, Y, Z, x, y);
                    double d = Y * ct + (X * sp + Z * cp) * st;
                    zplot(x, y, d, r, g, b);
                    // Fills small gaps with a midpoint in the new point's colour and depth: from
                    // (100, 50) to (103, 52) it lands on (101, 51). A step over 4 pixels either
                    // way gets none, nor does the first point, which has no predecessor.
                    if (j > 0 && std::abs(x - px) <= 4 && std::abs(y - py) <= 4)
                        zplot((px + x) / 2, (py + y) / 2, d, r, g, b);
                    px = x;
                    py = y;
                    points++;
                }
            }
        }
    }
    glEnd();
    return points;
}

long cage(int n)
{
    white = true;
    long samples;
    if (solid(n).kind == SolidKind::optimal) {
        samples = optsolid();
    } else if (solid(n).kind == SolidKind::sampled) {
        samples = surfsolid(*solid(n).surface, 10, 0.1);
    } else {
        // rgbsolid reads the primaries from globals, so solid n's matrices are loaded for the cage
        // and the shown solid's put back afterwards.
        const Matrices shown = loaded_matrices();
        loadmatrices(solid(n).matrices);
        samples = rgbsolid(10, 0.1);
        loadmatrices(shown);
    }
    white = false;
    return samples;
}

} // namespace reference
