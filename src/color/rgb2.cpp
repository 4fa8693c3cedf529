/*
 * Turns two XYZ colours into display codes, with SSE2 where the compiler offers it and by two
 * calls of rgb otherwise. The SSE2 path forms each channel's linear value in both lanes, then
 * encode applies the transfer curve, truncates and caps at 255.
 */
#include "color/rgb2.h"

#include "color/colorspace.h"

#if defined(__SSE2__)
#include <emmintrin.h>

namespace {

// Display code of each lane: 0 at or below 0, the linear toe up to 0.00174, the curve above.
void encode(__m128d v, int n[2])
{
    __m128d toe = _mm_mul_pd(_mm_mul_pd(v, _mm_set1_pd(32.0)), _mm_set1_pd(255.0));
    __m128d t = _mm_mul_pd(_mm_set1_pd(0.026), _mm_sub_pd(_mm_set1_pd(1.0), v));
    t = _mm_add_pd(t, _mm_div_pd(_mm_set1_pd(0.028), _mm_add_pd(_mm_set1_pd(0.17), v)));
    t = _mm_add_pd(t, _mm_div_pd(_mm_set1_pd(0.001), _mm_add_pd(v, _mm_set1_pd(0.0041))));
    t = _mm_add_pd(t, _mm_set1_pd(0.975072));
    __m128d curve = _mm_mul_pd(_mm_mul_pd(t, _mm_sqrt_pd(v)), _mm_set1_pd(255.0));

    // Both formulas are worked out for both lanes and masks pick one. A negative lane has a NaN
    // square root in curve, but in_toe discards it and not_positive then clears the toe. For v =
    // 0.001 the toe gives 8.16, code 8.
    __m128d in_toe = _mm_cmple_pd(v, _mm_set1_pd(0.00174));
    __m128d not_positive = _mm_cmple_pd(v, _mm_setzero_pd()); // false for NaN, as in rgb
    __m128d x = _mm_or_pd(_mm_and_pd(in_toe, toe), _mm_andnot_pd(in_toe, curve));
    x = _mm_andnot_pd(not_positive, x); // 0.0 truncates to 0
    __m128i i = _mm_cvttpd_epi32(x);
    n[0] = _mm_cvtsi128_si32(i);
    n[1] = _mm_cvtsi128_si32(_mm_shuffle_epi32(i, 1));
    if (n[0] > 255) n[0] = 255;
    if (n[1] > 255) n[1] = 255;
}

} // namespace

void rgb2(const double X[2], const double Y[2], const double Z[2], int r[2], int g[2], int b[2])
{
    __m128d x = _mm_loadu_pd(X), y = _mm_loadu_pd(Y), z = _mm_loadu_pd(Z);
    auto row = [&](double cx, double cy, double cz) {
        // The grouping (x + y) + z fixes the rounding; regrouping could change a code.
        return _mm_add_pd(
            _mm_add_pd(_mm_mul_pd(_mm_set1_pd(cx), x), _mm_mul_pd(_mm_set1_pd(cy), y)),
            _mm_mul_pd(_mm_set1_pd(cz), z));
    };
    encode(row(rx, ry, rz), r);
    encode(row(gx, gy, gz), g);
    encode(row(bx, by, bz), b);
}

#else

void rgb2(const double X[2], const double Y[2], const double Z[2], int r[2], int g[2], int b[2])
{
    rgb(X[0], Y[0], Z[0], r[0], g[0], b[0]);
    rgb(X[1], Y[1], Z[1], r[1], g[1], b[1]);
}

#endif
