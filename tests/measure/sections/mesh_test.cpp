// Meshes: closed, facing outward, enclosing the solid's volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "color/colorspace.h"
#include "color/solids.h"
#include "measure/measure.h"

namespace {

using measure::Mesh;
using measure::Point;

class Meshes : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { measure::prepare(); }
};

Point sub(Point a, Point b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point cross(Point a, Point b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(Point a, Point b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Every directed edge once, and its reverse once: each edge in exactly two triangles that
// run along it in opposite directions, so the surface is closed and consistently oriented.
TEST_P(Meshes, EveryEdgeInTwoTrianglesOfOppositeDirection)
{
    const Mesh m = measure::mesh(GetParam());
    const auto nv = static_cast<std::uint64_t>(m.vertex.size());
    std::vector<std::uint64_t> fwd, rev;
    for (const auto& t : m.triangle) {
        for (int k = 0; k < 3; k++) {
            const std::uint64_t a = t[k], b = t[(k + 1) % 3];
            ASSERT_LT(a, nv);
            ASSERT_NE(a, b);
            fwd.push_back(a * nv + b);
            rev.push_back(b * nv + a);
        }
    }
    std::sort(fwd.begin(), fwd.end());
    std::sort(rev.begin(), rev.end());
    EXPECT_EQ(std::adjacent_find(fwd.begin(), fwd.end()), fwd.end());
    EXPECT_EQ(fwd, rev);
    // Every vertex is used.
    std::vector<bool> used(m.vertex.size());
    for (const auto& t : m.triangle)
        for (int v : t) used[v] = true;
    EXPECT_EQ(std::count(used.begin(), used.end(), false), 0);
}

// Outward: the signed volume is the solid's volume, and every triangle of noticeable size
// faces away from the solid's centre (the solids are convex; the sampled surface only to
// within its sampling, so a sliver may stand edge-on to the centre, but none faces it).
TEST_P(Meshes, FacesOutwardAndEnclosesTheVolume)
{
    const int model = GetParam();
    const Mesh m = measure::mesh(model);
    Point c = {0, 0, 0};
    for (const Point& p : m.vertex) c = {c.x + p.x, c.y + p.y, c.z + p.z};
    const double n = static_cast<double>(m.vertex.size());
    c = {c.x / n, c.y / n, c.z / n};
    double six = 0;
    int inward = 0;
    for (const auto& t : m.triangle) {
        const Point a = m.vertex[t[0]], b = m.vertex[t[1]], d = m.vertex[t[2]];
        const Point nrm = cross(sub(b, a), sub(d, a));
        six += dot(a, cross(b, d));
        const double len = std::sqrt(dot(nrm, nrm) * dot(sub(a, c), sub(a, c)));
        if (len > 1e-12 && dot(nrm, sub(a, c)) < -0.01 * len) inward++;
    }
    EXPECT_EQ(inward, 0);
    // The optimal solid's mesh is inscribed in its sections, whose areas give the volume.
    EXPECT_NEAR(six / 6 / measure::volume(model), 1, model == 5 ? measure::volume_bound : 1e-12);
}

// What a file holds: floats (binary PLY) or decimals to 1e-7 (text PLY, OBJ). Rounded either way,
// no two vertices share a position and no triangle has zero area; a mesh client would otherwise
// weld the vertices and read the flat triangles as lines.
TEST_P(Meshes, VerticesStayApartAndTrianglesKeepAreaAsFilesRoundThem)
{
    const Mesh m = measure::mesh(GetParam());
    using Rounded = std::array<double, 3>;
    const auto as_float = [](Point p) -> Rounded { return {float(p.x), float(p.y), float(p.z)}; };
    // Integers of 1e-7: the cross product below is exact in doubles up to coordinates of 2.
    const auto as_decimals = [](Point p) -> Rounded {
        return {std::round(p.x * 1e7), std::round(p.y * 1e7), std::round(p.z * 1e7)};
    };
    for (const auto& round : {+as_float, +as_decimals}) {
        std::vector<Rounded> v;
        for (const Point& p : m.vertex) v.push_back(round(p));
        std::vector<Rounded> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted.end() - std::unique(sorted.begin(), sorted.end()), 0) << "repeated";
        int flat = 0;
        for (const auto& t : m.triangle) {
            const Rounded &a = v[t[0]], &b = v[t[1]], &c = v[t[2]];
            const Point n = cross(
                {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, {c[0] - a[0], c[1] - a[1], c[2] - a[2]});
            if (n.x == 0 && n.y == 0 && n.z == 0) flat++;
        }
        EXPECT_EQ(flat, 0);
    }
}

// The display colour of each vertex is the viewer's colour of that point.
TEST_P(Meshes, VertexColoursAreTheViewersColours)
{
    const int model = GetParam();
    const Mesh m = measure::mesh(model);
    ASSERT_EQ(m.colour.size(), m.vertex.size());
    loadmatrices(solid(model).matrices);
    for (std::size_t v = 0; v < m.vertex.size(); v += 97) {
        int r, g, b;
        rgb(m.vertex[v].x, m.vertex[v].y, m.vertex[v].z, r, g, b);
        EXPECT_EQ(m.colour[v][0], r);
        EXPECT_EQ(m.colour[v][1], g);
        EXPECT_EQ(m.colour[v][2], b);
    }
}

INSTANTIATE_TEST_SUITE_P(Solids, Meshes, ::testing::Values(1, 2, 3, 4, 5));

TEST(Mesh, RgbSolidIsTheCubesImage)
{
    measure::prepare();
    const Mesh m = measure::mesh(4);
    ASSERT_EQ(m.vertex.size(), 8u);
    EXPECT_EQ(m.triangle.size(), 12u);
    // The corner at full red is the red primary, the one at full intensity the white.
    const Point red = measure::corner(4, measure::red);
    EXPECT_EQ(m.vertex[1].x, red.x);
    EXPECT_EQ(m.vertex[1].z, red.z);
    EXPECT_NEAR(m.vertex[7].y, 1, 1e-6);
}

} // namespace
