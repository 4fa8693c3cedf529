// Two samples per register; integer work on four lanes.
#if defined(__x86_64__)

#include "render/project.h"
#include "render/simd/samplecells_simd.h"
#include "render/zbuffer.h"

#include <emmintrin.h>

namespace simd {

namespace {

// The view's projection terms in every lane, loaded once per call.
struct Lanes {
    __m128d cp, sp, ct, st;
    explicit Lanes(const View& v)
        : cp(_mm_set1_pd(v.cp))
        , sp(_mm_set1_pd(v.sp))
        , ct(_mm_set1_pd(v.ct))
        , st(_mm_set1_pd(v.st))
    {
    }
};

// proj and getz lane by lane: the column and row before truncation, and the depth.
inline void project(
    const Lanes& v, __m128d X, __m128d Y, __m128d Z, __m128d& fx, __m128d& fy, __m128d& depth)
{
    __m128d u = _mm_sub_pd(_mm_mul_pd(X, v.cp), _mm_mul_pd(Z, v.sp));
    fx = _mm_add_pd(
        _mm_add_pd(_mm_set1_pd((double)ixc), _mm_mul_pd(u, _mm_set1_pd(scale))), _mm_set1_pd(0.5));
    __m128d across = _mm_add_pd(_mm_mul_pd(X, v.sp), _mm_mul_pd(Z, v.cp));
    __m128d w = _mm_sub_pd(_mm_mul_pd(Y, v.st), _mm_mul_pd(across, v.ct));
    // Rows grow downward while w grows upward, hence the subtraction: w = 0.5 gives 300 - 100 +
    // 0.5 = 200.5, row 200.
    fy = _mm_add_pd(
        _mm_sub_pd(_mm_set1_pd((double)iyc), _mm_mul_pd(w, _mm_set1_pd(scale))), _mm_set1_pd(0.5));
    depth = _mm_add_pd(_mm_mul_pd(Y, v.ct), _mm_mul_pd(across, v.st));
}

// column * 600 + row where both are on the canvas, else -1; 600 = 512 + 64 + 16 + 8.
static_assert(512 + 64 + 16 + 8 == canvas_h, "the shifts below multiply by the canvas height");
inline __m128i cells(__m128i x, __m128i y)
{
    __m128i on = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(x, _mm_set1_epi32(-1)),
                                   _mm_cmplt_epi32(x, _mm_set1_epi32(canvas_w))),
        _mm_and_si128(
            _mm_cmpgt_epi32(y, _mm_set1_epi32(-1)), _mm_cmplt_epi32(y, _mm_set1_epi32(canvas_h))));
    // SSE2 has no multiply that keeps the low 32 bits of four lanes, so 600 x is summed from
    // shifts: x = 2 gives 1024 + 128 + 32 + 16 = 1200. Lanes off the canvas may hold nonsense
    // here; the mask below replaces them.
    __m128i c = _mm_add_epi32(_mm_add_epi32(_mm_slli_epi32(x, 9), _mm_slli_epi32(x, 6)),
        _mm_add_epi32(_mm_slli_epi32(x, 4), _mm_slli_epi32(x, 3)));
    c = _mm_add_epi32(c, y);
    // SSE2 has no blend either: the mask keeps c where it is all ones and lets -1 through where it
    // is zero.
    return _mm_or_si128(_mm_and_si128(on, c), _mm_andnot_si128(on, _mm_set1_epi32(-1)));
}

// Two truncated pairs side by side: lanes 0, 1 from a, 2, 3 from b.
inline __m128i truncate4(__m128d a, __m128d b)
{
    // Each conversion leaves its two ints in the low half of its register, so joining the low
    // halves gives four in sample order.
    return _mm_unpacklo_epi64(_mm_cvttpd_epi32(a), _mm_cvttpd_epi32(b));
}

} // namespace

void line_sse2(const View& view, const LineForm& f, const double* m, int n, int* cell, double* d)
{
    Lanes v(view);
    const __m128d px = _mm_set1_pd(f.px), py = _mm_set1_pd(f.py), pz = _mm_set1_pd(f.pz);
    const __m128d qx = _mm_set1_pd(f.qx), qy = _mm_set1_pd(f.qy), qz = _mm_set1_pd(f.qz);
    const __m128d rx = _mm_set1_pd(f.rx), ry = _mm_set1_pd(f.ry), rz = _mm_set1_pd(f.rz);
    // Places and projects samples j and j + 1. Their depths are stored at once, but the columns
    // and rows go back to the loop, which joins two such pairs to fill the four integer lanes of
    // cells.
    auto pair = [&](int j, __m128d& fx, __m128d& fy) {
        __m128d mj = _mm_loadu_pd(m + j);
        __m128d X = _mm_add_pd(px, _mm_mul_pd(mj, qx));
        __m128d Y = _mm_add_pd(py, _mm_mul_pd(mj, qy));
        __m128d Z = _mm_add_pd(pz, _mm_mul_pd(mj, qz));
        if (f.add_r) {
            X = _mm_add_pd(X, rx);
            Y = _mm_add_pd(Y, ry);
            Z = _mm_add_pd(Z, rz);
        }
        __m128d depth;
        project(v, X, Y, Z, fx, fy, depth);
        _mm_storeu_pd(d + j, depth);
    };
    int j = 0;
    // Four samples a round, as two pairs of doubles; up to three are left for the scalar form.
    for (; j + 4 <= n; j += 4) {
        __m128d fx0, fy0, fx1, fy1;
        pair(j, fx0, fy0);
        pair(j + 2, fx1, fy1);
        _mm_storeu_si128((__m128i*)(cell + j), cells(truncate4(fx0, fx1), truncate4(fy0, fy1)));
    }
    if (j < n) scalar::line(view, f, m + j, n - j, cell + j, d + j);
}

void points_sse2(const View& view, const double* X, const double* Y, const double* Z, int n,
    int* ix, int* iy, double* d)
{
    Lanes v(view);
    int j = 0;
    // No cells are worked out here, so one pair makes a round and at most one point is left over.
    for (; j + 2 <= n; j += 2) {
        __m128d fx, fy, depth;
        project(v, _mm_loadu_pd(X + j), _mm_loadu_pd(Y + j), _mm_loadu_pd(Z + j), fx, fy, depth);
        // Stores just the low 8 bytes, two ints. A full 16-byte store would run past the end of ix
        // in the last round.
        _mm_storel_epi64((__m128i*)(ix + j), _mm_cvttpd_epi32(fx));
        _mm_storel_epi64((__m128i*)(iy + j), _mm_cvttpd_epi32(fy));
        _mm_storeu_pd(d + j, depth);
    }
    if (j < n) scalar::points(view, X + j, Y + j, Z + j, n - j, ix + j, iy + j, d + j);
}

void curve_sse2(const int* ix, const int* iy, int n, int* cell, int* mid)
{
    // The first pixel has no midpoint; the rest see their predecessor one lane back.
    if (n <= 0) return;
    scalar::curve(ix, iy, 1, cell, mid);
    int j = 1;
    // Pixel 0 is done already, so each load at j - 1 stays inside the arrays.
    for (; j + 4 <= n; j += 4) {
        __m128i x = _mm_loadu_si128((const __m128i*)(ix + j));
        __m128i y = _mm_loadu_si128((const __m128i*)(iy + j));
        __m128i px = _mm_loadu_si128((const __m128i*)(ix + j - 1));
        __m128i py = _mm_loadu_si128((const __m128i*)(iy + j - 1));
        _mm_storeu_si128((__m128i*)(cell + j), cells(x, y));
        // |x - px| <= 4 as 0 <= x - px + 4 <= 8
        __m128i dx = _mm_add_epi32(_mm_sub_epi32(x, px), _mm_set1_epi32(4));
        __m128i dy = _mm_add_epi32(_mm_sub_epi32(y, py), _mm_set1_epi32(4));
        // SSE2 lacks an integer absolute value, so the range is shifted to start at 0: a
        // difference of -4 becomes 0 and passes, -5 becomes -1 and fails, 5 becomes 9 and fails.
        __m128i close = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(dx, _mm_set1_epi32(-1)),
                                          _mm_cmplt_epi32(dx, _mm_set1_epi32(9))),
            _mm_and_si128(
                _mm_cmpgt_epi32(dy, _mm_set1_epi32(-1)), _mm_cmplt_epi32(dy, _mm_set1_epi32(9))));
        // halves truncated toward zero, as integer division by 2
        __m128i sx = _mm_add_epi32(px, x), sy = _mm_add_epi32(py, y);
        // The shift alone rounds down, so a negative sum first gets 1 from its sign bit: -1
        // becomes 0, which may be on the canvas, where a bare shift would leave -1 and lose the
        // midpoint. A sum of 5 gets nothing added and gives 2.
        __m128i hx = _mm_srai_epi32(_mm_add_epi32(sx, _mm_srli_epi32(sx, 31)), 1);
        __m128i hy = _mm_srai_epi32(_mm_add_epi32(sy, _mm_srli_epi32(sy, 31)), 1);
        __m128i m = cells(hx, hy);
        // A midpoint becomes -1 for either of two reasons: its pixels are too far apart, or cells
        // found it off the canvas.
        _mm_storeu_si128((__m128i*)(mid + j),
            _mm_or_si128(_mm_and_si128(close, m), _mm_andnot_si128(close, _mm_set1_epi32(-1))));
    }
    // the tail, each with its predecessor
    for (; j < n; j++) {
        int c[2], md[2];
        // Entry 0 of both results belongs to the predecessor, taken here as the start of a curve
        // and so without a midpoint; copying entry 1 alone leaves what is already stored for j - 1
        // untouched.
        scalar::curve(ix + j - 1, iy + j - 1, 2, c, md);
        cell[j] = c[1];
        mid[j] = md[1];
    }
}

} // namespace simd

#endif
