#include <algorithm>
#include <cmath>

#include "measure/space/nodes.h"

namespace measure::detail {

namespace {

// Apart by less than this in every coordinate: 2.5e-7, and as much relative to coordinates above
// 1, where a float's spacing grows with the number.
bool close(const Place& p, const Place& q)
{
    for (int i = 0; i < 3; i++)
        if (!(std::fabs(p[i] - q[i]) < 2.5e-7 * std::max({1.0, std::fabs(p[i]), std::fabs(q[i])})))
            return false;
    return true;
}

} // namespace

void weld(NodeMesh& m)
{
    for (;;) {
        std::vector<std::pair<int, int>> short_edges;
        for (const auto& t : m.triangle)
            for (int k = 0; k < 3; k++) {
                const int a = t[k], b = t[(k + 1) % 3];
                if (a < b && close(m.at[a], m.at[b])) short_edges.push_back({a, b});
            }
        if (short_edges.empty()) return;

        // The triangles at each node.
        const std::size_t n = m.node.size();
        std::vector<int> first(n + 1, 0), at_node(3 * m.triangle.size());
        for (const auto& t : m.triangle)
            for (int v : t) first[v + 1]++;
        for (std::size_t v = 0; v < n; v++) first[v + 1] += first[v];
        std::vector<int> fill(first.begin(), first.end() - 1);
        for (std::size_t i = 0; i < m.triangle.size(); i++)
            for (int v : m.triangle[i]) at_node[fill[v]++] = static_cast<int>(i);
        auto neighbours = [&](int v) {
            std::vector<int> out;
            for (int j = first[v]; j < first[v + 1]; j++)
                for (int w : m.triangle[at_node[j]])
                    if (w != v) out.push_back(w);
            std::sort(out.begin(), out.end());
            out.erase(std::unique(out.begin(), out.end()), out.end());
            return out;
        };

        // An edge is collapsed only where the two triangles on it are all that its ends share,
        // so that the surface stays closed and its other triangles keep their corners; and only
        // one among neighbours in a round, so that each collapse sees the mesh as it is.
        std::vector<int> into(n);
        for (std::size_t v = 0; v < n; v++) into[v] = static_cast<int>(v);
        std::vector<unsigned char> locked(n), gone(m.triangle.size());
        int collapsed = 0;
        for (auto [a, b] : short_edges) {
            if (locked[a] || locked[b]) continue;
            const std::vector<int> na = neighbours(a), nb = neighbours(b);
            std::vector<int> shared;
            std::set_intersection(
                na.begin(), na.end(), nb.begin(), nb.end(), std::back_inserter(shared));
            std::vector<int> on_edge;
            for (int j = first[a]; j < first[a + 1]; j++) {
                const auto& t = m.triangle[at_node[j]];
                if (t[0] == b || t[1] == b || t[2] == b) on_edge.push_back(at_node[j]);
            }
            if (shared.size() != 2 || on_edge.size() != 2) continue;
            // The bottom of xyY stays at Y = 0: a node of t = 0 is the one kept.
            const bool keep_b = m.node[b].t == 0 && m.node[a].t != 0;
            into[keep_b ? a : b] = keep_b ? b : a;
            for (int i : on_edge) gone[i] = 1;
            locked[a] = locked[b] = 1;
            for (int w : na) locked[w] = 1;
            for (int w : nb) locked[w] = 1;
            collapsed++;
        }
        if (collapsed == 0) return;
        std::vector<std::array<int, 3>> kept;
        kept.reserve(m.triangle.size());
        for (std::size_t i = 0; i < m.triangle.size(); i++)
            if (!gone[i]) {
                const auto& t = m.triangle[i];
                kept.push_back({into[t[0]], into[t[1]], into[t[2]]});
            }
        m.triangle = std::move(kept);
    }
}

} // namespace measure::detail
