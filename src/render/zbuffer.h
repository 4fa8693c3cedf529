#pragma once
// Depth buffer and the depth-tested point plot.

#include <GL/gl.h>

#include <array>

constexpr int canvas_w = 800;
constexpr int canvas_h = 600;

// depth toward the viewer per pixel, larger is nearer; [column][row], cell column * 600 + row
extern double zbuf[canvas_w * canvas_h];

// Every cell back to -1000.0, farther than anything drawn.
void zclear();
// Inside an open GL_POINTS batch: plot (ix, iy) in colour (r, g, b)/255 if d is nearer than the cell.
void zplot(int ix, int iy, double d, int r, int g, int b);

// Colour component of code c, 0..255: the quotient c / 255 in double precision, as a float.
extern const std::array<float, 256> unit_of_code;

// zplot for a dot whose colour is worked out only if the dot is drawn: colour(r, g, b) runs
// after the depth test has passed and must fill in the codes zplot would have been given.
// Hands GL the same calls as zplot; the codes must be 0..255, as rgb delivers them.
template <class Colour>
inline void zplot_lazy(int ix, int iy, double d, Colour&& colour)
{
    if ((unsigned)ix >= (unsigned)canvas_w || (unsigned)iy >= (unsigned)canvas_h) return;
    double& cell = zbuf[ix * canvas_h + iy];
    if (!(d > cell)) return;
    int r, g, b;
    colour(r, g, b);
    glColor4f(unit_of_code[r], unit_of_code[g], unit_of_code[b], 0.0);
    glVertex2i(ix, iy);
    cell = d;
}
