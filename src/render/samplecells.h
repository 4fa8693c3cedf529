#pragma once
// Many samples placed and projected at once: canvas cells and depths of whole lines and
// curves, with the scalar form beside SSE2 and AVX2 forms that do the same IEEE operations in
// the same order, lane by lane (no fused multiply-add), and so give the same bits.

enum class Isa { scalar, sse2, avx2 };

// The widest form this processor runs; chosen once.
Isa best_isa();
// Whether this processor runs the form (the scalar form runs everywhere).
bool isa_runs(Isa isa);

// One line of the RGB solid: sample j is (p + m[j] q) + r, each coordinate summed left to
// right, or p + m[j] q without r. Cells are column * 600 + row, -1 off the canvas; depths as
// getz.
struct LineForm {
    double px, py, pz; // constant
    double qx, qy, qz; // scaled by the running value
    double rx, ry, rz; // added last, if add_r
    bool add_r;
};
void line_cells(Isa isa, const LineForm& f, const double* m, int n, int* cell, double* d);

// Points given by coordinates: pixels as proj (which may lie off the canvas) and depths as getz.
void point_pixels(
    Isa isa, const double* X, const double* Y, const double* Z, int n, int* ix, int* iy, double* d);

// Cells of the pixels of a curve and of its midpoints: mid[j] is the cell halfway from pixel
// j - 1 to pixel j, -1 when they are more than 4 apart in either direction, for j = 0, or off
// the canvas. Pixels lie within +-2^29 of the canvas.
void curve_cells(Isa isa, const int* ix, const int* iy, int n, int* cell, int* mid);
