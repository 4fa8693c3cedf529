#include "measure/spacemesh.h"

#include "color/solids.h"
#include "measure/form.h"
#include "measure/space/nodes.h"

namespace measure {

using namespace detail;

Place detail::place(const SpaceMap& map, const Node& n)
{
    Place p;
    if (map.space() == Space::xyy) {
        // The chromaticity is d's whatever t is, and Y scales with t: so t = 0 has its place too.
        map.units(n.d, p.data());
        p[2] *= n.t;
    } else
        map.units({n.t * n.d.x, n.t * n.d.y, n.t * n.d.z}, p.data());
    return p;
}

NodeMesh detail::as_nodes(const Mesh& m, const SpaceMap& map)
{
    NodeMesh out;
    out.node.reserve(m.vertex.size());
    out.at.reserve(m.vertex.size());
    for (const Point& p : m.vertex) {
        out.node.push_back({p, 1});
        out.at.push_back(place(map, out.node.back()));
    }
    out.triangle = m.triangle;
    return out;
}

Mesh space_mesh(int model, Space space, double tolerance)
{
    Mesh xyz = mesh(model);
    if (space == Space::xyz) return xyz;
    const SpaceMap map(space);
    const std::string& name = solid(model).name;
    NodeMesh m = space == Space::xyy ? opened_at_black(xyz, map, name) : as_nodes(xyz, map);
    refine(m, map, tolerance);
    if (space == Space::xyy) close_bottom(m, name);
    weld(m);

    // The nodes the triangles use, in their order, painted at their XYZ, then placed.
    std::vector<int> index(m.node.size(), -1);
    Mesh out;
    for (auto& t : m.triangle)
        for (int& v : t) {
            if (index[v] < 0) {
                index[v] = static_cast<int>(out.vertex.size());
                const Node& n = m.node[v];
                out.vertex.push_back(
                    n.t == 0 ? Point{0, 0, 0} : Point{n.t * n.d.x, n.t * n.d.y, n.t * n.d.z});
            }
            v = index[v];
        }
    paint(out, model);
    std::vector<Place> at(out.vertex.size());
    for (std::size_t v = 0; v < m.node.size(); v++)
        if (index[v] >= 0) at[index[v]] = m.at[v];
    for (std::size_t v = 0; v < at.size(); v++) out.vertex[v] = {at[v][0], at[v][1], at[v][2]};

    // A space may turn XYZ's sense of rotation round: then every triangle is turned back.
    double six = 0;
    for (const auto& t : m.triangle) {
        const Place &a = at[t[0]], &b = at[t[1]], &c = at[t[2]];
        six += a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) +
            a[2] * (b[0] * c[1] - b[1] * c[0]);
    }
    if (six < 0)
        for (auto& t : m.triangle) std::swap(t[1], t[2]);
    out.triangle = std::move(m.triangle);
    return out;
}

} // namespace measure
