#include <algorithm>
#include <cmath>

#include "measure/sections/surfaces.h"

namespace measure::detail {

namespace {

int cellof(double v, double lo, double size, int n)
{
    return std::clamp(static_cast<int>((v - lo) / size), 0, n - 1);
}

// Which side of the shadow of edge (a, b) on the Y-Z plane the point (y, z) lies on, as if it
// were moved by (e, e^2) for a vanishing e: never on the edge, and the same answer, reversed,
// for the edge's two triangles, which work it out with the lower vertex first. So a ray passes
// through exactly one of two triangles that share an edge, or through both of a fold, which
// cancel.
int side(const SampledSurface& s, int ia, int ib, double y, double z)
{
    if (ia > ib) return -side(s, ib, ia, y, z);
    const Xyz &a = s.vertex[ia], &b = s.vertex[ib];
    const double d = (b.y - a.y) * (z - a.z) - (b.z - a.z) * (y - a.y);
    if (d != 0) return d > 0 ? 1 : -1;
    if (b.z != a.z) return b.z > a.z ? -1 : 1;
    return b.y > a.y ? 1 : b.y < a.y ? -1 : 0;
}

} // namespace

RayGrid filegrid(const SampledSurface& s)
{
    RayGrid g;
    for (int c = 0; c < 3; c++) {
        g.lo[c] = HUGE_VAL;
        g.hi[c] = -HUGE_VAL;
    }
    for (const Xyz& p : s.vertex) {
        const double v[3] = {p.x, p.y, p.z};
        for (int c = 0; c < 3; c++) {
            g.lo[c] = std::min(g.lo[c], v[c]);
            g.hi[c] = std::max(g.hi[c], v[c]);
        }
    }
    // About two triangles' shadows per cell where the surface lies, front and back.
    const int n = std::clamp(static_cast<int>(std::sqrt(s.triangle.size() / 2.0)), 4, 512);
    g.ny = g.nz = n;
    g.ycell = std::max(g.hi[1] - g.lo[1], 1e-300) / n;
    g.zcell = std::max(g.hi[2] - g.lo[2], 1e-300) / n;
    g.first.assign(static_cast<std::size_t>(n * n + 1), 0);
    // Counted, then filed: each triangle in every cell its shadow's bounding box touches.
    for (int pass = 0; pass < 2; pass++) {
        if (pass == 1) {
            for (std::size_t c = 1; c < g.first.size(); c++) g.first[c] += g.first[c - 1];
            g.items.resize(static_cast<std::size_t>(g.first.back()));
        }
        for (int t = 0; t < static_cast<int>(s.triangle.size()); t++) {
            double ylo = HUGE_VAL, yhi = -HUGE_VAL, zlo = HUGE_VAL, zhi = -HUGE_VAL;
            for (int v : s.triangle[t]) {
                ylo = std::min(ylo, s.vertex[v].y);
                yhi = std::max(yhi, s.vertex[v].y);
                zlo = std::min(zlo, s.vertex[v].z);
                zhi = std::max(zhi, s.vertex[v].z);
            }
            const int y0 = cellof(ylo, g.lo[1], g.ycell, n), y1 = cellof(yhi, g.lo[1], g.ycell, n);
            const int z0 = cellof(zlo, g.lo[2], g.zcell, n), z1 = cellof(zhi, g.lo[2], g.zcell, n);
            for (int y = y0; y <= y1; y++)
                for (int z = z0; z <= z1; z++) {
                    const std::size_t c = static_cast<std::size_t>(y * n + z);
                    if (pass == 0)
                        g.first[c + 1]++;
                    else
                        g.items[static_cast<std::size_t>(--g.first[c + 1])] = t;
                }
        }
    }
    // Each cell's count was counted down to its start, one place on.
    std::rotate(g.first.begin(), g.first.begin() + 1, g.first.end());
    g.first.back() = static_cast<int>(g.items.size());
    return g;
}

bool insidesurface(const SampledSurface& s, const RayGrid& g, Point p)
{
    const double v[3] = {p.x, p.y, p.z};
    for (int c = 0; c < 3; c++)
        if (!(v[c] >= g.lo[c] && v[c] <= g.hi[c])) return false;
    const std::size_t cell = static_cast<std::size_t>(
        cellof(p.y, g.lo[1], g.ycell, g.ny) * g.nz + cellof(p.z, g.lo[2], g.zcell, g.nz));
    int winding = 0;
    for (int k = g.first[cell]; k < g.first[cell + 1]; k++) {
        const auto& t = s.triangle[static_cast<std::size_t>(g.items[static_cast<std::size_t>(k)])];
        const int ab = side(s, t[0], t[1], p.y, p.z);
        if (ab == 0 || side(s, t[1], t[2], p.y, p.z) != ab || side(s, t[2], t[0], p.y, p.z) != ab)
            continue;
        // The ray meets the triangle's plane: X there from the shadow's barycentric weights.
        const Xyz &a = s.vertex[t[0]], &b = s.vertex[t[1]], &c = s.vertex[t[2]];
        auto twice = [&](const Xyz& u, const Xyz& w) {
            return (w.y - u.y) * (p.z - u.z) - (w.z - u.z) * (p.y - u.y);
        };
        const double wa = twice(b, c), wb = twice(c, a), wc = twice(a, b);
        const double sum = wa + wb + wc;
        const double x = sum != 0 ? (wa * a.x + wb * b.x + wc * c.x) / sum : (a.x + b.x + c.x) / 3;
        // Ahead of p: a triangle whose shadow turns counter-clockwise faces +X, where the ray
        // leaves the solid.
        if (x > p.x) winding += ab;
    }
    return winding > 0;
}

} // namespace measure::detail
