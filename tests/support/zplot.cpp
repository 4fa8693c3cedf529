#include "zplot.h"

#include "render/zbuffer.h"

#include <GL/gl.h>

void zplot(int ix, int iy, double d, int r, int g, int b)
{
    if (ix < 0 || ix >= canvas_w || iy < 0 || iy >= canvas_h) return;
    double& cell = zbuf[ix * canvas_h + iy];
    // Strictly nearer only: of equal depths the first drawn stays, and NaN never plots.
    if (!(d > cell)) return;
    glColor4f(r / 255.0, g / 255.0, b / 255.0, 0.0);
    glVertex2i(ix, iy);
    cell = d;
}
