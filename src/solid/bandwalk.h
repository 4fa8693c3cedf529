#pragma once
// One band walk of the optimal colour solid: one curve family, one start sample, all levels.
//
// For a fixed family and start the running sums do not depend on the level, and the step in
// which the band crosses a level can only move forward as the level rises. One walk over the
// sample circle therefore yields the crossing point of every level of an ascending list, with
// the same operations in the same order as a walk started afresh for each level.

// Per-sample weights and per-step weighted sums of the 0.5 nm arrays; after interp().
void bandprep();

// Grows the band of curve family f (1 to 6) from start index j and, for each of the nlev
// ascending levels lev[n], stores the X, Y and Z where the sliced component crosses it in
// out[0][n * stride], out[1][n * stride], out[2][n * stride]. If step is not null, step[n]
// receives the step that crossed level n, or nmax10 when the whole circle stayed at or below
// it (the point is then the whole-circle total). Needs bandprep() and refwhite().
void bandwalk(
    int f, int j, const double* lev, int nlev, double* const out[3], int stride, int* step);
