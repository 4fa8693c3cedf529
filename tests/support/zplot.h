#pragma once
// The depth-tested point plot of the drawing rules, one dot at a time: what the plain
// renderers draw through. The viewer resolves the same test per batch (render/winners.h).

// Inside an open GL_POINTS batch: plot (ix, iy) in colour (r, g, b)/255 if d is nearer than the
// cell.
void zplot(int ix, int iy, double d, int r, int g, int b);
