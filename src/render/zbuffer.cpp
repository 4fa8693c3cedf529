#include "render/zbuffer.h"

#include <GL/gl.h>

double zbuf[canvas_w * canvas_h];

namespace {
constexpr std::array<float, 256> units()
{
    std::array<float, 256> u{};
    for (int c = 0; c < 256; c++) u[c] = (float)(c / 255.0);
    return u;
}
} // namespace

const std::array<float, 256> unit_of_code = units();

void zclear()
{
    for (double& cell : zbuf) cell = -1000.0;
}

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
