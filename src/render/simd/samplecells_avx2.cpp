// Four samples per register; integer work on eight lanes. Compiled for AVX2 function by
// function (never for the whole program): only called where the processor runs it.
#if defined(__x86_64__)

#include "render/project.h"
#include "render/simd/samplecells_simd.h"
#include "render/zbuffer.h"

#include <immintrin.h>

// Names avx2 but not fma, so the attribute itself gives the compiler no leave to fuse a multiply
// and an add, which would round once instead of twice. The helpers carry it too, because they use
// AVX2 intrinsics themselves.
#define AVX2 __attribute__((target("avx2")))

namespace simd {

namespace {

// The view's projection terms in every lane, loaded once per call.
struct Lanes {
    __m256d cp, sp, ct, st;
};

AVX2 inline Lanes lanes(const View& v)
{
    return {_mm256_set1_pd(v.cp), _mm256_set1_pd(v.sp), _mm256_set1_pd(v.ct), _mm256_set1_pd(v.st)};
}

// proj and getz lane by lane: the column and row before truncation, and the depth.
AVX2 inline void project(
    const Lanes& v, __m256d X, __m256d Y, __m256d Z, __m256d& fx, __m256d& fy, __m256d& depth)
{
    __m256d u = _mm256_sub_pd(_mm256_mul_pd(X, v.cp), _mm256_mul_pd(Z, v.sp));
    // The two additions stay apart, as in proj: folding 480 and 0.5 into one constant could round
    // differently. With u = 1 the sum is 480 + 200 + 0.5 = 680.5, column 680.
    fx = _mm256_add_pd(
        _mm256_add_pd(_mm256_set1_pd((double)ixc), _mm256_mul_pd(u, _mm256_set1_pd(scale))),
        _mm256_set1_pd(0.5));
    // The row and the depth share this sum; proj and getz each form it from the same operands, so
    // working it out once leaves the bits unchanged.
    __m256d across = _mm256_add_pd(_mm256_mul_pd(X, v.sp), _mm256_mul_pd(Z, v.cp));
    __m256d w = _mm256_sub_pd(_mm256_mul_pd(Y, v.st), _mm256_mul_pd(across, v.ct));
    fy = _mm256_add_pd(
        _mm256_sub_pd(_mm256_set1_pd((double)iyc), _mm256_mul_pd(w, _mm256_set1_pd(scale))),
        _mm256_set1_pd(0.5));
    depth = _mm256_add_pd(_mm256_mul_pd(Y, v.ct), _mm256_mul_pd(across, v.st));
}

// column * 600 + row where both are on the canvas, else -1.
AVX2 inline __m128i cells4(__m128i x, __m128i y)
{
    __m128i on = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(x, _mm_set1_epi32(-1)),
                                   _mm_cmplt_epi32(x, _mm_set1_epi32(canvas_w))),
        _mm_and_si128(
            _mm_cmpgt_epi32(y, _mm_set1_epi32(-1)), _mm_cmplt_epi32(y, _mm_set1_epi32(canvas_h))));
    // For a pixel off the canvas this product may wrap or land on some other cell's number; the
    // blend below discards it. The last cell is 799 * 600 + 599 = 479999.
    __m128i c = _mm_add_epi32(_mm_mullo_epi32(x, _mm_set1_epi32(canvas_h)), y);
    // The blend chooses byte by byte on each byte's top bit; a comparison fills its whole lane
    // with ones or zeros, so lanes are taken whole.
    return _mm_blendv_epi8(_mm_set1_epi32(-1), c, on);
}

AVX2 inline __m256i cells8(__m256i x, __m256i y)
{
    // AVX2 compares integers for greater-than but not less-than, so the upper limits stand on the
    // left.
    __m256i on = _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi32(x, _mm256_set1_epi32(-1)),
                                      _mm256_cmpgt_epi32(_mm256_set1_epi32(canvas_w), x)),
        _mm256_and_si256(_mm256_cmpgt_epi32(y, _mm256_set1_epi32(-1)),
            _mm256_cmpgt_epi32(_mm256_set1_epi32(canvas_h), y)));
    __m256i c = _mm256_add_epi32(_mm256_mullo_epi32(x, _mm256_set1_epi32(canvas_h)), y);
    return _mm256_blendv_epi8(_mm256_set1_epi32(-1), c, on);
}

} // namespace

AVX2 void line_avx2(
    const View& view, const LineForm& f, const double* m, int n, int* cell, double* d)
{
    Lanes v = lanes(view);
    const __m256d px = _mm256_set1_pd(f.px), py = _mm256_set1_pd(f.py), pz = _mm256_set1_pd(f.pz);
    const __m256d qx = _mm256_set1_pd(f.qx), qy = _mm256_set1_pd(f.qy), qz = _mm256_set1_pd(f.qz);
    const __m256d rx = _mm256_set1_pd(f.rx), ry = _mm256_set1_pd(f.ry), rz = _mm256_set1_pd(f.rz);
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        __m256d mj = _mm256_loadu_pd(m + j);
        __m256d X = _mm256_add_pd(px, _mm256_mul_pd(mj, qx));
        __m256d Y = _mm256_add_pd(py, _mm256_mul_pd(mj, qy));
        __m256d Z = _mm256_add_pd(pz, _mm256_mul_pd(mj, qz));
        // A branch rather than adding a zero r, which would turn a sum of -0.0 into +0.0 and so
        // differ from the scalar bits.
        if (f.add_r) {
            X = _mm256_add_pd(X, rx);
            Y = _mm256_add_pd(Y, ry);
            Z = _mm256_add_pd(Z, rz);
        }
        __m256d fx, fy, depth;
        project(v, X, Y, Z, fx, fy, depth);
        _mm256_storeu_pd(d + j, depth);
        // The conversion truncates toward zero like the cast in proj. A value too large for an int
        // comes out as the smallest int, which fails the canvas test and gives cell -1.
        _mm_storeu_si128(
            (__m128i*)(cell + j), cells4(_mm256_cvttpd_epi32(fx), _mm256_cvttpd_epi32(fy)));
    }
    // The scalar form counts from 0 again, so every per-sample pointer is moved on by j; a sample
    // depends on its own m alone, not on its position.
    if (j < n) scalar::line(view, f, m + j, n - j, cell + j, d + j);
}

AVX2 void points_avx2(const View& view, const double* X, const double* Y, const double* Z, int n,
    int* ix, int* iy, double* d)
{
    Lanes v = lanes(view);
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        __m256d fx, fy, depth;
        project(v, _mm256_loadu_pd(X + j), _mm256_loadu_pd(Y + j), _mm256_loadu_pd(Z + j), fx, fy,
            depth);
        _mm_storeu_si128((__m128i*)(ix + j), _mm256_cvttpd_epi32(fx));
        _mm_storeu_si128((__m128i*)(iy + j), _mm256_cvttpd_epi32(fy));
        _mm256_storeu_pd(d + j, depth);
    }
    if (j < n) scalar::points(view, X + j, Y + j, Z + j, n - j, ix + j, iy + j, d + j);
}

AVX2 void curve_avx2(const int* ix, const int* iy, int n, int* cell, int* mid)
{
    // The first pixel has no midpoint; the rest see their predecessor one lane back.
    if (n <= 0) return;
    scalar::curve(ix, iy, 1, cell, mid);
    int j = 1;
    // Starting at 1 keeps the loads at j - 1 inside the arrays; the first full round needs n of at
    // least 9.
    for (; j + 8 <= n; j += 8) {
        __m256i x = _mm256_loadu_si256((const __m256i*)(ix + j));
        __m256i y = _mm256_loadu_si256((const __m256i*)(iy + j));
        __m256i px = _mm256_loadu_si256((const __m256i*)(ix + j - 1));
        __m256i py = _mm256_loadu_si256((const __m256i*)(iy + j - 1));
        _mm256_storeu_si256((__m256i*)(cell + j), cells8(x, y));
        // |x - px| <= 4 as |x - px| < 5
        __m256i ax = _mm256_abs_epi32(_mm256_sub_epi32(x, px));
        // With pixels within 2^29 of the canvas, differences and sums stay inside an int, so
        // neither this test nor the midpoints below can wrap.
        __m256i ay = _mm256_abs_epi32(_mm256_sub_epi32(y, py));
        __m256i close = _mm256_and_si256(_mm256_cmpgt_epi32(_mm256_set1_epi32(5), ax),
            _mm256_cmpgt_epi32(_mm256_set1_epi32(5), ay));
        // halves truncated toward zero, as integer division by 2
        __m256i sx = _mm256_add_epi32(px, x), sy = _mm256_add_epi32(py, y);
        // Adding the sign bit first corrects the shift, which rounds down: -3 becomes -2 and then
        // -1, as -3 / 2 does, where a bare shift would give -2.
        __m256i hx = _mm256_srai_epi32(_mm256_add_epi32(sx, _mm256_srli_epi32(sx, 31)), 1);
        __m256i hy = _mm256_srai_epi32(_mm256_add_epi32(sy, _mm256_srli_epi32(sy, 31)), 1);
        _mm256_storeu_si256(
            (__m256i*)(mid + j), _mm256_blendv_epi8(_mm256_set1_epi32(-1), cells8(hx, hy), close));
    }
    for (; j < n; j++) {
        int c[2], md[2];
        // The pair goes through a small buffer because its first pixel counts as a curve's start:
        // md[0] is -1, and written straight to mid it would wipe out the midpoint of j - 1.
        scalar::curve(ix + j - 1, iy + j - 1, 2, c, md);
        cell[j] = c[1];
        mid[j] = md[1];
    }
}

} // namespace simd

#endif
