#include "measure/sections/slices.h"

#include <algorithm>
#include <cmath>

#include "color/refwhite.h"
#include "solid/bandwalk.h"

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

// One family's slice in the level's plane, from its smallest angle on, counter-clockwise; angles
// as pseudoangle() gives them.
struct Half {
    double a[familypoints], b[familypoints], ang[familypoints];
};

// The computed points lie up to 3e-5 off their level (the crossing rule is linear in the step,
// the sum quadratic). Each moves into the level's plane along the straight line to the point of
// the same start on the neighbouring level beyond the plane (black below the lowest level, the
// top vertex above the highest): a mean of two points of the solid, so inside it. (Towards a
// neighbour on the near side it would move outward, off the far end of a chord that may span a
// whole red stretch where Z does not grow.)
void flatten(int f, int s, int i, double level, Half& out)
{
    const int c = slicedcomp[s], ca = firstcomp(s), cb = secondcomp(s);
    double(*const p[3])[801] = {family[f - 1][0], family[f - 1][1], family[f - 1][2]};
    for (int j = 0; j < familypoints; j++) {
        const double v = p[c][i][j];
        const int k = v > level ? i - 1 : i + 1;
        double n[3];
        if (k < 0 || k >= nlevel) {
            const Point e = k < 0 ? Point{0, 0, 0} : topvertex();
            n[0] = e.x;
            n[1] = e.y;
            n[2] = e.z;
        } else {
            for (int q = 0; q < 3; q++) n[q] = p[q][k][j];
        }
        const double f0 = (level - v) / (n[c] - v);
        out.a[j] = p[ca][i][j] + f0 * (n[ca] - p[ca][i][j]);
        out.b[j] = p[cb][i][j] + f0 * (n[cb] - p[cb][i][j]);
    }
}

// Puts the half counter-clockwise around the slice's centre, from its smallest angle on.
void orient(const Slice& g, Half& h)
{
    static double a[familypoints], b[familypoints], t[familypoints];
    double area2 = 0;
    for (int j = 0; j < familypoints; j++) {
        const int n = j + 1 < familypoints ? j + 1 : 0;
        area2 += (h.a[j] - g.ca) * (h.b[n] - g.cb) - (h.a[n] - g.ca) * (h.b[j] - g.cb);
        a[j] = h.a[j];
        b[j] = h.b[j];
        t[j] = pseudoangle(a[j] - g.ca, b[j] - g.cb);
    }
    const int first = static_cast<int>(std::min_element(t, t + familypoints) - t);
    const int dir = area2 > 0 ? 1 : familypoints - 1;
    for (int n = 0; n < familypoints; n++) {
        const int j = (first + dir * n) % familypoints;
        h.a[n] = a[j];
        h.b[n] = b[j];
        h.ang[n] = t[j];
    }
}

} // namespace

// Some 35 MB: on 2 MB boundaries, so that the kernel may back them with huge pages and the
// first filling takes a few dozen page faults instead of some 8500 (tens of milliseconds).
alignas(2097152) Slice slices[3][nlevel];

namespace {

Point top;

} // namespace

Point topvertex() { return top; }

void buildslices()
{
    // A level no band reaches: the walk stores the whole circle's totals.
    const double never = 1e300;
    double t[3];
    double* const out[3] = {&t[0], &t[1], &t[2]};
    bandwalk(1, 0, &never, 1, out, 1, nullptr);
    top = {t[0], t[1], t[2]};
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(static_cast<void*>(slices), sizeof slices, MADV_HUGEPAGE);
#endif
    for (int s = 0; s < 3; s++)
        for (int i = 0; i < nlevel; i++) buildslice(s, i, slices[s][i]);
}

double slicearea2(const Slice& g)
{
    double s = 0;
    for (int k = 0; k < slicepoints; k++) {
        const int n = k + 1 < slicepoints ? k + 1 : 0;
        s += (g.a[k] - g.ca) * (g.b[n] - g.cb) - (g.a[n] - g.ca) * (g.b[k] - g.cb);
    }
    return s;
}

double comp(Point p, int c) { return c == 0 ? p.x : c == 1 ? p.y : p.z; }

void buildslice(int s, int i, Slice& g)
{
    g.level = levelof(s, i);
    static Half h[2];
    flatten(2 * s + 1, s, i, g.level, h[0]);
    flatten(2 * s + 2, s, i, g.level, h[1]);
    // The centre: on the grey axis, the line from black to the top vertex; slicing by Z the
    // mean of the points instead, since its lowest sections are nearly the flat face, with
    // black and the axis beside it at a corner. Either lies inside the convex section.
    if (s == 2) {
        double sa = 0, sb = 0;
        for (const Half& x : h) {
            for (int j = 0; j < familypoints; j++) {
                sa += x.a[j];
                sb += x.b[j];
            }
        }
        g.ca = sa / slicepoints;
        g.cb = sb / slicepoints;
    } else {
        const double tip = comp(topvertex(), slicedcomp[s]);
        g.ca = (g.level / tip) * comp(topvertex(), firstcomp(s));
        g.cb = (g.level / tip) * comp(topvertex(), secondcomp(s));
    }
    orient(g, h[0]);
    orient(g, h[1]);
    int p = 0, q = 0;
    for (int n = 0; n < slicepoints; n++) {
        const bool first = q == familypoints || (p < familypoints && h[0].ang[p] <= h[1].ang[q]);
        const Half& from = first ? h[0] : h[1];
        const int k = first ? p++ : q++;
        g.a[n] = from.a[k];
        g.b[n] = from.b[k];
        g.ang[n] = from.ang[k];
    }
    // Here and there a point lies a hair behind its predecessor in angle, off the convex curve
    // (where more than two transitions would reach farther, or by rounding). In angle order
    // the polygon is star-shaped around the axis, as the inside test and the stitching need.
    for (int n = 1; n < slicepoints; n++) {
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
    g.ang[slicepoints] = g.ang[0] + 4;
}

double sliceradius(const Slice& g, double da, double db, double r)
{
    double t = pseudoangle(da, db);
    if (t < g.ang[0]) t += 4;
    const int k = static_cast<int>(std::upper_bound(g.ang + 1, g.ang + slicepoints, t) - g.ang) - 1;
    const int n = k + 1 < slicepoints ? k + 1 : 0;
    const double pa = g.a[k] - g.ca, pb = g.b[k] - g.cb;
    const double ea = g.a[n] - g.a[k], eb = g.b[n] - g.b[k];
    // Where the ray from the axis meets the edge from point k to point n.
    return (pa * eb - pb * ea) * r / (da * eb - db * ea);
}

} // namespace measure::detail
