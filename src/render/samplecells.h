#pragma once
// Many samples placed and projected at once: canvas cells and depths of whole lines and
// curves, with the scalar form beside SSE2, AVX2 and AVX-512 forms that do the same IEEE
// operations in the same order, lane by lane (no fused multiply-add), and so give the same bits.

#include "render/view.h"

enum class Isa { scalar, sse2, avx2, avx512 };

// Whether this processor runs the form (the scalar form runs everywhere).
bool isa_runs(Isa isa);

// One line of the RGB solid: sample j is (p + m[j] q) + r, each coordinate summed left to
// right, or p + m[j] q without r.
struct LineForm {
    double px, py, pz; // constant
    double qx, qy, qz; // scaled by the running value
    double rx, ry, rz; // added last, if add_r
    bool add_r;
};

// The kernels of one form.
struct SampleKernels {
    // Cells (column * 600 + row, -1 off the canvas) and depths (as getz) of the n samples of
    // a line at running values m[0..n-1].
    void (*line)(const View& v, const LineForm& f, const double* m, int n, int* cell, double* d);
    // Points given by coordinates: pixels as proj (which may lie off the canvas) and depths as
    // getz.
    void (*points)(const View& v, const double* X, const double* Y, const double* Z, int n, int* ix,
        int* iy, double* d);
    // Cells of the pixels of a curve and of its midpoints: mid[j] is the cell halfway from pixel
    // j - 1 to pixel j, -1 when they are more than 4 apart in either direction, for j = 0, or
    // off the canvas. Pixels lie within +-2^29 of the canvas.
    void (*curve)(const int* ix, const int* iy, int n, int* cell, int* mid);
    // Of n dots drawn in order at cells cell[] (-1 off the canvas) with depths d[], the ones
    // that can change what the depth test leaves: their positions, rising, in keep[], which has
    // room for n + 8; returns how many. A dot is left out when the next dot falls on the same
    // cell and is strictly nearer (that one overwrites all it could do), or when the dot before
    // falls on the same cell and is at least as near (it cannot pass after that one). Of a run
    // of dots on one cell the first of the greatest depth is always kept, so the winner, its
    // depth and when the cell is first covered all stay the same.
    int (*thin)(const int* cell, const double* d, int n, int* keep);
};

// The kernels of a form; only call a form that isa_runs.
const SampleKernels& kernels(Isa isa);

// The widest form this processor runs and its kernels, chosen once at start-up.
Isa best_isa();
const SampleKernels& best_kernels();
