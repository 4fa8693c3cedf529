/*
 * Works on polygons as ordered lists of corners, the last joined to the first. Clipping and area
 * take the order as given, while hull_in_plane() establishes it from loose points by projecting
 * them onto two axes in the plane.
 */
#include "measure/geometry/polygon.h"

#include <algorithm>

namespace measure {

// out must not overlap in, since corners are still read after earlier results are written.
int clip(const Vec3* in, int n, Vec3 normal, double offset, double slack, Vec3* out)
{
    int m = 0;
    for (int k = 0; k < n; k++) {
        const Vec3 p = in[k], q = in[k + 1 < n ? k + 1 : 0];
        const double s = dot(normal, p) - offset - slack, t = dot(normal, q) - offset - slack;
        if (s <= 0) out[m++] = p;
        // The ends lie on different sides, so s - t is not 0. With s = -1 and t = 3 the crossing
        // is a quarter of the way from p to q.
        if ((s <= 0) != (t <= 0)) out[m++] = p + (s / (s - t)) * (q - p);
    }
    return m;
}

Vec3 area_vector(const Vec3* p, int n)
{
    Vec3 a = {0, 0, 0};
    // A fan of triangles from p[0]; fewer than three points give the zero vector.
    for (int k = 1; k + 1 < n; k++) a = a + cross(p[k] - p[0], p[k + 1] - p[0]);
    return 0.5 * a;
}

std::vector<Vec3> hull_in_plane(const std::vector<Vec3>& points, Vec3 n)
{
    if (points.size() < 3) return {};
    // In-plane axes u, v with u x v along n.
    const Vec3 a = std::fabs(n.x) < std::fabs(n.y)
        ? (std::fabs(n.x) < std::fabs(n.z) ? Vec3{1, 0, 0} : Vec3{0, 0, 1})
        : (std::fabs(n.y) < std::fabs(n.z) ? Vec3{0, 1, 0} : Vec3{0, 0, 1});
    // a is the axis along n's smallest component, which keeps it well away from parallel to n,
    // where the cross product would vanish.
    const Vec3 u = cross(a, n), v = cross(n, u);
    struct P {
        double u, v;
        int k;
    };
    std::vector<P> q(points.size());
    for (size_t k = 0; k < points.size(); k++)
        q[k] = {dot(u, points[k]), dot(v, points[k]), static_cast<int>(k)};
    std::sort(q.begin(), q.end(),
        [](const P& a, const P& b) { return a.u < b.u || (a.u == b.u && a.v < b.v); });
    auto turn = [](const P& o, const P& a, const P& b) {
        return (a.u - o.u) * (b.v - o.v) - (a.v - o.v) * (b.u - o.u);
    };
    // Andrew's monotone chain: lower hull left to right, then upper hull right to left.
    std::vector<P> h(2 * q.size());
    size_t m = 0;
    for (size_t k = 0; k < q.size(); k++) {
        while (m >= 2 && turn(h[m - 2], h[m - 1], q[k]) <= 0) m--;
        h[m++] = q[k];
    }
    // low protects the finished lower chain from being popped while the upper one is built.
    for (size_t k = q.size() - 1, low = m + 1; k-- > 0;) {
        while (m >= low && turn(h[m - 2], h[m - 1], q[k]) <= 0) m--;
        h[m++] = q[k];
    }
    std::vector<Vec3> out;
    // The first corner is repeated at the end, so a triangle has m = 4; points all on one line
    // leave less and give an empty result.
    if (m < 4) return out;
    out.reserve(m - 1);
    // The index k leads back to the input points, so the corners returned carry no rounding from
    // the projection.
    for (size_t k = 0; k + 1 < m; k++) out.push_back(points[h[k].k]);
    return out;
}

} // namespace measure
