#include "render/dots.h"

#include "color/rgbpair.h"

#include <GL/gl.h>

int ndots;
int dotx[maxdots];
int doty[maxdots];
int dotsample[maxdots];

namespace {
int dotr[maxdots], dotg[maxdots], dotb[maxdots]; // display codes per dot
int firstdot[maxdots];                           // first dot of each distinct sample
} // namespace

void dots_out(const double* X, const double* Y, const double* Z)
{
    // A point and its midpoint share one sample: colour each distinct sample once, in pairs.
    int distinct = 0;
    for (int i = 0; i < ndots; i++)
        if (i == 0 || dotsample[i] != dotsample[i - 1]) firstdot[distinct++] = i;
    for (int k = 0; k < distinct; k += 2) {
        int i = firstdot[k], j = k + 1 < distinct ? firstdot[k + 1] : i;
        int a = dotsample[i], b = dotsample[j];
        double px[2] = {X[a], X[b]}, py[2] = {Y[a], Y[b]}, pz[2] = {Z[a], Z[b]};
        int r[2], g[2], bl[2];
        rgb2(px, py, pz, r, g, bl);
        dotr[i] = r[0];
        dotg[i] = g[0];
        dotb[i] = bl[0];
        dotr[j] = r[1];
        dotg[j] = g[1];
        dotb[j] = bl[1];
    }
    for (int i = 0; i < ndots; i++) {
        if (i > 0 && dotsample[i] == dotsample[i - 1]) {
            dotr[i] = dotr[i - 1];
            dotg[i] = dotg[i - 1];
            dotb[i] = dotb[i - 1];
        }
        glColor4f(unit_of_code[dotr[i]], unit_of_code[dotg[i]], unit_of_code[dotb[i]], 0.0);
        glVertex2i(dotx[i], doty[i]);
    }
    ndots = 0;
}
