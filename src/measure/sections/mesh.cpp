#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "color/colorspace.h"
#include "color/solids.h"
#include "measure/form.h"
#include "measure/sections/ymesh.h"

namespace measure::detail {

void paint(Mesh& m, int model)
{
    loadmatrices(solid(model).matrices);
    m.colour.reserve(m.vertex.size());
    for (const Point& p : m.vertex) {
        int r, g, b;
        rgb(p.x, p.y, p.z, r, g, b);
        m.colour.push_back({static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(b)});
    }
}

Mesh boxmesh(const Box& b, int model)
{
    Mesh m;
    const auto& a = b.m.m;
    // Vertex r + 2 g + 4 b is the corner (r, g, b) of the cube.
    for (int v = 0; v < 8; v++) {
        const double c[3] = {double(v & 1), double(v >> 1 & 1), double(v >> 2 & 1)};
        double o[3];
        for (int r = 0; r < 3; r++) o[r] = (a[r][0] * c[0] + a[r][1] * c[1]) + a[r][2] * c[2];
        m.vertex.push_back({o[0], o[1], o[2]});
    }
    // Each face as two triangles, counter-clockwise seen from outside the cube.
    static const int face[6][4] = {
        {0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    // A matrix of negative determinant mirrors the cube and with it every triangle.
    const bool mirror = b.det < 0;
    for (const auto& f : face) {
        for (const auto& t : {std::array<int, 3>{f[0], f[1], f[2]}, {f[0], f[2], f[3]}})
            m.triangle.push_back(mirror ? std::array<int, 3>{t[0], t[2], t[1]} : t);
    }
    paint(m, model);
    return m;
}

namespace {

// Neighbouring points of a section closer than this in every coordinate are merged: the two
// families put some points within 1e-8 of each other, which a file's floats (spaced 1.2e-7 below
// 2) or seven decimals would make one position, and the triangles between them of zero area.
// Points this far apart in some coordinate stay apart after either rounding.
constexpr double weld = 2.5e-7;

bool close(Point p, Point q)
{
    return std::fabs(p.x - q.x) < weld && std::fabs(p.y - q.y) < weld &&
        std::fabs(p.z - q.z) < weld;
}

// Each vertex of the stitched sections, or the earlier vertex of its section it is merged into.
// Merging a point into its kept predecessor collapses the edge between them: the two triangles on
// it vanish and the surface stays closed and oriented, since the strips' triangles join the two
// only through those.
std::vector<int> welds()
{
    std::vector<int> into(ymeshvertices);
    for (int v = 0; v < ymeshvertices; v++) into[v] = v;
    std::vector<int> kept;
    for (int i = 0; i < nlevel; i++) {
        const int first = 2 + i * slicepoints;
        kept.assign(1, first);
        for (int v = first + 1; v < first + slicepoints; v++) {
            if (close(ymeshvertex(v), ymeshvertex(kept.back())))
                into[v] = kept.back();
            else
                kept.push_back(v);
        }
        // The section is a closed curve: its last points may close up on its first.
        while (kept.size() > 1 && close(ymeshvertex(kept.back()), ymeshvertex(first))) {
            for (int v = kept.back(); v < first + slicepoints; v++)
                if (into[v] == kept.back()) into[v] = first;
            kept.pop_back();
        }
    }
    return into;
}

} // namespace

Mesh optimalmesh(int model)
{
    const std::vector<int> into = welds();
    std::vector<int> index(ymeshvertices, -1);
    Mesh m;
    m.vertex.reserve(ymeshvertices);
    for (int v = 0; v < ymeshvertices; v++) {
        if (into[v] != v) continue;
        index[v] = static_cast<int>(m.vertex.size());
        m.vertex.push_back(ymeshvertex(v));
    }
    m.triangle.reserve(2 * m.vertex.size());
    forymesh([&](int a, int b, int c) {
        a = into[a];
        b = into[b];
        c = into[c];
        if (a != b && b != c && c != a) m.triangle.push_back({index[a], index[b], index[c]});
    });
    paint(m, model);
    return m;
}

// A sampled surface's own triangles. Samples closer than the weld in every coordinate (where a
// table squeezes its colours together) are merged into the first of them, and the triangles that
// this leaves without area dropped, as the optimal solid's are.
Mesh sampledmesh(const SampledSurface& s, int model)
{
    const int n = static_cast<int>(s.vertex.size());
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::sort(
        order.begin(), order.end(), [&](int a, int b) { return s.vertex[a].x < s.vertex[b].x; });
    std::vector<int> into(static_cast<std::size_t>(n));
    std::iota(into.begin(), into.end(), 0);
    auto point = [&](int v) { return Point{s.vertex[v].x, s.vertex[v].y, s.vertex[v].z}; };
    auto root = [&](int v) {
        while (into[v] != v) v = into[v];
        return v;
    };
    for (int i = 0; i < n; i++) {
        const int a = order[i];
        for (int j = i + 1; j < n && s.vertex[order[j]].x - s.vertex[a].x < weld; j++) {
            const int b = order[j];
            if (!close(point(a), point(b))) continue;
            const int ra = root(a), rb = root(b);
            into[std::max(ra, rb)] = std::min(ra, rb);
        }
    }
    Mesh m;
    std::vector<int> index(static_cast<std::size_t>(n), -1);
    for (int v = 0; v < n; v++) {
        into[v] = root(v);
        if (into[v] != v) continue;
        index[v] = static_cast<int>(m.vertex.size());
        m.vertex.push_back(point(v));
    }
    for (const auto& t : s.triangle) {
        const int a = into[t[0]], b = into[t[1]], c = into[t[2]];
        if (a != b && b != c && c != a) m.triangle.push_back({index[a], index[b], index[c]});
    }
    paint(m, model);
    return m;
}

} // namespace measure::detail
