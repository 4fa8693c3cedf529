#include "measure/lab/lightness.h"

#include <algorithm>
#include <cmath>

#include "color/lab.h"
#include "measure/geometry/gauss.h"
#include "measure/lab/labsolid.h"
#include "measure/lab/labsurface.h"

namespace measure::detail {

namespace {

} // namespace

double lightness(double y) { return 116 * lab_f(y) - 16; }

std::vector<LightnessNode> lightness_nodes(
    double lo, double hi, const std::vector<double>& breaks, int panels, int end_panels, int points)
{
    std::vector<LightnessNode> nodes;
    if (!(hi > lo)) return nodes;
    std::vector<double> gn(static_cast<std::size_t>(points)), gw(gn);
    gauss_legendre(points, gn.data(), gw.data());
    const int first = static_cast<int>(std::floor(lo / 10)),
              last = std::max(first + 1, static_cast<int>(std::ceil(hi / 10)));
    for (int k = first; k < last; k++) {
        const int slice = k - first;
        const double bottom = std::max(lo, 10.0 * k), top = std::min(hi, 10.0 * k + 10);
        std::vector<double> cut = {bottom, top};
        for (double b : breaks)
            if (b > bottom + 1e-9 && b < top - 1e-9) cut.push_back(b);
        std::sort(cut.begin(), cut.end());
        cut.erase(std::unique(cut.begin(), cut.end()), cut.end());
        const int each = 10.0 * k < lo + 10 || 10.0 * k + 10 > hi - 10 ? end_panels : panels;
        for (size_t c = 0; c + 1 < cut.size(); c++) {
            const double width = (cut[c + 1] - cut[c]) / each;
            for (int p = 0; p < each; p++)
                for (int r = 0; r < points; r++)
                    nodes.push_back({slice, cut[c] + width * (p + gn[r]), width * gw[r]});
        }
    }
    return nodes;
}

std::vector<double> lightness_breaks(const LabSolid& solid)
{
    std::vector<double> breaks = {8};
    const Zonotope& z = solid.shape();
    if (!solid.small()) return breaks;
    const int n = z.size();
    for (int mask = 0; mask < (1 << n); mask++) {
        Vec3 v = z.origin();
        for (int k = 0; k < n; k++)
            if (mask & (1 << k)) v = v + z.generators()[k];
        breaks.push_back(116 * lab_f(v.y) - 16);
    }
    // Where a facet's plane meets the neutral axis (x = y = z), the neutral point crosses the
    // section's edge: S can jump there.
    std::vector<Zonotope::Facet> belt;
    for (int i = 0; i < n; i++) {
        z.belt(i, belt);
        for (const auto& f : belt) {
            const Vec3 a = z.area_vector(f);
            const double across = a.x + a.y + a.z;
            if (across != 0) breaks.push_back(116 * lab_f(dot(a, f.base) / across) - 16);
        }
    }
    return breaks;
}

std::vector<double> lightness_breaks(const LabSurface& surface)
{
    std::vector<double> breaks = {8, lightness(surface.low()), lightness(surface.high())};
    for (double l : surface.corner_lightness()) breaks.push_back(l);
    // Where the neutral axis (x = y = z) meets a triangle's plane at a lightness the triangle
    // spans, the neutral point crosses the section's boundary or passes close beside it, along
    // it: S jumps there, or turns sharply for the hues that graze the triangle.
    const std::vector<Vec3>& v = surface.vertex();
    std::vector<double> axis;
    for (const auto& t : surface.triangle()) {
        const Vec3 a = v[t[0]], b = v[t[1]], c = v[t[2]];
        const Vec3 n = cross(b - a, c - a);
        const double across = n.x + n.y + n.z;
        if (across == 0) continue;
        const double s = dot(n, a) / across;
        if (s > std::min({a.y, b.y, c.y}) && s < std::max({a.y, b.y, c.y}))
            axis.push_back(lightness(s));
    }
    // Where many come close together (a crumpled part of the surface about the axis), only
    // the ends of the cluster: the panels between them are narrow.
    std::sort(axis.begin(), axis.end());
    for (std::size_t k = 0; k < axis.size(); k++)
        if (k == 0 || k + 1 == axis.size() || axis[k] - axis[k - 1] > 1 ||
            axis[k + 1] - axis[k] > 1)
            breaks.push_back(axis[k]);
    return breaks;
}

} // namespace measure::detail
