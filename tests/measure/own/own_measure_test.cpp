// The measurements of the user's own solids: sampled surfaces of flat and curved tables against
// the matrices and closed forms they follow. Its own binary: the table of solids grows here.
#include <gtest/gtest.h>

#include "color/colorsetup.h"
#include "color/colorspace.h"
#include "color/refwhite.h"
#include "color/solids.h"
#include "measure/gamutrings.h"
#include "measure/labtable.h"
#include "measure/measure.h"
#include "own/pcs_frame.h"
#include "own/sampled.h"
#include "own_table.h"
#include "sliced_surface_shares.h"
#include "test_profiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>
#include <vector>

namespace {

using measure::Point;

double det3(const double m[3][3])
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
        m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
        m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

void rows(const Matrices& m, double out[3][3])
{
    const double r[3][3] = {{m.xr, m.xg, m.xb}, {m.yr, m.yg, m.yb}, {m.zr, m.zg, m.zb}};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) out[i][j] = r[i][j];
}

// The cube under m sampled exactly on a grid of 64, turned outward.
int add_flat(const char* key, const double m[3][3])
{
    own::Surface s = own::cube_surface(64);
    for (Xyz& p : s.vertex)
        p = {(m[0][0] * p.x + m[0][1] * p.y) + m[0][2] * p.z,
            (m[1][0] * p.x + m[1][1] * p.y) + m[1][2] * p.z,
            (m[2][0] * p.x + m[2][1] * p.y) + m[2][2] * p.z};
    if (own::signed_volume(s) < 0) own::flip(s);
    Solid solid;
    solid.key = key;
    solid.name = solid.legend = key;
    solid.kind = SolidKind::sampled;
    solid.matrices = ::solid(first_of_kind(SolidKind::optimal)).matrices;
    solid.origin = SolidOrigin::profile;
    solid.surface = std::make_shared<const SampledSurface>(own::sampled_surface(s, 64));
    return add_solid(solid);
}

// An RGB solid of matrix m (rows X, Y, Z), with its inverse.
int add_rgb(const char* key, const double (&m)[3][3])
{
    const double d = det3(m);
    double inv[3][3];
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) {
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            inv[r][c] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / d;
        }
    Solid solid;
    solid.key = key;
    solid.name = solid.legend = key;
    solid.kind = SolidKind::rgb;
    solid.matrices = {m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1],
        m[2][2], inv[0][0], inv[0][1], inv[0][2], inv[1][0], inv[1][1], inv[1][2], inv[2][0],
        inv[2][1], inv[2][2]};
    solid.origin = SolidOrigin::primaries;
    return add_solid(solid);
}

// Built in: P3-D65. Its sampled surface, and another with red and green swapped (the same solid,
// mirrored by the matrix); the squared table (curved faces), and the Lab table (a printer's
// profile, bent near black).
int p3 = 2, flat, mirrored, squared, lab, linear, linear_matrix;
double p3m[3][3];
double to_frame[3][3]; // the profiles' connection space into the viewer's frame

class OwnSolids : public ::testing::Environment {
public:
    void SetUp() override
    {
        colorsetup();
        rows(solid(p3).matrices, p3m);
        flat = add_flat("flat", p3m);
        double swapped[3][3];
        for (int r = 0; r < 3; r++) {
            swapped[r][0] = p3m[r][1];
            swapped[r][1] = p3m[r][0];
            swapped[r][2] = p3m[r][2];
        }
        mirrored = add_flat("mirrored", swapped);
        const std::string dir = GAMUT_TEST_BINARY_DIR;
        const double white[3] = {xxn, 1, zzn};
        const Matrix3 a = own::pcs_to_frame({white[0], white[1], white[2]});
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++) to_frame[r][c] = a.m[r][c];
        using own::OwnOption;
        using namespace testprofiles;
        owntable::add_solids({{OwnOption::profile,
                                  "sq=" +
                                      owntable::write_profile(
                                          dir, "own_squared.icc", table_squared(table_matrix))},
            {OwnOption::profile, "lab=" + owntable::write_profile(dir, "own_lab.icc", table_lab())},
            {OwnOption::profile,
                "lin=" +
                    owntable::write_profile(dir, "own_linear.icc", table_linear(table_matrix))}});
        // Presses of closed form (press_test.cpp), as the options bring them in.
        Press cmyk_press, cmy_press, turning;
        cmyk_press.detected = 300;
        cmy_press.inks = 3;
        turning.black_turn = 0.625;
        const std::string press =
            owntable::write_profile(dir, "own_press.icc", press_profile(cmyk_press));
        owntable::add_solids({{OwnOption::profile, "press=" + press},
            {OwnOption::profile, "press-250=" + press}, {OwnOption::ink_limit, "press-250=250"},
            {OwnOption::profile,
                "cmy=" + owntable::write_profile(dir, "own_cmy.icc", press_profile(cmy_press))},
            {OwnOption::profile,
                "turning=" +
                    owntable::write_profile(dir, "own_turning.icc", press_profile(turning))}});
        owntable::add_solids(
            {{OwnOption::intent, "absolute"}, {OwnOption::profile, "press-absolute=" + press}});
        squared = find_solid("sq");
        lab = find_solid("lab");
        linear = find_solid("lin");
        // The linear table's solid exactly: the cube under its matrix, carried into the frame.
        double m[3][3];
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++)
                m[r][c] = to_frame[r][0] * testprofiles::table_matrix[0][c] +
                    to_frame[r][1] * testprofiles::table_matrix[1][c] +
                    to_frame[r][2] * testprofiles::table_matrix[2][c];
        linear_matrix = add_rgb("linm", m);
        measure::prepare();
    }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new OwnSolids);

TEST(OwnMeasure, ASurfaceSamplingAMatrixHasItsRgbSolidsFigures)
{
    for (int model : {flat, mirrored}) {
        SCOPED_TRACE(solid(model).key);
        EXPECT_NEAR(measure::volume(model) / std::abs(det3(p3m)), 1, 1e-12);
        // The same solid, measured by other means: the exact intersection's fluxes for the RGB
        // solid, rays from the neutral axis here.
        EXPECT_NEAR(measure::covers_optimal(model), measure::covers_optimal(p3), 2e-4);
        EXPECT_NEAR(measure::outside_optimal(model), measure::outside_optimal(p3), 2e-4);
    }
    for (int c = measure::red; c <= measure::yellow; c++) {
        const Point a = measure::corner(flat, measure::Corner(c)),
                    b = measure::corner(p3, measure::Corner(c));
        EXPECT_NEAR(a.x, b.x, 1e-15);
        EXPECT_NEAR(a.y, b.y, 1e-15);
        EXPECT_NEAR(a.z, b.z, 1e-15);
    }
}

// Random colours around the solid and colours just off its faces, edges and corners: the
// surface's winding number answers as the RGB solid's planes do, for every colour farther than
// 1e-8 from them (in RGB), beyond the RGB solid's 1e-9 in XYZ that counts as on its faces.
TEST(OwnMeasure, ASurfaceSamplingAMatrixHasItsInsideTest)
{
    std::mt19937_64 random(19);
    std::uniform_real_distribution<double> unit(-0.1, 1.1);
    std::uniform_int_distribution<int> grid(0, 64);
    long tested = 0, in = 0;
    for (int i = 0; i < 400000; i++) {
        double rgb[3];
        if (i % 2 == 0) {
            for (double& v : rgb) v = unit(random);
        } else {
            // Near the grid's vertices and edges on the faces, where rays pass between triangles.
            for (double& v : rgb) v = grid(random) / 64.0;
            rgb[i % 3] = (i % 4 == 1 ? 0 : 1) + (unit(random) - 0.5) * 1e-6;
        }
        double margin = HUGE_VAL;
        for (double v : rgb) margin = std::min({margin, std::abs(v), std::abs(1 - v)});
        if (margin < 1e-8) continue;
        const Point p = {(p3m[0][0] * rgb[0] + p3m[0][1] * rgb[1]) + p3m[0][2] * rgb[2],
            (p3m[1][0] * rgb[0] + p3m[1][1] * rgb[1]) + p3m[1][2] * rgb[2],
            (p3m[2][0] * rgb[0] + p3m[2][1] * rgb[1]) + p3m[2][2] * rgb[2]};
        const bool expected = measure::inside(p3, p);
        ASSERT_EQ(measure::inside(flat, p), expected) << rgb[0] << " " << rgb[1] << " " << rgb[2];
        ASSERT_EQ(measure::inside(mirrored, p), expected);
        tested++;
        in += expected;
    }
    EXPECT_GT(tested, 300000);
    EXPECT_GT(in, tested / 4);
    EXPECT_LT(in, 3 * tested / 4);

    // Rays along +X through the surface's own vertices, where several triangles meet: each is
    // counted once however the ray grazes them.
    const SampledSurface& surface = *solid(flat).surface;
    long through = 0;
    for (std::size_t v = 0; v < surface.vertex.size(); v += 7)
        for (double t : {-0.05, -0.002, 0.002, 0.05}) {
            const Xyz& q = surface.vertex[v];
            const Point p = {q.x + t, q.y, q.z};
            ASSERT_EQ(measure::inside(flat, p), measure::inside(p3, p)) << v << " " << t;
            through++;
        }
    EXPECT_GT(through, 10000);
}

// The squared table's solid in the viewer's frame: XYZ = A (m rgb)^2 / e, A the connection
// space's carriage into the frame, m the table's matrix, the square taken per component.
Point squared_point(const double rgb[3])
{
    const auto& m = testprofiles::table_matrix;
    const double e = testprofiles::xyz_encoding_max;
    double pcs[3];
    for (int r = 0; r < 3; r++) {
        const double l = m[r][0] * rgb[0] + m[r][1] * rgb[1] + m[r][2] * rgb[2];
        pcs[r] = l * l / e;
    }
    double f[3];
    for (int r = 0; r < 3; r++)
        f[r] = to_frame[r][0] * pcs[0] + to_frame[r][1] * pcs[1] + to_frame[r][2] * pcs[2];
    return {f[0], f[1], f[2]};
}

TEST(OwnMeasure, ACurvedTablesVolumeAgainstItsClosedForm)
{
    // The Jacobian determinant (8 / e^3) X Y Z det m of the squaring integrated over the cube:
    // X Y Z is a cubic in each of r, g, b, which two Gauss points per axis integrate exactly.
    const auto& m = testprofiles::table_matrix;
    const double e = testprofiles::xyz_encoding_max;
    const double node[2] = {0.5 - 0.5 / std::sqrt(3.0), 0.5 + 0.5 / std::sqrt(3.0)};
    double integral = 0;
    for (double r : node)
        for (double g : node)
            for (double b : node) {
                double l[3];
                for (int k = 0; k < 3; k++) l[k] = m[k][0] * r + m[k][1] * g + m[k][2] * b;
                integral += l[0] * l[1] * l[2] / 8;
            }
    const double exact = 8 / (e * e * e) * integral * det3(m) * det3(to_frame);
    const double relative = measure::volume(squared) / exact - 1;
    std::cout << "squared table's volume " << measure::volume(squared) << ", relative error "
              << relative << "\n";
    EXPECT_LT(std::abs(relative), measure::surface_bound);
}

// Colours 1e-3 off the exact curved surface along its normal, on every face: inside below it,
// outside above it. The sampled mesh and the table's 16 bits lie far closer than that.
TEST(OwnMeasure, ACurvedTablesInsideTestIsRightBeyondItsBound)
{
    const double d = measure::surface_bound;
    long wrong = 0, tested = 0;
    for (int axis = 0; axis < 3; axis++)
        for (int side = 0; side <= 1; side++)
            for (int i = 1; i < 30; i++)
                for (int j = 1; j < 30; j++) {
                    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                    double rgb[3];
                    rgb[axis] = side;
                    rgb[u] = 0.05 + 0.9 * i / 30;
                    rgb[v] = 0.05 + 0.9 * j / 30;
                    // Tangents by central differences, the normal away from the cube's inside.
                    auto at = [&](int c, double h) {
                        double q[3] = {rgb[0], rgb[1], rgb[2]};
                        q[c] += h;
                        return squared_point(q);
                    };
                    auto diff = [&](int c) {
                        const Point a = at(c, 1e-6), b = at(c, -1e-6);
                        return Point{a.x - b.x, a.y - b.y, a.z - b.z};
                    };
                    const Point tu = diff(u), tv = diff(v), out = diff(axis);
                    Point n = {tu.y * tv.z - tu.z * tv.y, tu.z * tv.x - tu.x * tv.z,
                        tu.x * tv.y - tu.y * tv.x};
                    double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
                    const double sign =
                        (n.x * out.x + n.y * out.y + n.z * out.z > 0) == (side == 1) ? 1 : -1;
                    n = {sign * n.x / len, sign * n.y / len, sign * n.z / len};
                    const Point q = squared_point(rgb);
                    wrong +=
                        !measure::inside(squared, {q.x - d * n.x, q.y - d * n.y, q.z - d * n.z});
                    wrong +=
                        measure::inside(squared, {q.x + d * n.x, q.y + d * n.y, q.z + d * n.z});
                    tested += 2;
                }
    EXPECT_EQ(wrong, 0) << "of " << tested;
}

// Each sampled surface's mesh: closed, every edge in two triangles of opposite direction,
// enclosing its volume, coloured as the viewer colours it.
TEST(OwnMeasure, MeshesAreClosedOutwardAndColouredThroughRec2020)
{
    for (int model : {flat, mirrored, squared, lab}) {
        SCOPED_TRACE(solid(model).key);
        const measure::Mesh m = measure::mesh(model);
        const auto nv = static_cast<std::uint64_t>(m.vertex.size());
        std::vector<std::uint64_t> fwd, rev;
        double six = 0;
        for (const auto& t : m.triangle) {
            for (int k = 0; k < 3; k++) {
                const std::uint64_t a = t[k], b = t[(k + 1) % 3];
                fwd.push_back(a * nv + b);
                rev.push_back(b * nv + a);
            }
            const Point a = m.vertex[t[0]], b = m.vertex[t[1]], c = m.vertex[t[2]];
            six += a.x * (b.y * c.z - b.z * c.y) + a.y * (b.z * c.x - b.x * c.z) +
                a.z * (b.x * c.y - b.y * c.x);
        }
        std::sort(fwd.begin(), fwd.end());
        std::sort(rev.begin(), rev.end());
        EXPECT_EQ(std::adjacent_find(fwd.begin(), fwd.end()), fwd.end());
        EXPECT_EQ(fwd, rev);
        EXPECT_NEAR(six / 6 / measure::volume(model), 1, 1e-12);
        loadmatrices(solid(first_of_kind(SolidKind::optimal)).matrices);
        for (std::size_t v = 0; v < m.vertex.size(); v += 101) {
            int r, g, b;
            rgb(m.vertex[v].x, m.vertex[v].y, m.vertex[v].z, r, g, b);
            ASSERT_EQ(m.colour[v],
                (std::array<std::uint8_t, 3>{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)}));
        }
    }
}

TEST(OwnMeasure, ACurvedTablesCornersAreItsClosedForm)
{
    const double rgb[6][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
    for (int c = 0; c < 6; c++) {
        const Point p = measure::corner(squared, measure::Corner(c)), e = squared_point(rgb[c]);
        // The table's 16 bits, squared.
        EXPECT_NEAR(p.x, e.x, 2e-4) << c;
        EXPECT_NEAR(p.y, e.y, 2e-4) << c;
        EXPECT_NEAR(p.z, e.z, 2e-4) << c;
    }
}

// A surface and the exact solid it samples against every built-in solid: each pair's coverage
// and ratio, in CIELAB and XYZ, and the rings, the same to 1e-3 (the sampled P3-D65 cube to 2e-4;
// the linear table to its 16 bits). Only the linear table's two inner rings differ more: its
// outputs are rounded to 2^-15, which near black, where the grid's first points lie some 0.01
// from it, moves them by up to 0.3 % and a* and b* by up to 0.1; they measure 0.36 % apart.
TEST(OwnMeasure, ASurfaceComparesAndRingsAsTheSolidItSamples)
{
    for (const auto& [surface, exact, within, inner] :
        {std::tuple{flat, p3, 2e-4, 2e-4}, std::tuple{linear, linear_matrix, 1e-3, 5e-3}}) {
        SCOPED_TRACE(solid(surface).key);
        const std::vector<int> models = {1, 2, 3, 4, 5, surface, exact};
        const auto f = measure::compare_solids(models);
        const std::size_t s = 5, e = 6;
        for (std::size_t k = 0; k < models.size(); k++) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(f[s][k].lab.covers, f[e][k].lab.covers, within);
            EXPECT_NEAR(f[k][s].lab.covers, f[k][e].lab.covers, within);
            EXPECT_NEAR(f[s][k].xyz.covers, f[e][k].xyz.covers, within);
            EXPECT_NEAR(f[k][s].xyz.covers, f[k][e].xyz.covers, within);
            EXPECT_NEAR(f[s][k].lab.ratio / f[e][k].lab.ratio, 1, within);
            EXPECT_NEAR(f[s][k].xyz.ratio / f[e][k].xyz.ratio, 1, within);
        }
        EXPECT_EQ(f[s][s].lab.covers, 1);
        EXPECT_NEAR(f[s][e].lab.covers, 1, within);
        EXPECT_NEAR(f[e][s].lab.covers, 1, within);

        const measure::GamutRings a = measure::solid_rings(surface),
                                  b = measure::solid_rings(exact);
        double worst[2] = {0, 0}; // the two inner rings (up to L* 20), the others
        for (int k = 0; k < measure::GamutRings::rings; k++)
            for (int j = 0; j < measure::GamutRings::hues; j++)
                worst[k > 1] =
                    std::max(worst[k > 1], std::abs(a.radius[k][j] / b.radius[k][j] - 1));
        std::cout << solid(surface).key << ": radii within " << worst[1]
                  << " of the exact solid's, " << worst[0] << " in the two inner rings\n";
        EXPECT_LT(worst[1], within);
        EXPECT_LT(worst[0], inner);
        EXPECT_NEAR(a.volume_lab_0_100 / b.volume_lab_0_100, 1, within);
    }
}

// A curved table against the optimal solid: its shares by rays from the neutral axis against the
// computed solid's slices clipped by the surface's sections (Green's theorem), from each of the
// three slicings. The rays measure the zonotope, the slices the computed solid inside it.
TEST(OwnMeasure, ACurvedTablesSharesAgreeWithTheSlicesClippedByItsSections)
{
    for (int model : {squared, lab, flat}) {
        SCOPED_TRACE(solid(model).key);
        double in[3];
        for (int s = 0; s < 3; s++)
            in[s] =
                sliced::surface_intersection(*solid(model).surface, s) / measure::slicing_volume(s);
        std::cout << solid(model).key << ": covers " << measure::covers_optimal(model)
                  << " by rays; by slices " << in[0] << " (Y), " << in[1] << " (X), " << in[2]
                  << " (Z)\n";
        EXPECT_GT(in[0], 0.01);
        for (double share : in) EXPECT_NEAR(measure::covers_optimal(model), share, 2e-4);
        const double outside = 1 - in[0] * measure::slicing_volume(0) / measure::volume(model);
        EXPECT_NEAR(measure::outside_optimal(model), std::max(outside, 0.0), 2e-4);
    }
}

} // namespace
