#include "render/samplecells.h"

#include "render/project.h"
#include "render/samplecells_simd.h"
#include "render/zbuffer.h"

#include <cstdlib>

namespace {

int cell_of(int ix, int iy)
{
    if ((unsigned)ix >= (unsigned)canvas_w || (unsigned)iy >= (unsigned)canvas_h) return -1;
    return ix * canvas_h + iy;
}

void line_scalar(const LineForm& f, const double* m, int n, int* cell, double* d)
{
    for (int j = 0; j < n; j++) {
        double X = f.px + m[j] * f.qx, Y = f.py + m[j] * f.qy, Z = f.pz + m[j] * f.qz;
        if (f.add_r) {
            X = X + f.rx;
            Y = Y + f.ry;
            Z = Z + f.rz;
        }
        int ix, iy;
        proj(X, Y, Z, ix, iy);
        cell[j] = cell_of(ix, iy);
        d[j] = getz(X, Y, Z);
    }
}

void points_scalar(
    const double* X, const double* Y, const double* Z, int n, int* ix, int* iy, double* d)
{
    for (int j = 0; j < n; j++) {
        proj(X[j], Y[j], Z[j], ix[j], iy[j]);
        d[j] = getz(X[j], Y[j], Z[j]);
    }
}

void curve_scalar(const int* ix, const int* iy, int n, int* cell, int* mid)
{
    for (int j = 0; j < n; j++) {
        int x = ix[j], y = iy[j];
        cell[j] = cell_of(x, y);
        mid[j] = -1;
        if (j > 0) {
            int px = ix[j - 1], py = iy[j - 1];
            if (std::abs(x - px) <= 4 && std::abs(y - py) <= 4)
                mid[j] = cell_of((px + x) / 2, (py + y) / 2);
        }
    }
}

} // namespace

bool isa_runs(Isa isa)
{
#if defined(__x86_64__)
    switch (isa) {
    case Isa::scalar:
    case Isa::sse2: return true;
    case Isa::avx2: return __builtin_cpu_supports("avx2");
    }
    return false;
#else
    return isa == Isa::scalar;
#endif
}

Isa best_isa()
{
    static const Isa best = isa_runs(Isa::avx2) ? Isa::avx2
        : isa_runs(Isa::sse2)                   ? Isa::sse2
                                                : Isa::scalar;
    return best;
}

void line_cells(Isa isa, const LineForm& f, const double* m, int n, int* cell, double* d)
{
    switch (isa) {
#if defined(__x86_64__)
    case Isa::sse2: return simd::line_sse2(f, m, n, cell, d);
    case Isa::avx2: return simd::line_avx2(f, m, n, cell, d);
#endif
    default: return line_scalar(f, m, n, cell, d);
    }
}

void point_pixels(
    Isa isa, const double* X, const double* Y, const double* Z, int n, int* ix, int* iy, double* d)
{
    switch (isa) {
#if defined(__x86_64__)
    case Isa::sse2: return simd::points_sse2(X, Y, Z, n, ix, iy, d);
    case Isa::avx2: return simd::points_avx2(X, Y, Z, n, ix, iy, d);
#endif
    default: return points_scalar(X, Y, Z, n, ix, iy, d);
    }
}

void curve_cells(Isa isa, const int* ix, const int* iy, int n, int* cell, int* mid)
{
    switch (isa) {
#if defined(__x86_64__)
    case Isa::sse2: return simd::curve_sse2(ix, iy, n, cell, mid);
    case Isa::avx2: return simd::curve_avx2(ix, iy, n, cell, mid);
#endif
    default: return curve_scalar(ix, iy, n, cell, mid);
    }
}
