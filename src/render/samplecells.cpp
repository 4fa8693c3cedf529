/*
 * Works out canvas cells and depths of samples and pixel curves one element at a time, and settles
 * at start-up which form of the kernels the renderers get. The scalar functions set the results
 * that the vector forms must match bit for bit, and those forms call them for their leftover
 * elements. A change to the arithmetic here, or to its order, therefore has to be made in every
 * form.
 */
#include "render/samplecells.h"

#include "render/project.h"
#include "render/simd/samplecells_simd.h"
#include "render/zbuffer.h"

#include <cstdlib>

namespace {

int cell_of(int ix, int iy)
{
    // A negative coordinate becomes a huge unsigned value, so one comparison covers both ends of
    // the range: (2, 5) gives cell 1205, (-1, 5) gives -1.
    if ((unsigned)ix >= (unsigned)canvas_w || (unsigned)iy >= (unsigned)canvas_h) return -1;
    return ix * canvas_h + iy;
}

} // namespace

void scalar::line(const View& v, const LineForm& f, const double* m, int n, int* cell, double* d)
{
    for (int j = 0; j < n; j++) {
        double X = f.px + m[j] * f.qx, Y = f.py + m[j] * f.qy, Z = f.pz + m[j] * f.qz;
        if (f.add_r) {
            X = X + f.rx;
            Y = Y + f.ry;
            Z = Z + f.rz;
        }
        int ix, iy;
        proj(v, X, Y, Z, ix, iy);
        cell[j] = cell_of(ix, iy);
        d[j] = getz(v, X, Y, Z);
    }
}

void scalar::points(const View& v, const double* X, const double* Y, const double* Z, int n,
    int* ix, int* iy, double* d)
{
    for (int j = 0; j < n; j++) {
        proj(v, X[j], Y[j], Z[j], ix[j], iy[j]);
        d[j] = getz(v, X[j], Y[j], Z[j]);
    }
}

void scalar::curve(const int* ix, const int* iy, int n, int* cell, int* mid)
{
    for (int j = 0; j < n; j++) {
        int x = ix[j], y = iy[j];
        cell[j] = cell_of(x, y);
        mid[j] = -1;
        if (j > 0) {
            int px = ix[j - 1], py = iy[j - 1];
            // Division truncates toward zero, so columns -1 and 0 have their midpoint in column 0:
            // a midpoint can be on the canvas though one of its pixels is not.
            if (std::abs(x - px) <= 4 && std::abs(y - py) <= 4)
                mid[j] = cell_of((px + x) / 2, (py + y) / 2);
        }
    }
}

int scalar::thin(const int* cell, const double* d, int n, int* keep)
{
    int count = 0;
    for (int j = 0; j < n; j++)
        if (kept(cell, d, n, j)) keep[count++] = j;
    return count;
}

namespace {

// Indexed by Isa. Elsewhere than on x86-64 only the scalar form runs, and stands in for all.
const SampleKernels forms[4] = {
    {scalar::line, scalar::points, scalar::curve, scalar::thin},
#if defined(__x86_64__)
    {simd::line_sse2, simd::points_sse2, simd::curve_sse2, scalar::thin},
    {simd::line_avx2, simd::points_avx2, simd::curve_avx2, scalar::thin},
    {simd::line_avx512, simd::points_avx512, simd::curve_avx512, simd::thin_avx512},
#else
    {scalar::line, scalar::points, scalar::curve, scalar::thin},
    {scalar::line, scalar::points, scalar::curve, scalar::thin},
    {scalar::line, scalar::points, scalar::curve, scalar::thin},
#endif
};

Isa widest()
{
    // Tried from widest to narrowest, so the first form that runs is the answer.
    for (Isa isa : {Isa::avx512, Isa::avx2, Isa::sse2})
        if (isa_runs(isa)) return isa;
    return Isa::scalar;
}

const Isa best = widest();

} // namespace

bool isa_runs(Isa isa)
{
#if defined(__x86_64__)
    switch (isa) {
    case Isa::scalar:
    case Isa::sse2: return true;
    case Isa::avx2: return __builtin_cpu_supports("avx2");
    case Isa::avx512:
        // Both are needed, since the AVX-512 functions are compiled for avx512f and avx512vl
        // together.
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
    }
    return false;
#else
    return isa == Isa::scalar;
#endif
}

const SampleKernels& kernels(Isa isa) { return forms[static_cast<int>(isa)]; }

Isa best_isa() { return best; }

const SampleKernels& best_kernels() { return forms[static_cast<int>(best)]; }
