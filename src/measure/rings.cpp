#include "measure/rings.h"

#include <algorithm>
#include <cmath>

#include "color/refwhite.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace measure::detail {

namespace {

double (*const family[6][3])[801] = {{kjx1, kjy1, kjz1}, {kjx2, kjy2, kjz2}, {kjx3, kjy3, kjz3},
    {kjx4, kjy4, kjz4}, {kjx5, kjy5, kjz5}, {kjx6, kjy6, kjz6}};

} // namespace

double levelof(int s, int i)
{
    if (s == 0) return i == 0 ? 0.001 : i == nlevel - 1 ? 0.999 : i * 0.0033333;
    const double w = s == 1 ? xxn : zzn;
    return i == 0 ? w * 0.001 : i == nlevel - 1 ? 0.999 * w : (i * 0.0033333) * w;
}

namespace {

// One family's ring in the level's plane, from its smallest angle on, counter-clockwise; angles
// as pseudoangle() gives them.
struct Half {
    double a[nring], b[nring], ang[nring];
};

void buildhalf(int f, int s, int i, const Ring& g, Half& out)
{
    const int c = slicedcomp[s], ca = firstcomp(s), cb = secondcomp(s);
    double(*const pc)[801] = family[f - 1][c];
    double(*const pa)[801] = family[f - 1][ca];
    double(*const pb)[801] = family[f - 1][cb];
    // The computed points lie up to 3e-5 off their level (the crossing rule is linear in the
    // step, the sum quadratic). Each moves along the straight line to the point of the same
    // start on the neighbouring level, into the level's plane.
    const int k = i < nlevel - 1 ? i + 1 : i - 1;
    static double a[nring], b[nring], t[nring];
    double area2 = 0;
    for (int j = 0; j < nring; j++) {
        const double f0 = (g.level - pc[i][j]) / (pc[k][j] - pc[i][j]);
        a[j] = pa[i][j] + f0 * (pa[k][j] - pa[i][j]);
        b[j] = pb[i][j] + f0 * (pb[k][j] - pb[i][j]);
        t[j] = pseudoangle(a[j] - g.ca, b[j] - g.cb);
    }
    for (int j = 0; j < nring; j++) {
        const int n = j + 1 < nring ? j + 1 : 0;
        area2 += (a[j] - g.ca) * (b[n] - g.cb) - (a[n] - g.ca) * (b[j] - g.cb);
    }
    const int first = static_cast<int>(std::min_element(t, t + nring) - t);
    const int dir = area2 > 0 ? 1 : nring - 1;
    for (int n = 0; n < nring; n++) {
        const int j = (first + dir * n) % nring;
        out.a[n] = a[j];
        out.b[n] = b[j];
        out.ang[n] = t[j];
    }
}

} // namespace

// Some 11 MB: on 2 MB boundaries, so that the kernel may back them with huge pages and the
// first filling takes a few page faults instead of some 2800 (tens of milliseconds).
alignas(2097152) Ring yring[nlevel];

void buildyrings()
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(static_cast<void*>(yring), sizeof yring, MADV_HUGEPAGE);
#endif
    for (int i = 0; i < nlevel; i++) buildring(0, i, yring[i]);
}

double ringarea2(const Ring& g)
{
    double s = 0;
    for (int k = 0; k < ringpoints; k++) {
        const int n = k + 1 < ringpoints ? k + 1 : 0;
        s += (g.a[k] - g.ca) * (g.b[n] - g.cb) - (g.a[n] - g.ca) * (g.b[k] - g.cb);
    }
    return s;
}

double comp(Point p, int c) { return c == 0 ? p.x : c == 1 ? p.y : p.z; }

void buildring(int s, int i, Ring& g)
{
    const int c = slicedcomp[s];
    g.level = levelof(s, i);
    g.ca = (g.level / comp(top, c)) * comp(top, firstcomp(s));
    g.cb = (g.level / comp(top, c)) * comp(top, secondcomp(s));
    static Half h[2];
    buildhalf(2 * s + 1, s, i, g, h[0]);
    buildhalf(2 * s + 2, s, i, g, h[1]);
    int p = 0, q = 0;
    for (int n = 0; n < ringpoints; n++) {
        const bool first = q == nring || (p < nring && h[0].ang[p] <= h[1].ang[q]);
        const Half& from = first ? h[0] : h[1];
        const int k = first ? p++ : q++;
        g.a[n] = from.a[k];
        g.b[n] = from.b[k];
        g.ang[n] = from.ang[k];
    }
    // Here and there a point lies a hair behind its predecessor in angle, off the convex curve
    // (where more than two transitions would reach farther, or by rounding). In angle order
    // the polygon is star-shaped around the axis, as the inside test and the stitching need.
    for (int n = 1; n < ringpoints; n++) {
        const double a = g.a[n], b = g.b[n], t = g.ang[n];
        int k = n;
        for (; k > 0 && g.ang[k - 1] > t; k--) {
            g.a[k] = g.a[k - 1];
            g.b[k] = g.b[k - 1];
            g.ang[k] = g.ang[k - 1];
        }
        g.a[k] = a;
        g.b[k] = b;
        g.ang[k] = t;
    }
    g.ang[ringpoints] = g.ang[0] + 4;
}

double ringradius(const Ring& g, double da, double db, double r)
{
    double t = pseudoangle(da, db);
    if (t < g.ang[0]) t += 4;
    const int k = static_cast<int>(std::upper_bound(g.ang + 1, g.ang + ringpoints, t) - g.ang) - 1;
    const int n = k + 1 < ringpoints ? k + 1 : 0;
    const double pa = g.a[k] - g.ca, pb = g.b[k] - g.cb;
    const double ea = g.a[n] - g.a[k], eb = g.b[n] - g.b[k];
    // Where the ray from the axis meets the edge from point k to point n.
    return (pa * eb - pb * ea) * r / (da * eb - db * ea);
}

} // namespace measure::detail
