#include "render/winners.h"

#include "color/rgbpair.h"

#include <GL/gl.h>

int winner[canvas_cells];
int ncovered;
int covered[canvas_cells];

namespace {

void point(int cell, int r, int g, int b)
{
    glColor4f(unit_of_code[r], unit_of_code[g], unit_of_code[b], 0.0);
    glVertex2i(cell / canvas_h, cell % canvas_h);
}

} // namespace

void winners_out(SampleXYZ xyz)
{
    // Colours two cells at a time; an odd last cell goes through as its own pair.
    for (int i = 0; i < ncovered; i += 2) {
        int a = covered[i], b = covered[i + 1 < ncovered ? i + 1 : i];
        double X[2], Y[2], Z[2];
        xyz(winner[a] - 1, X[0], Y[0], Z[0]);
        xyz(winner[b] - 1, X[1], Y[1], Z[1]);
        int r[2], g[2], bl[2];
        rgb2(X, Y, Z, r, g, bl);
        point(a, r[0], g[0], bl[0]);
        if (b != a) point(b, r[1], g[1], bl[1]);
        winner[a] = 0;
        winner[b] = 0;
    }
    ncovered = 0;
}

void winners_white()
{
    glColor4f(1.0, 1.0, 1.0, 0.0);
    for (int i = 0; i < ncovered; i++) {
        const int cell = covered[i];
        glVertex2i(cell / canvas_h, cell % canvas_h);
        winner[cell] = 0;
    }
    ncovered = 0;
}
