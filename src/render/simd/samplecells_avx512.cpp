// Eight samples per register; integer work on eight or sixteen lanes. Compiled for AVX-512
// function by function (never for the whole program): only called where the processor runs it.
#if defined(__x86_64__)

#include "render/project.h"
#include "render/simd/samplecells_simd.h"
#include "render/zbuffer.h"

#include <immintrin.h>

#define AVX512 __attribute__((target("avx512f,avx512vl")))

namespace simd {

namespace {

// Every lane; the masked forms of some operations stand in for their plain forms, which leave
// lanes undefined on the way and so draw warnings.
constexpr __mmask8 all8 = 0xff;
constexpr __mmask16 all16 = 0xffff;

// The view's projection terms in every lane, loaded once per call.
struct Lanes {
    __m512d cp, sp, ct, st;
};

AVX512 inline Lanes lanes(const View& v)
{
    return {_mm512_set1_pd(v.cp), _mm512_set1_pd(v.sp), _mm512_set1_pd(v.ct), _mm512_set1_pd(v.st)};
}

// proj and getz lane by lane: the column and row before truncation, and the depth.
AVX512 inline void project(
    const Lanes& v, __m512d X, __m512d Y, __m512d Z, __m512d& fx, __m512d& fy, __m512d& depth)
{
    __m512d u = _mm512_sub_pd(_mm512_mul_pd(X, v.cp), _mm512_mul_pd(Z, v.sp));
    fx = _mm512_add_pd(
        _mm512_add_pd(_mm512_set1_pd((double)ixc), _mm512_mul_pd(u, _mm512_set1_pd(scale))),
        _mm512_set1_pd(0.5));
    __m512d across = _mm512_add_pd(_mm512_mul_pd(X, v.sp), _mm512_mul_pd(Z, v.cp));
    __m512d w = _mm512_sub_pd(_mm512_mul_pd(Y, v.st), _mm512_mul_pd(across, v.ct));
    fy = _mm512_add_pd(
        _mm512_sub_pd(_mm512_set1_pd((double)iyc), _mm512_mul_pd(w, _mm512_set1_pd(scale))),
        _mm512_set1_pd(0.5));
    depth = _mm512_add_pd(_mm512_mul_pd(Y, v.ct), _mm512_mul_pd(across, v.st));
}

// column * 600 + row where both are on the canvas, else -1: 0 <= x < 800 as an unsigned
// x < 800.
AVX512 inline __m256i cells8(__m256i x, __m256i y)
{
    __mmask8 on = _mm256_cmplt_epu32_mask(x, _mm256_set1_epi32(canvas_w)) &
        _mm256_cmplt_epu32_mask(y, _mm256_set1_epi32(canvas_h));
    __m256i c = _mm256_add_epi32(_mm256_mullo_epi32(x, _mm256_set1_epi32(canvas_h)), y);
    return _mm256_mask_blend_epi32(on, _mm256_set1_epi32(-1), c);
}

AVX512 inline __m512i cells16(__m512i x, __m512i y)
{
    __mmask16 on = _mm512_cmplt_epu32_mask(x, _mm512_set1_epi32(canvas_w)) &
        _mm512_cmplt_epu32_mask(y, _mm512_set1_epi32(canvas_h));
    __m512i c = _mm512_add_epi32(_mm512_mullo_epi32(x, _mm512_set1_epi32(canvas_h)), y);
    return _mm512_mask_blend_epi32(on, _mm512_set1_epi32(-1), c);
}

} // namespace

AVX512 void line_avx512(
    const View& view, const LineForm& f, const double* m, int n, int* cell, double* d)
{
    Lanes v = lanes(view);
    const __m512d px = _mm512_set1_pd(f.px), py = _mm512_set1_pd(f.py), pz = _mm512_set1_pd(f.pz);
    const __m512d qx = _mm512_set1_pd(f.qx), qy = _mm512_set1_pd(f.qy), qz = _mm512_set1_pd(f.qz);
    const __m512d rx = _mm512_set1_pd(f.rx), ry = _mm512_set1_pd(f.ry), rz = _mm512_set1_pd(f.rz);
    int j = 0;
    for (; j + 8 <= n; j += 8) {
        __m512d mj = _mm512_loadu_pd(m + j);
        __m512d X = _mm512_add_pd(px, _mm512_mul_pd(mj, qx));
        __m512d Y = _mm512_add_pd(py, _mm512_mul_pd(mj, qy));
        __m512d Z = _mm512_add_pd(pz, _mm512_mul_pd(mj, qz));
        if (f.add_r) {
            X = _mm512_add_pd(X, rx);
            Y = _mm512_add_pd(Y, ry);
            Z = _mm512_add_pd(Z, rz);
        }
        __m512d fx, fy, depth;
        project(v, X, Y, Z, fx, fy, depth);
        _mm512_storeu_pd(d + j, depth);
        _mm256_storeu_si256((__m256i*)(cell + j),
            cells8(_mm512_maskz_cvttpd_epi32(all8, fx), _mm512_maskz_cvttpd_epi32(all8, fy)));
    }
    if (j < n) scalar::line(view, f, m + j, n - j, cell + j, d + j);
}

AVX512 void points_avx512(const View& view, const double* X, const double* Y, const double* Z,
    int n, int* ix, int* iy, double* d)
{
    Lanes v = lanes(view);
    int j = 0;
    for (; j + 8 <= n; j += 8) {
        __m512d fx, fy, depth;
        project(v, _mm512_loadu_pd(X + j), _mm512_loadu_pd(Y + j), _mm512_loadu_pd(Z + j), fx, fy,
            depth);
        _mm256_storeu_si256((__m256i*)(ix + j), _mm512_maskz_cvttpd_epi32(all8, fx));
        _mm256_storeu_si256((__m256i*)(iy + j), _mm512_maskz_cvttpd_epi32(all8, fy));
        _mm512_storeu_pd(d + j, depth);
    }
    if (j < n) scalar::points(view, X + j, Y + j, Z + j, n - j, ix + j, iy + j, d + j);
}

AVX512 void curve_avx512(const int* ix, const int* iy, int n, int* cell, int* mid)
{
    // The first pixel has no midpoint; the rest see their predecessor one lane back.
    if (n <= 0) return;
    scalar::curve(ix, iy, 1, cell, mid);
    int j = 1;
    for (; j + 16 <= n; j += 16) {
        __m512i x = _mm512_loadu_si512(ix + j), y = _mm512_loadu_si512(iy + j);
        __m512i px = _mm512_loadu_si512(ix + j - 1), py = _mm512_loadu_si512(iy + j - 1);
        _mm512_storeu_si512(cell + j, cells16(x, y));
        // |x - px| <= 4 as |x - px| < 5
        __mmask16 close =
            _mm512_cmplt_epi32_mask(
                _mm512_maskz_abs_epi32(all16, _mm512_sub_epi32(x, px)), _mm512_set1_epi32(5)) &
            _mm512_cmplt_epi32_mask(
                _mm512_maskz_abs_epi32(all16, _mm512_sub_epi32(y, py)), _mm512_set1_epi32(5));
        // halves truncated toward zero, as integer division by 2
        __m512i sx = _mm512_add_epi32(px, x), sy = _mm512_add_epi32(py, y);
        __m512i hx = _mm512_maskz_srai_epi32(
            all16, _mm512_add_epi32(sx, _mm512_maskz_srli_epi32(all16, sx, 31)), 1);
        __m512i hy = _mm512_maskz_srai_epi32(
            all16, _mm512_add_epi32(sy, _mm512_maskz_srli_epi32(all16, sy, 31)), 1);
        _mm512_storeu_si512(
            mid + j, _mm512_mask_blend_epi32(close, _mm512_set1_epi32(-1), cells16(hx, hy)));
    }
    for (; j < n; j++) {
        int c[2], md[2];
        scalar::curve(ix + j - 1, iy + j - 1, 2, c, md);
        cell[j] = c[1];
        mid[j] = md[1];
    }
}

AVX512 int thin_avx512(const int* cell, const double* d, int n, int* keep)
{
    // The first dot and the last few go one by one: the registers read one dot either side.
    int count = 0;
    if (n > 0 && scalar::kept(cell, d, n, 0)) keep[count++] = 0;
    int j = 1;
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (; j + 8 < n; j += 8) {
        const __m256i c = _mm256_loadu_si256((const __m256i*)(cell + j));
        const __m256i next = _mm256_loadu_si256((const __m256i*)(cell + j + 1));
        const __m256i prev = _mm256_loadu_si256((const __m256i*)(cell + j - 1));
        const __m512d dj = _mm512_loadu_pd(d + j);
        const __mmask8 overwritten = _mm256_cmpeq_epi32_mask(next, c) &
            _mm512_cmp_pd_mask(_mm512_loadu_pd(d + j + 1), dj, _CMP_GT_OQ);
        const __mmask8 hidden = _mm256_cmpeq_epi32_mask(prev, c) &
            _mm512_cmp_pd_mask(dj, _mm512_loadu_pd(d + j - 1), _CMP_LE_OQ);
        const __mmask8 kept =
            _mm256_cmpge_epi32_mask(c, _mm256_setzero_si256()) & (__mmask8) ~(overwritten | hidden);
        _mm256_storeu_si256((__m256i*)(keep + count),
            _mm256_maskz_compress_epi32(kept, _mm256_add_epi32(lane, _mm256_set1_epi32(j))));
        count += __builtin_popcount(kept);
    }
    for (; j < n; j++)
        if (scalar::kept(cell, d, n, j)) keep[count++] = j;
    return count;
}

} // namespace simd

#endif
