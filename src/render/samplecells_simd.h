#pragma once
// The SSE2 and AVX2 forms of samplecells.h, for x86-64 only; callers go through samplecells.h,
// which calls the AVX2 form only where the processor runs it.

#include "render/samplecells.h"

namespace simd {

void line_sse2(const LineForm& f, const double* m, int n, int* cell, double* d);
void points_sse2(
    const double* X, const double* Y, const double* Z, int n, int* ix, int* iy, double* d);
void curve_sse2(const int* ix, const int* iy, int n, int* cell, int* mid);

void line_avx2(const LineForm& f, const double* m, int n, int* cell, double* d);
void points_avx2(
    const double* X, const double* Y, const double* Z, int n, int* ix, int* iy, double* d);
void curve_avx2(const int* ix, const int* iy, int n, int* cell, int* mid);

} // namespace simd
