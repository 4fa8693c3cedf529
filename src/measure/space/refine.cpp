#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "measure/geometry/parallel.h"
#include "measure/space/nodes.h"

namespace measure::detail {

namespace {

Place minus(const Place& a, const Place& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot(const Place& a, const Place& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double length(const Place& a) { return std::sqrt(dot(a, a)); }
Place cross(const Place& a, const Place& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Node mean(const Node& a, const Node& b)
{
    return {{(a.d.x + b.d.x) / 2, (a.d.y + b.d.y) / 2, (a.d.z + b.d.z) / 2}, (a.t + b.t) / 2};
}

Node mean(const Node& a, const Node& b, const Node& c)
{
    return {{(a.d.x + b.d.x + c.d.x) / 3, (a.d.y + b.d.y + c.d.y) / 3, (a.d.z + b.d.z + c.d.z) / 3},
        (a.t + b.t + c.t) / 3};
}

std::uint64_t edge_key(int a, int b)
{
    const auto lo = static_cast<std::uint64_t>(std::min(a, b));
    const auto hi = static_cast<std::uint64_t>(std::max(a, b));
    return lo << 32 | hi;
}

struct Limits {
    double deviation, longest, shortest;
};

// Which edges of triangle tri to split, as bits 1 << k for the edge from corner k to k + 1: all
// that are long enough once an edge's midpoint or the triangle's centre lies too far from the
// triangle's plane, so that triangles shrink in every direction (splitting only the edges that
// bend would cut ever thinner slivers along a crease of the surface without getting closer to
// it).
unsigned edges_to_split(const NodeMesh& m, const SpaceMap& map, const Limits& l, int tri)
{
    const auto& t = m.triangle[static_cast<std::size_t>(tri)];
    unsigned splittable = 0;
    bool too_long = false;
    for (int k = 0; k < 3; k++) {
        const double len = length(minus(m.at[t[k]], m.at[t[(k + 1) % 3]]));
        if (len <= l.shortest) continue;
        splittable |= 1u << k;
        too_long = too_long || len > l.longest;
    }
    if (splittable == 0 || too_long) return splittable;
    const Place& a = m.at[t[0]];
    const Place n = cross(minus(m.at[t[1]], a), minus(m.at[t[2]], a));
    const double area2 = length(n);
    if (!(area2 > 0)) return splittable; // no plane to measure from
    auto off = [&](const Node& p) {
        return std::fabs(dot(minus(place(map, p), a), n)) > l.deviation * area2;
    };
    for (int k = 0; k < 3; k++)
        if (off(mean(m.node[t[k]], m.node[t[(k + 1) % 3]]))) return splittable;
    return off(mean(m.node[t[0]], m.node[t[1]], m.node[t[2]])) ? splittable : 0;
}

// Triangle t with the midpoints of its split edges (mid[k] on the edge from corner k, -1 if
// unsplit) as triangles in its own turning order.
void subdivide(const NodeMesh& m, const std::array<int, 3>& t, const int mid[3],
    std::vector<std::array<int, 3>>& out)
{
    out.clear();
    const int count = (mid[0] >= 0) + (mid[1] >= 0) + (mid[2] >= 0);
    if (count == 3) {
        out.push_back({mid[0], mid[1], mid[2]});
        out.push_back({t[0], mid[0], mid[2]});
        out.push_back({mid[0], t[1], mid[1]});
        out.push_back({mid[2], mid[1], t[2]});
        return;
    }
    if (count == 1) {
        const int k = mid[0] >= 0 ? 0 : mid[1] >= 0 ? 1 : 2;
        const int a = t[k], b = t[(k + 1) % 3], c = t[(k + 2) % 3], ab = mid[k];
        out.push_back({a, ab, c});
        out.push_back({ab, b, c});
        return;
    }
    // Two: turned so that the edge from c back to a is the whole one. The corner at b is cut off,
    // and the rest split along its shorter diagonal.
    const int k = mid[2] < 0 ? 0 : mid[0] < 0 ? 1 : 2;
    const int a = t[k], b = t[(k + 1) % 3], c = t[(k + 2) % 3];
    const int ab = mid[k], bc = mid[(k + 1) % 3];
    out.push_back({ab, b, bc});
    if (length(minus(m.at[a], m.at[bc])) <= length(minus(m.at[ab], m.at[c]))) {
        out.push_back({a, ab, bc});
        out.push_back({a, bc, c});
    } else {
        out.push_back({a, ab, c});
        out.push_back({ab, bc, c});
    }
}

} // namespace

void refine(NodeMesh& m, const SpaceMap& map, double tolerance)
{
    // The size of what the triangles span: xyY leaves black's node unused.
    Place lo = m.at[m.triangle[0][0]], hi = lo;
    for (const auto& t : m.triangle)
        for (int v : t)
            for (int i = 0; i < 3; i++) {
                lo[i] = std::min(lo[i], m.at[v][i]);
                hi[i] = std::max(hi[i], m.at[v][i]);
            }
    const double size = length(minus(hi, lo));
    const Limits limits{tolerance * size, size / 8, 1e-6 * size};

    // The triangles at each node, so that a pass visits only the triangles along the edges it
    // splits: along a crease of the surface splitting runs on for hundreds of passes, a few
    // triangles each. A triangle split keeps its index for its first part, so the lists hold
    // triangles that no longer have the node; they are passed over.
    std::vector<std::vector<int>> around(m.node.size());
    for (std::size_t i = 0; i < m.triangle.size(); i++)
        for (int v : m.triangle[i]) around[v].push_back(static_cast<int>(i));
    auto has = [&](int tri, int v) {
        const auto& t = m.triangle[static_cast<std::size_t>(tri)];
        return t[0] == v || t[1] == v || t[2] == v;
    };

    std::vector<int> fresh(m.triangle.size()); // to be checked
    for (std::size_t i = 0; i < fresh.size(); i++) fresh[i] = static_cast<int>(i);
    std::unordered_map<std::uint64_t, int> midpoint; // of each edge split in this pass
    std::vector<int> along;                          // the triangles on those edges
    std::vector<unsigned char> listed(m.triangle.size());
    std::vector<std::array<int, 3>> parts;
    while (!fresh.empty()) {
        std::vector<unsigned char> split(fresh.size());
        constexpr std::size_t chunk = 4096;
        parallel_for(static_cast<int>((fresh.size() + chunk - 1) / chunk), [&](int c) {
            const std::size_t end =
                std::min(fresh.size(), (static_cast<std::size_t>(c) + 1) * chunk);
            for (std::size_t i = static_cast<std::size_t>(c) * chunk; i < end; i++)
                split[i] = static_cast<unsigned char>(edges_to_split(m, map, limits, fresh[i]));
        });

        midpoint.clear();
        along.clear();
        for (std::size_t i = 0; i < fresh.size(); i++) {
            const auto t = m.triangle[static_cast<std::size_t>(fresh[i])];
            for (int k = 0; k < 3; k++) {
                if (!(split[i] >> k & 1)) continue;
                const int p = t[k], q = t[(k + 1) % 3];
                if (!midpoint.emplace(edge_key(p, q), static_cast<int>(m.node.size())).second)
                    continue;
                m.node.push_back(mean(m.node[p], m.node[q]));
                m.at.push_back(place(map, m.node.back()));
                around.emplace_back();
                for (int tri : around[p])
                    if (!listed[tri] && has(tri, p) && has(tri, q)) {
                        listed[tri] = 1;
                        along.push_back(tri);
                    }
            }
        }

        fresh.clear();
        for (int tri : along) {
            listed[tri] = 0;
            const auto t = m.triangle[static_cast<std::size_t>(tri)];
            int mid[3];
            for (int k = 0; k < 3; k++) {
                const auto found = midpoint.find(edge_key(t[k], t[(k + 1) % 3]));
                mid[k] = found == midpoint.end() ? -1 : found->second;
            }
            subdivide(m, t, mid, parts);
            for (std::size_t j = 0; j < parts.size(); j++) {
                const int at = j == 0 ? tri : static_cast<int>(m.triangle.size());
                if (j == 0)
                    m.triangle[static_cast<std::size_t>(tri)] = parts[0];
                else {
                    m.triangle.push_back(parts[j]);
                    listed.push_back(0);
                }
                for (int v : parts[j]) around[v].push_back(at);
                fresh.push_back(at);
            }
        }
    }
}

} // namespace measure::detail
