#include <cmath>

#include "measure/rings.h"

namespace measure {

using namespace detail;

namespace {

// Six times the signed volume of the tetrahedron from the origin to the triangle u, v, w.
double det(const double* u, const double* v, const double* w)
{
    return u[0] * (v[1] * w[2] - v[2] * w[1]) + u[1] * (v[2] * w[0] - v[0] * w[2]) +
        u[2] * (v[0] * w[1] - v[1] * w[0]);
}

} // namespace

// The surface between the lowest and the highest section is the strips of triangles between
// neighbouring sections; the divergence theorem gives the volume they enclose together with
// the two flat end polygons. Beyond those the solid ends in a vertex (black, the top) where
// the sliced component's colour-matching function is positive throughout, a cone; slicing by
// Z it ends in flat faces (z-bar is zero above 650 nm), a prism.
double slicing_volume(int s)
{
    static Ring g[2];
    const double tip = comp(top, slicedcomp[s]);
    buildring(s, 0, g[0]);
    const double a0 = ringarea2(g[0]) / 2, l0 = g[0].level;
    double six = 0;
    for (int i = 0; i + 1 < nlevel; i++) {
        const Ring& lo = g[i & 1];
        Ring& hi = g[(i + 1) & 1];
        buildring(s, i + 1, hi);
        // Components in the order (first, second, sliced): a right-handed frame.
        auto at = [&](int k, double* p) {
            const Ring& r = k < ringpoints ? lo : hi;
            const int j = k < ringpoints ? k : k - ringpoints;
            p[0] = r.a[j];
            p[1] = r.b[j];
            p[2] = r.level;
        };
        forstrip(lo, hi, [&](int u, int v, int w) {
            double pu[3], pv[3], pw[3];
            at(u, pu);
            at(v, pv);
            at(w, pw);
            six += det(pu, pv, pw);
        });
    }
    const Ring& last = g[(nlevel - 1) & 1];
    const double a1 = ringarea2(last) / 2, l1 = last.level;
    const double body = six / 6 + (l1 * a1 - l0 * a0) / 3;
    const double ends = s == 2 ? a0 * l0 + a1 * (tip - l1) : (a0 * l0 + a1 * (tip - l1)) / 3;
    return body + ends;
}

double volume(int model)
{
    if (model == 5) {
        static double v = 0;
        if (v == 0) v = slicing_volume(0);
        return v;
    }
    return std::fabs(box[model].det);
}

} // namespace measure
