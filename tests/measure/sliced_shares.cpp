#include "color/matrix3.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "measure/form.h"
#include "measure/sections/slices.h"
#include "sliced_shares.h"

namespace sliced {

using namespace measure::detail;

namespace {

// A convex polygon in the plane of a Y section, in the slice's components (Z, X).
struct Polygon {
    int n = 0;
    double a[slicepoints + 8], b[slicepoints + 8];
};

// Keeps the part where ka * a + kb * b + k0 >= 0 (Sutherland-Hodgman, one half-plane).
void clip(const Polygon& in, double ka, double kb, double k0, Polygon& out)
{
    out.n = 0;
    for (int k = 0; k < in.n; k++) {
        const int n = k + 1 < in.n ? k + 1 : 0;
        const double s = ka * in.a[k] + kb * in.b[k] + k0;
        const double t = ka * in.a[n] + kb * in.b[n] + k0;
        if (s >= 0) {
            out.a[out.n] = in.a[k];
            out.b[out.n++] = in.b[k];
        }
        if ((s >= 0) != (t >= 0)) {
            const double u = s / (s - t);
            out.a[out.n] = in.a[k] + u * (in.a[n] - in.a[k]);
            out.b[out.n++] = in.b[k] + u * (in.b[n] - in.b[k]);
        }
    }
}

double area(const Polygon& g)
{
    double s = 0;
    for (int k = 0; k < g.n; k++) {
        const int n = k + 1 < g.n ? k + 1 : 0;
        s += g.a[k] * g.b[n] - g.a[n] * g.b[k];
    }
    return s / 2;
}

// Area of section i of the optimal solid inside the parallelepiped whose inverse matrix is
// inv (rows R, G, B of XYZ), or the whole section when inv is null.
double sectionarea(int i, const double (*inv)[3])
{
    static Polygon g[2];
    const Slice& r = yslice[i];
    g[0].n = slicepoints;
    std::copy(r.a, r.a + slicepoints, g[0].a);
    std::copy(r.b, r.b + slicepoints, g[0].b);
    int cur = 0;
    if (inv) {
        for (int row = 0; row < 3 && g[cur].n > 0; row++) {
            // v = R, G or B as a function of (Z, X) in the plane Y = level.
            const double ka = inv[row][2], kb = inv[row][0], k0 = inv[row][1] * r.level;
            clip(g[cur], ka, kb, k0, g[1 - cur]); // v >= 0
            cur = 1 - cur;
            clip(g[cur], -ka, -kb, 1 - k0, g[1 - cur]); // v <= 1
            cur = 1 - cur;
        }
    }
    return area(g[cur]);
}

// Section areas integrated over Y as the volume is (see volume.cpp).
double integrate(const double (*inv)[3])
{
    static double a[nlevel];
    for (int i = 0; i < nlevel; i++) a[i] = sectionarea(i, inv);
    return integrateareas(0, a);
}

} // namespace

double intersection_volume(const double (&m)[3][3])
{
    Matrix3 inv{};
    invert(matrix3(m), inv);
    return integrate(inv.m);
}

} // namespace sliced
