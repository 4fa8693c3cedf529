#include <algorithm>
#include <cmath>

#include "measure/rings.h"

namespace measure {

using namespace detail;

namespace {

// Between two levels the section's radius in a fixed direction is interpolated linearly in Y.
// The grey axis is a straight line through two points of the solid, so the points of the
// solid in one half-plane bounded by it form a convex set: the radius is concave in Y, the
// interpolation lies inside the surface, and below the lowest and above the highest level the
// solid narrows to its vertex as a cone does.
bool insideoptimal(Point p)
{
    if (!(p.y >= 0 && p.y <= top.y)) return false;
    const double cx = (p.y / top.y) * top.x, cz = (p.y / top.y) * top.z;
    const double dx = p.x - cx, dz = p.z - cz;
    const double r = std::sqrt(dx * dx + dz * dz);
    auto radius = [&](int i) { return ringradius(yring[i], dz, dx, r); };
    if (!(r > 0)) return r == 0;
    double big;
    if (p.y <= yring[0].level) {
        big = radius(0) * (p.y / yring[0].level);
    } else if (p.y >= yring[nlevel - 1].level) {
        big = radius(nlevel - 1) * ((top.y - p.y) / (top.y - yring[nlevel - 1].level));
    } else {
        int i = std::clamp(static_cast<int>(p.y / 0.0033333), 0, nlevel - 2);
        while (i > 0 && yring[i].level > p.y) i--;
        while (i < nlevel - 2 && yring[i + 1].level < p.y) i++;
        const double t = (p.y - yring[i].level) / (yring[i + 1].level - yring[i].level);
        big = (1 - t) * radius(i) + t * radius(i + 1);
    }
    return r <= big;
}

} // namespace

bool inside(int model, Point p) { return model == 5 ? insideoptimal(p) : insidebox(model, p); }

} // namespace measure
