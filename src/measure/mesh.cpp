#include "color/colorspace.h"
#include "color/solids.h"
#include "measure/ymesh.h"

namespace measure {

using namespace detail;

namespace {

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

Mesh boxmesh(int model)
{
    Mesh m;
    const auto& a = box[model].m;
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
    const bool mirror = box[model].det < 0;
    for (const auto& f : face) {
        for (const auto& t : {std::array<int, 3>{f[0], f[1], f[2]}, {f[0], f[2], f[3]}})
            m.triangle.push_back(mirror ? std::array<int, 3>{t[0], t[2], t[1]} : t);
    }
    paint(m, model);
    return m;
}

Mesh optimalmesh(int model)
{
    Mesh m;
    m.vertex.reserve(ymeshvertices);
    for (int v = 0; v < ymeshvertices; v++) m.vertex.push_back(ymeshvertex(v));
    m.triangle.reserve(2 * ymeshvertices);
    forymesh([&](int a, int b, int c) { m.triangle.push_back({a, b, c}); });
    paint(m, model);
    return m;
}

} // namespace

Mesh mesh(int model)
{
    return solid(model).kind == SolidKind::optimal ? optimalmesh(model) : boxmesh(model);
}

} // namespace measure
