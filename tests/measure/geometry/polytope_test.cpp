// Zonotopes: the facets listed from the belts, and sections found by walking across them.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>

#include "color/lab.h"
#include "gamuts.h"
#include "measure/geometry/polygon.h"
#include "measure/geometry/polytope.h"

namespace {

using measure::Vec3;
using measure::Zonotope;

std::vector<Vec3> random_generators(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<Vec3> g(n);
    for (Vec3& v : g) v = {u(rng), u(rng), u(rng)};
    return g;
}

struct Surface {
    size_t facets = 0;
    Vec3 area = {0, 0, 0}; // sum of the outward area vectors: zero for a closed surface
    double volume = 0;     // by the divergence theorem, flux of (x, 0, 0)
    double size = 0;       // sum of the facets' areas
};

Surface surface(const Zonotope& z)
{
    Surface s;
    std::vector<Zonotope::Facet> belt;
    for (int i = 0; i < z.size(); i++) {
        z.belt(i, belt);
        for (const auto& f : belt) {
            const Vec3 a = z.area_vector(f);
            const Vec3 c = f.base + 0.5 * (z.generators()[f.i] + z.generators()[f.k]);
            s.facets++;
            s.area = s.area + a;
            s.volume += a.x * c.x;
            s.size += measure::norm(a);
        }
    }
    return s;
}

// The section the slow way: every facet's cut edges, then their convex hull.
std::vector<Vec3> section_of_all_facets(const Zonotope& z, Vec3 n, double d)
{
    std::vector<Vec3> points;
    std::vector<Zonotope::Facet> belt;
    for (int i = 0; i < z.size(); i++) {
        z.belt(i, belt);
        for (const auto& f : belt) {
            Vec3 p[4];
            z.corners(f, p);
            for (int c = 0; c < 4; c++) {
                const Vec3 q = p[(c + 1) & 3];
                const double s = measure::dot(n, p[c]) - d, t = measure::dot(n, q) - d;
                if ((s <= 0) != (t <= 0)) points.push_back(p[c] + (s / (s - t)) * (q - p[c]));
            }
        }
    }
    return measure::hull_in_plane(points, n);
}

double area_along(const std::vector<Vec3>& p, Vec3 n)
{
    return measure::dot(measure::area_vector(p.data(), static_cast<int>(p.size())), n) /
        measure::norm(n);
}

// Closed surfaces whose flux volume is the closed form, from a parallelepiped up; with the
// origin moved, and with generators in one plane or parallel, which only the nudge keeps apart.
TEST(Zonotope, FacetsCloseUpAroundTheClosedFormVolume)
{
    struct Case {
        const char* name;
        std::vector<Vec3> g;
        Vec3 origin;
    };
    std::vector<Vec3> flat = random_generators(12, 7);
    for (int k = 0; k < 6; k++) flat[k].z = 0;                   // six in the plane z = 0
    flat[7] = flat[8] = 0.5 * flat[9];                           // three parallel
    flat[11] = {flat[10].x * 2, flat[10].y * 2, flat[10].z * 2}; // and two more
    const std::vector<Case> cases = {
        {"parallelepiped", random_generators(3, 1), {0, 0, 0}},
        {"four", random_generators(4, 2), {0.3, -2, 5}},
        {"seven", random_generators(7, 3), {0, 0, 0}},
        {"forty", random_generators(40, 4), {-1, 1, 0.5}},
        {"coplanar and parallel", flat, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Zonotope z(c.g, c.origin);
        const Surface s = surface(z);
        const size_t n = z.size(); // parallel generators joined
        EXPECT_EQ(s.facets, n * (n - 1)) << c.name;
        EXPECT_LT(measure::norm(s.area), 1e-14 * s.size) << c.name;
        const double exact = gamuts::zonotope_volume(c.g);
        EXPECT_NEAR(s.volume / exact, 1, 1e-10) << c.name;
    }
}

TEST(Zonotope, FlatGeneratorsMakeNoSolid)
{
    EXPECT_THROW(Zonotope({{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, -1, 0}}), std::invalid_argument);
    EXPECT_THROW(Zonotope({{1, 0, 0}, {0, 1, 0}}), std::invalid_argument);
    EXPECT_THROW(Zonotope({{1, 2, 3}, {0, 0, 0}, {2, 4, 6}}), std::invalid_argument);
}

// Random planes, planes through a vertex (the origin, the top) and planes that miss.
TEST(Zonotope, WalkedSectionsMatchTheHullOfAllCutEdges)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int n : {3, 5, 20}) {
        const Zonotope z(random_generators(n, 100 + n));
        for (int trial = 0; trial < 12; trial++) {
            const Vec3 normal = {u(rng), u(rng), u(rng)};
            double d = measure::dot(normal, z.centre()) + 0.4 * n * u(rng);
            if (trial == 0) d = measure::dot(normal, z.origin());
            if (trial == 1) d = measure::dot(normal, z.top());
            const auto walked = z.section(normal, d);
            const auto all = section_of_all_facets(z, normal, d);
            ASSERT_EQ(walked.empty(), all.empty()) << n << " " << trial;
            if (all.empty()) continue;
            // A plane through a vertex is moved by 1e-12 of the solid's size.
            const double size = measure::norm(normal) * measure::norm(z.high() - z.low());
            EXPECT_NEAR(area_along(walked, normal), area_along(all, normal), 1e-11 * size * size)
                << n << " " << trial;
            for (const Vec3& p : walked)
                EXPECT_NEAR(measure::dot(normal, p), d, 1e-11 * size) << n << " " << trial;
        }
    }
}

// The optimal solid in the CIELAB frame: sections at constant lightness and along the faces of
// the sRGB solid, two of them through black, one of the solid's vertices.
TEST(Zonotope, OptimalSolidSectionsMatchTheHullOfAllCutEdges)
{
    const auto& t = gamuts::frame();
    std::vector<Vec3> g;
    for (const Vec3& v : gamuts::optimal_generators()) g.push_back(measure::apply(t, v));
    const Zonotope z(g);
    double m[3][3];
    gamuts::rgb_matrix(1, m);
    const Vec3 r = measure::apply(t, {m[0][0], m[1][0], m[2][0]}),
               gr = measure::apply(t, {m[0][1], m[1][1], m[2][1]}),
               b = measure::apply(t, {m[0][2], m[1][2], m[2][2]});
    struct Plane {
        Vec3 n;
        double d;
    };
    // L* 9.476138 crosses the thin facets between the long-wave generators where two belts'
    // orders disagree by a rounding: a walk there does not close, and the hull is taken.
    const std::vector<Plane> planes = {{{0, 1, 0}, 0.001}, {{0, 1, 0}, 0.5}, {{0, 1, 0}, 0.99},
        {{0, 1, 0}, lab_finv((9.476138 + 16) / 116)}, {measure::cross(r, gr), 0},
        {measure::cross(gr, b), 0}, {measure::cross(b, r), measure::dot(measure::cross(b, r), gr)}};
    for (const Plane& p : planes) {
        const auto walked = z.section(p.n, p.d);
        const auto all = section_of_all_facets(z, p.n, p.d);
        ASSERT_FALSE(all.empty());
        // A plane through a vertex is moved by 1e-12 of the solid's size.
        EXPECT_NEAR(area_along(walked, p.n) / area_along(all, p.n), 1, 1e-10);
    }
}

} // namespace
