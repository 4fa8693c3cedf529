/*
 * Gives black a place in a mesh bound for xyY. Opening replaces each black corner by nodes of t =
 * 0, one per edge leaving it, so a hole at Y = 0 remains; closing finds the rims of such holes and
 * fills them with fans. Edges may be split in between, since the midpoint of two t = 0 nodes has t
 * = 0 too and closing gathers the rim afresh.
 */
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "measure/space/nodes.h"

namespace measure::detail {

namespace {

double sum(const Point& p) { return p.x + p.y + p.z; }

} // namespace

NodeMesh opened_at_black(const Mesh& m, const SpaceMap& map, const std::string& name)
{
    const std::size_t n = m.vertex.size();
    std::vector<bool> black(n);
    for (std::size_t v = 0; v < n; v++) {
        const Point& p = m.vertex[v];
        if (sum(p) > 1e-12) continue;
        // A sum near zero counts as black only if each coordinate is near zero: (0.1, -0.1, 0)
        // throws. Written negated, the test throws on NaN too.
        if (!(std::fabs(p.x) <= 1e-12 && std::fabs(p.y) <= 1e-12 && std::fabs(p.z) <= 1e-12))
            throw std::domain_error(
                name + " holds colours of X + Y + Z <= 0, which have no place in xyY");
        black[v] = true;
    }
    NodeMesh out;
    out.node.reserve(n);
    // Nodes keep the vertices' numbers, so triangles away from black are copied as they are.
    for (const Point& p : m.vertex) out.node.push_back({p, 1});
    // One node of t = 0 per edge from black, shared by the two triangles along it.
    std::unordered_map<std::uint64_t, int> along;
    auto limit = [&](int b, int p) {
        const std::uint64_t key =
            static_cast<std::uint64_t>(b) << 32 | static_cast<std::uint32_t>(p);
        const auto [at, made] = along.emplace(key, static_cast<int>(out.node.size()));
        if (made) out.node.push_back({m.vertex[p], 0});
        return at->second;
    };
    for (const auto& t : m.triangle) {
        int k = 0;
        while (k < 3 && !black[t[k]]) k++;
        if (k == 3) {
            out.triangle.push_back(t);
            continue;
        }
        // Turned cyclically to put black first, which keeps the triangle's sense of rotation.
        const int b = t[k], p = t[(k + 1) % 3], q = t[(k + 2) % 3];
        if (black[p] || black[q])
            throw std::domain_error(name + " has black at two neighbouring vertices");
        const int bp = limit(b, p), bq = limit(b, q);
        out.triangle.push_back({bp, p, q});
        out.triangle.push_back({bp, q, bq});
    }
    out.at.reserve(out.node.size());
    for (const Node& v : out.node)
        out.at.push_back(sum(v.d) > 1e-12 ? place(map, v) : Place{0, 0, 0});
    return out;
}

void close_bottom(NodeMesh& m, const std::string& name)
{
    // Each edge at t = 0 belongs to one triangle so far: its loop runs the other way round.
    std::unordered_map<int, int> next;
    for (const auto& t : m.triangle)
        for (int k = 0; k < 3; k++) {
            const int a = t[k], b = t[(k + 1) % 3];
            if (m.node[a].t == 0 && m.node[b].t == 0) next.emplace(b, a);
        }
    while (!next.empty()) {
        std::vector<int> loop;
        const int first = next.begin()->first;
        int v = first;
        // Each step is erased as it is taken, so the walk stops on coming back to first.
        for (auto step = next.find(v); step != next.end(); step = next.find(v)) {
            loop.push_back(v);
            v = step->second;
            next.erase(step);
        }
        if (v != first) throw std::logic_error(name + ": the mesh is open at black");
        // The centroid of the loop's area in x and y.
        double area = 0, cx = 0, cy = 0;
        for (std::size_t i = 0; i < loop.size(); i++) {
            const Place& p = m.at[loop[i]];
            const Place& q = m.at[loop[(i + 1) % loop.size()]];
            const double w = p[0] * q[1] - q[0] * p[1];
            area += w;
            cx += (p[0] + q[0]) * w;
            cy += (p[1] + q[1]) * w;
        }
        if (area == 0) throw std::domain_error(name + ": its colours near black lie on one line");
        // area is twice the signed area: the unit square at the origin sums to area 2 and cx 3, so
        // cx becomes 3 / 6 = 0.5.
        cx /= 3 * area;
        cy /= 3 * area;
        const int centre = static_cast<int>(m.node.size());
        // An XYZ of the centroid's chromaticity, scaled to Y = 1: (0.25, 0.5) gives (0.5, 1, 0.5).
        m.node.push_back({{cx / cy, 1, (1 - cx - cy) / cy}, 0});
        m.at.push_back({cx, cy, 0});
        for (std::size_t i = 0; i < loop.size(); i++) {
            const int a = loop[i], b = loop[(i + 1) % loop.size()];
            const Place &p = m.at[a], &q = m.at[b];
            // The fan covers the face once only if every triangle turns as the loop does.
            const double turn = (p[0] - cx) * (q[1] - cy) - (q[0] - cx) * (p[1] - cy);
            // The product with area accepts loops of either sense; a flat triangle fails.
            if (!(turn * area > 0))
                throw std::domain_error(name +
                    ": the chromaticities of its colours near black bound no star-shaped "
                    "region");
            m.triangle.push_back({centre, a, b});
        }
    }
}

} // namespace measure::detail
