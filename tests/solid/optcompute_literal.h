#pragma once
// Reference form of the optimal colour solid: every stored point grows its band afresh from
// its start sample, level by level, with nothing carried over. Slow; for tests and benchmarks.

#include "solid/optcompute.h"

// The level of index i (0 to 300) for curve family f (1 to 6).
double literallevel(int f, int i);

// One point of family f at level l from start j; xyz gets X, Y, Z. Returns the step that
// crossed the level, or nmax10 when none did (xyz is then the whole-circle total).
int literalpoint(int f, double l, int j, double xyz[3]);

// Normalised sliced value of the band of family f from start j after steps 0 to s, all taken.
double literalcandidate(int f, int j, int s);

// All eighteen arrays, in the order kjx1, kjy1, kjz1, kjx2, ..., kjz6.
void literalcompute(double (*out)[nlevel][801]);
