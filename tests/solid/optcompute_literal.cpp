/*
 * Sums spectral samples step by step around a closed circle until the sliced component passes a
 * level, then interpolates all three components inside that step. literalcompute takes each level
 * from literallevel and has literalpoint walk to it from each start. The results are compared bit
 * for bit with the fast form, so the grouping of the floating-point operations matters throughout.
 */
#include "optcompute_literal.h"

#include "color/refwhite.h"
#include "color/spectra.h"

namespace {

// Samples a and b of step s of a band from start j (circle of nmax10 samples).
void stepsamples(int f, int j, int s, int& a, int& b)
{
    // With 801 samples, start 700 and step 100 give a = 800, b = 0. Even families mirror the
    // indices, so start 0 first steps from 800 to 799.
    const int last = nmax10 - 1;
    const int k = j + s;
    a = k <= last ? k : k - nmax10;
    b = k + 1 <= last ? k + 1 : k + 1 - nmax10;
    if (f % 2 == 0) {
        a = last - a;
        b = last - b;
    }
}

const double* slicedcmf(int f) { return f <= 2 ? yybar : f <= 4 ? xxbar : zzbar; }

} // namespace

double literallevel(int f, int i)
{
    // The formula alone would give 0 and 0.99999 at the ends.
    if (f <= 2) {
        if (i == 0) return 0.001;
        if (i == 300) return 0.999;
        return i * 0.0033333;
    }
    const double w = f <= 4 ? xxn : zzn;
    if (i == 0) return w * 0.001;
    if (i == 300) return 0.999 * w;
    return (i * 0.0033333) * w;
}

int literalpoint(int f, double l, int j, double xyz[3])
{
    const double* const q[3] = {xxbar, yybar, zzbar};
    const int c = f <= 2 ? 1 : f <= 4 ? 0 : 2;
    const double* const sig = slicedcmf(f);
    double sx = 0, sy = 0, sz = 0;
    double* const sum[3] = {&sx, &sy, &sz};
    double p = 0;
    for (int s = 0; s < nmax10; s++) {
        int a, b;
        stepsamples(f, j, s, a, b);
        const double wa = dd65[a] * 0.005;
        const double wb = dd65[b] * 0.005;
        const double t = (sig[b] * wb + sig[a] * wa) + *sum[c];
        const double v = (h * t) / yy0;
        // A value equal to the level is still taken; the next step that gains then crosses with u
        // = 0. For levels of at least 0, p <= l < v, so the divisor is positive.
        if (v > l) {
            const double u = (l - p) / (v - p);
            for (int r = 0; r < 3; r++) {
                // Area under a straight line over the fraction u of the step: u = 1 gives a + b, u
                // = 0.5 gives 0.75 a + 0.25 b.
                const double qq = ((2 - u) * q[r][a] * wa + u * q[r][b] * wb) * u + *sum[r];
                xyz[r] = (h * qq) / yy0;
            }
            return s;
        }
        // Updated only after the level test, because a crossing needs the sums from before its
        // step.
        for (int r = 0; r < 3; r++)
            if (r != c) *sum[r] = (q[r][b] * wb + q[r][a] * wa) + *sum[r];
        *sum[c] = t;
        p = v;
    }
    xyz[0] = (h * sx) / yy0;
    xyz[1] = (h * sy) / yy0;
    xyz[2] = (h * sz) / yy0;
    return nmax10;
}

double literalcandidate(int f, int j, int s)
{
    const double* const sig = slicedcmf(f);
    double t = 0;
    for (int r = 0; r <= s; r++) {
        int a, b;
        stepsamples(f, j, r, a, b);
        t = (sig[b] * (dd65[b] * 0.005) + sig[a] * (dd65[a] * 0.005)) + t;
    }
    return (h * t) / yy0;
}

void literalcompute(double (*out)[nlevel][801])
{
    double xyz[3];
    for (int g = 0; g < 3; g++) {
        for (int i = 0; i < nlevel; i++) {
            // Families 2g + 1 and 2g + 2 slice the same component in opposite directions; family 4
            // fills arrays 9 to 11.
            for (int f = 2 * g + 1; f <= 2 * g + 2; f++) {
                const double l = literallevel(f, i);
                for (int j = 0; j < nmax10; j++) {
                    literalpoint(f, l, j, xyz);
                    for (int r = 0; r < 3; r++) out[3 * (f - 1) + r][i][j] = xyz[r];
                }
            }
        }
    }
}
