#include "solid/bandwalk.h"

#include "color/refwhite.h"
#include "color/spectra.h"

namespace {

const double* const cmf[3] = {xxbar, yybar, zzbar};

double wt[801];          // dd65[m] * 0.005
int sa[2][801];          // first sample of the step at circle position m; [0] up, [1] down
int sb[2][801];          // second sample of that step
double dstep[2][3][801]; // q[b] * wb + q[a] * wa of that step, per component X, Y, Z

const int slicedof[6] = {1, 1, 0, 0, 2, 2}; // sliced component of families 1..6

} // namespace

void bandprep()
{
    const int n = nmax10;
    for (int m = 0; m < n; m++) wt[m] = dd65[m] * 0.005;
    for (int d = 0; d < 2; d++) {
        for (int m = 0; m < n; m++) {
            int a = m;
            int b = m + 1 <= n - 1 ? m + 1 : m + 1 - n;
            if (d == 1) {
                a = n - 1 - a;
                b = n - 1 - b;
            }
            sa[d][m] = a;
            sb[d][m] = b;
            for (int c = 0; c < 3; c++) dstep[d][c][m] = cmf[c][b] * wt[b] + cmf[c][a] * wt[a];
        }
    }
}

void bandwalk(
    int f, int j, const double* lev, int nlev, double* const out[3], int stride, int* step)
{
    if (nlev <= 0) return;
    const int n = nmax10;
    const double hh = h;
    const double y0 = yy0;
    const int d = f % 2 == 0 ? 1 : 0;
    const int c = slicedof[f - 1];
    const int c1 = (c + 1) % 3;
    const int c2 = (c + 2) % 3;
    const double* const ds = dstep[d][c];
    const double* const d1 = dstep[d][c1];
    const double* const d2 = dstep[d][c2];

    // Sliced component first, then the two others; each kept in its own register.
    const double* const q0 = cmf[c];
    const double* const q1 = cmf[c1];
    const double* const q2 = cmf[c2];
    double* const o0 = out[c];
    double* const o1 = out[c1];
    double* const o2 = out[c2];
    double s0 = 0.0, s1 = 0.0, s2 = 0.0;
    double p = 0.0;
    double l = lev[0];
    int i = 0;
    int m = j;
    for (int s = 0; s < n; s++) {
        const double t = ds[m] + s0;
        const double v = (hh * t) / y0;
        if (v > l) {
            // Crossing rule for every level that this step crosses, each with its own u.
            const int a = sa[d][m];
            const int b = sb[d][m];
            const double wa = wt[a];
            const double wb = wt[b];
            do {
                const double u = (l - p) / (v - p);
                const double r0 = ((2 - u) * q0[a] * wa + u * q0[b] * wb) * u + s0;
                const double r1 = ((2 - u) * q1[a] * wa + u * q1[b] * wb) * u + s1;
                const double r2 = ((2 - u) * q2[a] * wa + u * q2[b] * wb) * u + s2;
                const long o = static_cast<long>(i) * stride;
                o0[o] = (hh * r0) / y0;
                o1[o] = (hh * r1) / y0;
                o2[o] = (hh * r2) / y0;
                if (step) step[i] = s;
                if (++i == nlev) return;
                l = lev[i];
            } while (v > l);
        }
        s0 = t;
        s1 = d1[m] + s1;
        s2 = d2[m] + s2;
        p = v;
        if (++m == n) m = 0;
    }
    // The whole circle stayed at or below the remaining levels: store its totals.
    for (; i < nlev; i++) {
        const long o = static_cast<long>(i) * stride;
        o0[o] = (hh * s0) / y0;
        o1[o] = (hh * s1) / y0;
        o2[o] = (hh * s2) / y0;
        if (step) step[i] = n;
    }
}
