#include <cmath>

#include "measure/sections/slices.h"

namespace measure {

using namespace detail;

// The section areas integrated over the sliced component. From level 1 to level 299 the
// levels are equally spaced: Simpson's rule. The two shorter end steps: the trapezoid rule.
// Beyond the lowest and the highest level the solid ends in a vertex (black, the topvertex()) where
// the sliced component's colour-matching function is positive throughout: a cone. Slicing by
// Z it ends in flat faces (z-bar is zero above 650 nm): the area is extrapolated linearly from
// the two outermost levels to the face, and the trapezoid rule taken to it.
double detail::integrateareas(int s, const double* a)
{
    auto lev = [&](int i) { return slices[s][i].level; };
    const int e = nlevel - 1;
    const double tip = comp(topvertex(), slicedcomp[s]);
    auto end = [&](double area, double next, double gap, double step) {
        if (s != 2) return area * gap / 3;
        const double face = area - (next - area) * gap / step;
        return (face + area) / 2 * gap;
    };
    double v = end(a[0], a[1], lev(0), lev(1) - lev(0)) + (a[0] + a[1]) / 2 * (lev(1) - lev(0));
    static_assert((nlevel - 3) % 2 == 0);
    for (int i = 1; i + 2 < nlevel; i += 2)
        v += (lev(i + 2) - lev(i)) / 6 * (a[i] + 4 * a[i + 1] + a[i + 2]);
    v += (a[e - 1] + a[e]) / 2 * (lev(e) - lev(e - 1));
    return v + end(a[e], a[e - 1], tip - lev(e), lev(e) - lev(e - 1));
}

double slicing_volume(int s)
{
    static double a[nlevel];
    for (int i = 0; i < nlevel; i++) a[i] = slicearea2(slices[s][i]) / 2;
    return integrateareas(s, a);
}

} // namespace measure
