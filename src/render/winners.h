#pragma once
// The depth test of one GL_POINTS batch resolved in memory. Drawing a dot there and then every
// nearer dot over it leaves on screen only the last dot that passed at each pixel, which is the
// first dot drawn with the greatest depth: the one zplot would have drawn last. So the batch
// keeps, per pixel, the sample of its winning dot, and hands GL one coloured point per covered
// pixel at the end instead of every dot that passes on the way.

#include "render/zbuffer.h"

constexpr int canvas_cells = canvas_w * canvas_h;

// 1 + the sample of each cell's winning dot, 0 where this batch has none yet (all 0 between
// batches); cells as in zbuf, column * 600 + row
extern int winner[canvas_cells];
extern int ncovered;              // cells with a winner
extern int covered[canvas_cells]; // those cells, in the order they were first covered

// zplot's depth test for a dot of sample s at cell (column * 600 + row) and depth d; the cell is
// on the canvas (dots off it are dropped before). A dot that passes updates zbuf and takes the
// cell.
inline void dot_at(int cell, double d, int s)
{
    double& z = zbuf[cell];
    // Strictly nearer only: of equal depths the first drawn stays, and NaN never wins.
    if (!(d > z)) return;
    z = d;
    if (winner[cell] == 0) covered[ncovered++] = cell;
    winner[cell] = s + 1;
}

// XYZ of sample s of the batch, worked out exactly as for its dot.
using SampleXYZ = void (*)(int s, double& X, double& Y, double& Z);

// Inside the open GL_POINTS batch: one glColor4f (the display colour of the winning sample) and
// one glVertex2i per covered cell; then the cells are free for the next batch.
void winners_out(SampleXYZ xyz);
// The same in one colour, white: one glColor4f, then one glVertex2i per covered cell.
void winners_white();
