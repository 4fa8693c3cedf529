#include <algorithm>
#include <cmath>

#include "color/refwhite.h"
#include "color/spectra.h"
#include "measure/sections/slices.h"

namespace measure {

using namespace detail;

// Inside the solid as slicing s samples it. Between two levels, the centre and the radius in a
// fixed direction are interpolated linearly: each point so reached is a mean of two points of
// the sections, so inside the exact solid, which is convex. Beyond the outermost levels the
// solid narrows to its vertex (black, the topvertex()) as a cone does; slicing by Z it ends in flat
// faces instead, which the other two slicings cover.
bool detail::insidesliced(int s, Point p)
{
    const int c = slicedcomp[s];
    const double v = comp(p, c), tip = comp(topvertex(), c);
    if (!(v >= 0 && v <= tip)) return false;
    const Slice* const g = slices[s];
    const double pa = comp(p, firstcomp(s)), pb = comp(p, secondcomp(s));
    const int e = nlevel - 1;
    // The section's centre at v and the two slices to take the radius from, with weights.
    int lo, hi;
    double wlo, whi, ca, cb;
    if (v <= g[0].level) {
        if (s == 2) return false;
        const double t = v / g[0].level;
        lo = hi = 0;
        wlo = t;
        whi = 0;
        ca = t * g[0].ca;
        cb = t * g[0].cb;
    } else if (v >= g[e].level) {
        if (s == 2) return false;
        const double t = (tip - v) / (tip - g[e].level);
        lo = hi = e;
        wlo = t;
        whi = 0;
        const double ta = comp(topvertex(), firstcomp(s)), tb = comp(topvertex(), secondcomp(s));
        ca = ta + t * (g[e].ca - ta);
        cb = tb + t * (g[e].cb - tb);
    } else {
        int i = std::clamp(static_cast<int>(v / g[1].level), 0, e - 1);
        while (i > 0 && g[i].level > v) i--;
        while (i < e - 1 && g[i + 1].level < v) i++;
        const double t = (v - g[i].level) / (g[i + 1].level - g[i].level);
        lo = i;
        hi = i + 1;
        wlo = 1 - t;
        whi = t;
        ca = g[i].ca + t * (g[i + 1].ca - g[i].ca);
        cb = g[i].cb + t * (g[i + 1].cb - g[i].cb);
    }
    const double da = pa - ca, db = pb - cb;
    const double r = std::sqrt(da * da + db * db);
    if (!(r > 0)) return r == 0;
    double big = wlo * sliceradius(g[lo], da, db, r);
    if (whi > 0) big += whi * sliceradius(g[hi], da, db, r);
    return r <= big;
}

namespace {

// A polyhedron around the exact solid: for 26 directions u, the plane u . p = h(u) with h the
// support function of the 0.5 nm data's zonotope, which holds the exact solid. A point beyond
// one of them is outside for certain, at the cost of a few products.
double outer[26][4];

} // namespace

void detail::buildouter()
{
    int n = 0;
    for (int i = -1; i <= 1; i++) {
        for (int j = -1; j <= 1; j++) {
            for (int k = -1; k <= 1; k++) {
                if (i == 0 && j == 0 && k == 0) continue;
                double hu = 0;
                for (int m = 0; m < nmax10; m++) {
                    const double v = i * xxbar[m] + j * yybar[m] + k * zzbar[m];
                    if (v > 0) hu += v * dd65[m];
                }
                // The same scale as the solid's points, and a margin for rounding.
                hu = (h * (hu * 0.01)) / yy0;
                outer[n][0] = i;
                outer[n][1] = j;
                outer[n][2] = k;
                outer[n][3] = hu * (1 + 1e-12) + 1e-15;
                n++;
            }
        }
    }
}

// Each slicing's sampled solid lies inside the exact one; where the surface runs nearly along a
// slicing's planes (the violet and blue shelf that Y barely climbs, the red one for X), its
// levels pass far apart on the surface and that slicing falls short, while another one cuts
// the surface steeply. The union of the three is inside the exact solid and closest to it.
bool detail::insideoptimal(Point p)
{
    for (const auto& o : outer)
        if (!(o[0] * p.x + o[1] * p.y + o[2] * p.z <= o[3])) return false;
    return insidesliced(0, p) || insidesliced(1, p) || insidesliced(2, p);
}
} // namespace measure
