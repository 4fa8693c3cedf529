#pragma once
// The dots of one line or curve that pass the depth test, queued in drawing order. Colours are
// worked out only for the samples that have a dot, two at a time, and dots_out hands GL exactly
// the calls that zplot would have made, in the same order.

#include "render/zbuffer.h"

constexpr int maxdots = 2048; // a point and a midpoint for each of at most 1024 samples

extern int ndots;              // dots queued
extern int dotx[maxdots];      // their columns
extern int doty[maxdots];      // their rows
extern int dotsample[maxdots]; // the sample each takes its colour from, ascending

// zplot's bounds and depth test for the dot (ix, iy) at depth d, coloured like sample s:
// a dot that passes updates zbuf and is queued instead of going to GL.
inline void dot(int ix, int iy, double d, int s)
{
    if ((unsigned)ix >= (unsigned)canvas_w || (unsigned)iy >= (unsigned)canvas_h) return;
    double& cell = zbuf[ix * canvas_h + iy];
    if (!(d > cell)) return;
    cell = d;
    dotx[ndots] = ix;
    doty[ndots] = iy;
    dotsample[ndots] = s;
    ndots++;
}

// Colours the queued dots from their samples' XYZ (indexed by sample), hands them to GL with
// glColor4f and glVertex2i, and empties the queue.
void dots_out(const double* X, const double* Y, const double* Z);
