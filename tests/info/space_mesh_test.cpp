// The meshes of mesh --space: closed and facing outward, apart as files round them, coloured as
// the viewer colours their points, and enclosing the solid's volume in the space: CIELAB's exact
// figure; in xyY and CAM16-UCS that of the mesh refined eight times finer, and for the RGB solids
// the space's volume element integrated over the cube.
#include "measured_solids.h"

#include "color/colorspace.h"
#include "color/solids.h"
#include "color/view_space.h"
#include "measure/chromaticity.h"
#include "measure/geometry/gauss.h"
#include "measure/labtable.h"
#include "measure/spacemesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using measure::Mesh;
using measure::Point;

Point sub(Point a, Point b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point cross(Point a, Point b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(Point a, Point b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

double volume(const Mesh& m)
{
    double six = 0;
    for (const auto& t : m.triangle)
        six += dot(m.vertex[t[0]], cross(m.vertex[t[1]], m.vertex[t[2]]));
    return six / 6;
}

int model_of(const std::string& key)
{
    if (key == "ink") return measured::ink();
    if (key == "sq") return measured::squared();
    return find_solid(key);
}

// Each mesh is made once: the optimal solid's take seconds.
const Mesh& space_mesh(int model, Space space, double fineness = 1)
{
    static std::map<std::tuple<int, Space, double>, Mesh> made;
    const auto key = std::make_tuple(model, space, fineness);
    auto found = made.find(key);
    if (found == made.end()) {
        const auto start = std::chrono::steady_clock::now();
        Mesh m = measure::space_mesh(model, space, measure::space_mesh_tolerance / fineness);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::cout << solid(model).key << " in " << space_word(space) << ", tolerance / " << fineness
                  << ": " << m.vertex.size() << " vertices, " << m.triangle.size() << " triangles, "
                  << took.count() << " s\n";
        found = made.emplace(key, std::move(m)).first;
    }
    return found->second;
}

using Case = std::tuple<std::string, Space>;
class SpaceMeshes : public ::testing::TestWithParam<Case> {
protected:
    int model() const { return model_of(std::get<0>(GetParam())); }
    Space space() const { return std::get<1>(GetParam()); }
    const Mesh& mesh() const { return space_mesh(model(), space()); }
};

// Every directed edge once, and its reverse once: each edge in exactly two triangles that run
// along it in opposite directions. With a positive volume, the surface faces outward.
TEST_P(SpaceMeshes, EveryEdgeInTwoTrianglesOfOppositeDirection)
{
    const Mesh& m = mesh();
    const auto nv = static_cast<std::uint64_t>(m.vertex.size());
    std::vector<std::uint64_t> forward, reverse;
    std::vector<bool> used(m.vertex.size());
    for (const auto& t : m.triangle)
        for (int k = 0; k < 3; k++) {
            const std::uint64_t a = t[k], b = t[(k + 1) % 3];
            ASSERT_LT(a, nv);
            ASSERT_NE(a, b);
            forward.push_back(a * nv + b);
            reverse.push_back(b * nv + a);
            used[a] = true;
        }
    std::sort(forward.begin(), forward.end());
    std::sort(reverse.begin(), reverse.end());
    EXPECT_EQ(std::adjacent_find(forward.begin(), forward.end()), forward.end());
    EXPECT_EQ(forward, reverse);
    EXPECT_EQ(std::count(used.begin(), used.end(), false), 0);
    EXPECT_GT(volume(m), 0);
}

// As a file holds them, floats (binary PLY) or decimals to 1e-7 (text PLY, OBJ): no two vertices
// at one position, no triangle without area.
TEST_P(SpaceMeshes, VerticesStayApartAndTrianglesKeepAreaAsFilesRoundThem)
{
    const Mesh& m = mesh();
    using Rounded = std::array<double, 3>;
    const auto as_float = [](Point p) -> Rounded { return {float(p.x), float(p.y), float(p.z)}; };
    const auto as_decimals = [](Point p) -> Rounded {
        return {
            std::round(p.x * 1e7) / 1e7, std::round(p.y * 1e7) / 1e7, std::round(p.z * 1e7) / 1e7};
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

// CIELAB against the table's exact volume. xyY and CAM16-UCS against the same solid refined eight
// times finer, which refining four times finer changes by less than 1e-4: a mesh's shortfall
// shrinks with its tolerance.
TEST_P(SpaceMeshes, EnclosesTheSolidsVolumeWithinTwoPerMille)
{
    const double v = volume(mesh());
    if (space() == Space::lab) {
        const double exact = measure::lab_volume(model()).lab;
        std::cout << solid(model()).key << " in lab: volume " << v << ", exact " << exact
                  << ", relative " << v / exact - 1 << "\n";
        EXPECT_NEAR(v / exact, 1, 2e-3);
        return;
    }
    const double finer = volume(space_mesh(model(), space(), 4)),
                 reference = volume(space_mesh(model(), space(), 8));
    std::cout << solid(model()).key << " in " << space_word(space()) << ": volume " << v
              << ", refined 4 and 8 times " << finer << " " << reference << ", relative "
              << v / reference - 1 << " and " << finer / reference - 1 << "\n";
    EXPECT_NEAR(finer / reference, 1, 1e-4);
    EXPECT_NEAR(v / reference, 1, 2e-3);
}

std::string case_name(const ::testing::TestParamInfo<Case>& info)
{
    std::string key = std::get<0>(info.param);
    std::replace(key.begin(), key.end(), '-', '_');
    return key + "_" + space_word(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Solids, SpaceMeshes,
    ::testing::Combine(::testing::Values("srgb", "rec2020", "optimal", "ink", "sq"),
        ::testing::Values(Space::xyy, Space::lab, Space::cam16ucs)),
    case_name);

// Each vertex carried back to XYZ (CIELAB and xyY have the inverse) has the viewer's colour of
// that point, to the level that the round trip may tip over.
TEST(SpaceMesh, VertexColoursAreTheViewersColoursOfTheirPoints)
{
    for (const char* key : {"srgb", "rec2020", "optimal", "ink", "sq"})
        for (Space space : {Space::xyy, Space::lab}) {
            SCOPED_TRACE(std::string(key) + " in " + space_word(space));
            const int model = model_of(key);
            const Mesh& m = space_mesh(model, space);
            ASSERT_EQ(m.colour.size(), m.vertex.size());
            const SpaceMap map(space);
            loadmatrices(solid(model).matrices);
            for (std::size_t v = 0; v < m.vertex.size(); v += 13) {
                const Point& p = m.vertex[v];
                const double units[3] = {p.x, p.y, p.z};
                Xyz xyz;
                ASSERT_TRUE(map.xyz_of_units(units, xyz));
                int rgb[3];
                ::rgb(xyz.x, xyz.y, xyz.z, rgb[0], rgb[1], rgb[2]);
                for (int k = 0; k < 3; k++) ASSERT_NEAR(m.colour[v][k], rgb[k], 1) << v;
            }
        }
}

// The volume of an RGB solid in a space from the space's volume element: the determinant of its
// Jacobian (central differences) integrated over the cube as three pyramids from black to the
// faces r = 1, g = 1 and b = 1, the distance from black as u^3 so that the space's powers near
// black come out smooth in u. Signed: a space that folds the solid counts the fold as the mesh
// does.
double volume_by_element(const double (&m)[3][3], const SpaceMap& map)
{
    constexpr int q = 24;
    double node[q], weight[q];
    measure::gauss_legendre(q, node, weight);
    auto units = [&](const double c[3], double out[3]) {
        const Xyz p = {m[0][0] * c[0] + m[0][1] * c[1] + m[0][2] * c[2],
            m[1][0] * c[0] + m[1][1] * c[1] + m[1][2] * c[2],
            m[2][0] * c[0] + m[2][1] * c[1] + m[2][2] * c[2]};
        map.units(p, out);
    };
    // Determinant of the Jacobian with respect to RGB, which carries det m.
    auto element = [&](const double c[3]) {
        double j[3][3];
        const double h = 1e-6 * std::max({c[0], c[1], c[2]});
        for (int k = 0; k < 3; k++) {
            double lo[3] = {c[0], c[1], c[2]}, hi[3] = {c[0], c[1], c[2]}, a[3], b[3];
            lo[k] -= h;
            hi[k] += h;
            units(lo, a);
            units(hi, b);
            for (int r = 0; r < 3; r++) j[r][k] = (b[r] - a[r]) / (2 * h);
        }
        return j[0][0] * (j[1][1] * j[2][2] - j[1][2] * j[2][1]) -
            j[0][1] * (j[1][0] * j[2][2] - j[1][2] * j[2][0]) +
            j[0][2] * (j[1][0] * j[2][1] - j[1][1] * j[2][0]);
    };
    double sum = 0;
    for (int face = 0; face < 3; face++)
        for (int i = 0; i < q; i++)
            for (int k = 0; k < q; k++)
                for (int l = 0; l < q; l++) {
                    const double u = node[l], s = u * u * u;
                    double w[3];
                    w[face] = 1;
                    w[(face + 1) % 3] = node[i];
                    w[(face + 2) % 3] = node[k];
                    const double c[3] = {s * w[0], s * w[1], s * w[2]};
                    // s^2 ds = 3 u^8 du
                    sum += weight[i] * weight[k] * weight[l] * 3 * std::pow(u, 8) * element(c);
                }
    return sum;
}

// The independent figure for the RGB solids: the mesh within two per mille, and the refined mesh
// that the other solids are measured against within 1e-4.
TEST(SpaceMesh, RgbSolidsEncloseTheVolumeOfTheSpacesVolumeElement)
{
    for (const char* key : {"srgb", "rec2020"}) {
        const int model = find_solid(key);
        const Matrix3 to_xyz = solid(model).matrices.to_xyz();
        double m[3][3];
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++) m[r][c] = to_xyz.m[r][c];
        for (Space space : {Space::xyy, Space::lab, Space::cam16ucs}) {
            SCOPED_TRACE(std::string(key) + " in " + space_word(space));
            const double element = std::fabs(volume_by_element(m, SpaceMap(space)));
            const double v = volume(space_mesh(model, space)),
                         refined = volume(space_mesh(model, space, 8));
            std::cout << key << " in " << space_word(space) << ": volume " << v
                      << ", refined 8 times " << refined << ", by the volume element " << element
                      << ", relative " << v / element - 1 << " and " << refined / element - 1
                      << "\n";
            EXPECT_NEAR(v / element, 1, 2e-3);
            EXPECT_NEAR(refined / element, 1, 1e-4);
        }
    }
}

// xyY closes a solid that holds black with a flat face at Y = 0 over the chromaticities the
// colours near black approach: an RGB solid's triangle of primaries, and the optimal solid's
// region as its darkest computed colours span it, just inside the convex hull of the spectrum.
TEST(SpaceMesh, XyyClosesBlackWithTheChromaticitiesAroundIt)
{
    for (const char* key : {"srgb", "rec2020", "optimal"}) {
        const int model = find_solid(key);
        const Mesh& m = space_mesh(model, Space::xyy);
        double bottom = 0;
        for (const auto& t : m.triangle) {
            const Point &a = m.vertex[t[0]], &b = m.vertex[t[1]], &c = m.vertex[t[2]];
            if (a.z != 0 || b.z != 0 || c.z != 0) continue;
            bottom -= cross(sub(b, a), sub(c, a)).z / 2; // facing down
        }
        const double region = measure::area(measure::solid_region(model, measure::Diagram::xy));
        std::cout << key << ": bottom " << bottom << ", region in xy " << region << "\n";
        if (std::string(key) == "optimal") {
            EXPECT_LE(bottom, region);
            EXPECT_GT(bottom, 0.99 * region);
        } else
            EXPECT_NEAR(bottom, region, 1e-9 * region) << key;
    }
    // A solid whose darkest colour is not black has no such face.
    for (const Point& p : space_mesh(measured::ink(), Space::xyy).vertex) ASSERT_GT(p.z, 0);
}

} // namespace
