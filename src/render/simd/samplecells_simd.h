#pragma once
// The forms behind the kernel table of samplecells.h: the scalar form everywhere, and the SSE2,
// AVX2 and AVX-512 forms on x86-64. The vector forms finish a tail shorter than a register with the
// scalar form.

#include "render/samplecells.h"

namespace scalar {

void line(const View& v, const LineForm& f, const double* m, int n, int* cell, double* d);
void points(const View& v, const double* X, const double* Y, const double* Z, int n, int* ix,
    int* iy, double* d);
void curve(const int* ix, const int* iy, int n, int* cell, int* mid);
int thin(const int* cell, const double* d, int n, int* keep);

// Whether thin keeps dot j of n.
inline bool kept(const int* cell, const double* d, int n, int j)
{
    const int c = cell[j];
    if (c < 0) return false;
    const bool overwritten = j + 1 < n && cell[j + 1] == c && d[j + 1] > d[j];
    const bool hidden = j > 0 && cell[j - 1] == c && d[j] <= d[j - 1];
    return !overwritten && !hidden;
}

} // namespace scalar

namespace simd {

void line_sse2(const View& v, const LineForm& f, const double* m, int n, int* cell, double* d);
void points_sse2(const View& v, const double* X, const double* Y, const double* Z, int n, int* ix,
    int* iy, double* d);
void curve_sse2(const int* ix, const int* iy, int n, int* cell, int* mid);

void line_avx2(const View& v, const LineForm& f, const double* m, int n, int* cell, double* d);
void points_avx2(const View& v, const double* X, const double* Y, const double* Z, int n, int* ix,
    int* iy, double* d);
void curve_avx2(const int* ix, const int* iy, int n, int* cell, int* mid);

void line_avx512(const View& v, const LineForm& f, const double* m, int n, int* cell, double* d);
void points_avx512(const View& v, const double* X, const double* Y, const double* Z, int n, int* ix,
    int* iy, double* d);
void curve_avx512(const int* ix, const int* iy, int n, int* cell, int* mid);
int thin_avx512(const int* cell, const double* d, int n, int* keep);

} // namespace simd
