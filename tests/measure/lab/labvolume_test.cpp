// CIELAB and XYZ volumes of the exact solids and of their intersections, against closed forms
// and against integrations done another way.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "color/lab.h"
#include "color/matrix3.h"
#include "gamuts.h"
#include "measure/lab/labsolid.h"
#include "measure/measure.h"
#include "measure/geometry/parallel.h"
#include "slicing.h"

namespace {

using measure::LabSolid;
using measure::LabVolume;
using measure::Vec3;
using measure::Zonotope;

const double (&frame())[3][3] { return gamuts::frame(); }

// A box with edges along the frame's axes: its CIELAB volume is 1.16e7 times the product of
// f(high) - f(low) over the three coordinates, f' integrating to f.
LabSolid frame_box(Vec3 low, Vec3 size)
{
    return LabSolid(Zonotope({{size.x, 0, 0}, {0, size.y, 0}, {0, 0, size.z}}, low), frame(),
        measure::lab::default_tolerance);
}
double frame_box_lab(Vec3 low, Vec3 size)
{
    return 1.16e7 * (lab_f(low.x + size.x) - lab_f(low.x)) *
        (lab_f(low.y + size.y) - lab_f(low.y)) * (lab_f(low.z + size.z) - lab_f(low.z));
}
double frame_determinant()
{
    const auto& t = frame();
    return t[0][0] * (t[1][1] * t[2][2] - t[1][2] * t[2][1]) -
        t[0][1] * (t[1][0] * t[2][2] - t[1][2] * t[2][0]) +
        t[0][2] * (t[1][0] * t[2][1] - t[1][1] * t[2][0]);
}

void expect_within_bound(const LabVolume& v, double exact, const char* what)
{
    EXPECT_LE(std::fabs(v.lab - exact), v.bound + 1e-12 * exact)
        << what << ": " << v.lab << " against " << exact;
    EXPECT_LT(v.bound, 1e-6 * std::fabs(exact)) << what;
}

// Boxes wholly on the cube root, across all three kink planes, reaching below zero, tiny at the
// kink, and larger than any gamut.
TEST(LabVolume, FrameBoxesMatchTheClosedForm)
{
    const struct {
        const char* name;
        Vec3 low, size;
    } cases[] = {
        {"cube root", {0.3, 0.4, 0.5}, {0.2, 0.1, 0.3}},
        {"across the kinks", {0.002, 0.004, 0.001}, {0.05, 0.02, 0.1}},
        {"below zero", {-0.01, -0.005, -0.02}, {0.03, 0.02, 0.05}},
        {"tiny at the kink", {lab_kink - 1e-4, lab_kink - 2e-4, lab_kink}, {3e-4, 4e-4, 1e-4}},
        {"large", {-0.05, 0, -0.05}, {1.2, 1.1, 1.3}},
    };
    for (const auto& c : cases) {
        const LabVolume v = frame_box(c.low, c.size).volume();
        expect_within_bound(v, frame_box_lab(c.low, c.size), c.name);
        EXPECT_NEAR(
            v.xyz * std::fabs(frame_determinant()) / (c.size.x * c.size.y * c.size.z), 1, 1e-13)
            << c.name;
    }
}

// J is symmetric in the three coordinates: with the frame's rows turned round, the same volume
// comes out of fluxes in another direction through every face.
TEST(LabVolume, GamutsAgreeWithTheFluxThroughAnotherAxis)
{
    const auto& t = frame();
    const double turned[3][3] = {
        {t[1][0], t[1][1], t[1][2]}, {t[2][0], t[2][1], t[2][2]}, {t[0][0], t[0][1], t[0][2]}};
    for (int model = 1; model <= 5; model++) {
        const LabVolume v = gamuts::solid(model).volume();
        LabVolume w;
        if (model == 5) {
            w = LabSolid(gamuts::optimal_generators(), turned).volume();
        } else {
            double m[3][3];
            gamuts::rgb_matrix(model, m);
            w = LabSolid::parallelepiped(m, turned).volume();
        }
        EXPECT_LE(std::fabs(v.lab - w.lab), v.bound + w.bound) << model;
        EXPECT_LT(v.bound, 1e-6 * v.lab) << model;
        EXPECT_NEAR(v.xyz / w.xyz, 1, 1e-12) << model;
    }
}

// The brief way round: J times the Jacobian integrated over the unit cube in RGB, each line of
// red cut where a coordinate crosses the kink.
TEST(LabVolume, ParallelepipedsAgreeWithIntegrationInRgb)
{
    for (int model : {1, 4}) {
        double m[3][3];
        gamuts::rgb_matrix(model, m);
        const LabVolume v = gamuts::solid(model).volume();
        const double direct = slicing::volume_in_rgb(m, frame(), 1e-10);
        std::cout << "model " << model << ": faces " << v.lab << " (bound " << v.bound
                  << "), in RGB " << direct << ", relative difference " << v.lab / direct - 1
                  << "\n";
        EXPECT_LE(std::fabs(v.lab - direct), v.bound + 1e-8 * direct) << model;
        EXPECT_NEAR(v.xyz,
            std::fabs(m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0])),
            1e-15)
            << model;
    }
}

// The optimal solid's XYZ volume, the table's, is the closed form of its zonotope (85 million
// determinants), and the computed solid's Y slices bound it from below within their bound.
TEST(LabVolume, OptimalSolidXyzVolumeIsTheClosedForm)
{
    const double exact = gamuts::zonotope_volume(gamuts::optimal_generators());
    const LabVolume v = gamuts::solid(5).volume();
    EXPECT_NEAR(v.xyz / exact, 1, 1e-11);
    measure::prepare();
    EXPECT_NEAR(measure::volume(5) / exact, 1, 1e-11);
    const double sliced = measure::slicing_volume(0);
    std::cout << "optimal solid: XYZ " << v.xyz << ", closed form " << exact << ", Y slicing "
              << sliced << " (" << sliced / v.xyz - 1 << ")\n";
    EXPECT_NEAR(sliced / v.xyz, 1, measure::volume_bound);
    EXPECT_LT(sliced, v.xyz);
}

// Slices of constant y, each integrated by Green's theorem around its exact polygon.
TEST(LabVolume, OptimalSolidAgreesWithItsSlices)
{
    const LabVolume v = gamuts::solid(5).volume();
    const double sliced = slicing::volume_by_slices(gamuts::solid(5), nullptr, 24);
    std::cout << "optimal solid: faces " << v.lab << " (bound " << v.bound << "), slices " << sliced
              << ", relative difference " << v.lab / sliced - 1 << "\n";
    EXPECT_NEAR(v.lab / sliced, 1, 1e-7);
}

} // namespace

namespace {

// The lightness of every vertex of an RGB solid, in y: where its sections turn.
std::vector<double> vertex_levels(const LabSolid& s)
{
    std::vector<double> y;
    const Zonotope& z = s.shape();
    for (int mask = 0; mask < 8; mask++) {
        Vec3 v = z.origin();
        for (int k = 0; k < 3; k++)
            if (mask & (1 << k)) v = v + z.generators()[k];
        y.push_back(v.y);
    }
    return y;
}

// The parallelepiped {d - L <= n . x <= d} (below) or {d <= n . x <= d + L}, L = 10, reaching
// 5 across the plane both ways: a half-space as far as the gamuts go.
LabSolid half_space(Vec3 n, double d, bool below)
{
    const Vec3 u = (1 / measure::norm(n)) * n;
    const Vec3 a = std::fabs(u.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    const Vec3 e1c = measure::cross(u, a), e1 = (1 / measure::norm(e1c)) * e1c,
               e2 = measure::cross(u, e1);
    const double L = 10;
    const Vec3 origin = (d / measure::norm(n)) * u - (L / 2) * (e1 + e2) - (below ? L : 0.0) * u;
    return LabSolid(
        Zonotope({L * e1, L * e2, L * u}, origin), frame(), measure::lab::default_tolerance);
}

// Each RGB solid's intersection with the optimal solid, by slices: the optimal solid's section
// cut by the RGB solid's.
TEST(LabIntersection, RgbSolidsWithTheOptimalSolidAgreeWithSlices)
{
    for (int model : {1, 4}) {
        const LabSolid& rgb = gamuts::solid(model);
        const LabVolume v = measure::intersection(rgb, gamuts::solid(5));
        const double sliced =
            slicing::volume_by_slices(gamuts::solid(5), &rgb, 24, vertex_levels(rgb));
        std::cout << "model " << model << " and the optimal solid: faces " << v.lab << " (bound "
                  << v.bound << "), slices " << sliced << ", relative difference "
                  << v.lab / sliced - 1 << "\n";
        EXPECT_NEAR(v.lab / sliced, 1, 1e-7) << model;
        EXPECT_LT(v.bound, 1e-6 * v.lab) << model;
    }
}

// A solid with itself, with a smaller one of the same corner at black (three faces in the same
// planes), and with a box of the frame inside a larger one.
TEST(LabIntersection, SharedFacesAreCountedOnce)
{
    for (int model : {1, 4}) {
        const LabSolid& s = gamuts::solid(model);
        const LabVolume v = s.volume(), self = measure::intersection(s, s);
        EXPECT_LE(std::fabs(self.lab - v.lab), 2 * v.bound) << model;
        EXPECT_NEAR(self.xyz / v.xyz, 1, 1e-10) << model;
        double m[3][3];
        gamuts::rgb_matrix(model, m);
        for (auto& row : m)
            for (double& e : row) e *= 0.5;
        const LabSolid inner = LabSolid::parallelepiped(m, frame());
        const LabVolume in = inner.volume(), both = measure::intersection(s, inner);
        EXPECT_LE(std::fabs(both.lab - in.lab), in.bound + both.bound) << model;
        EXPECT_NEAR(both.xyz / in.xyz, 1, 1e-10) << model;
    }
    const LabSolid big = frame_box({0.001, 0.002, 0.003}, {0.8, 0.9, 0.7});
    const LabSolid corner = frame_box({0.001, 0.002, 0.003}, {0.3, 0.2, 0.1});
    const LabSolid across = frame_box({0.5, -0.1, 0.2}, {0.6, 0.6, 0.3});
    expect_within_bound(measure::intersection(big, corner),
        frame_box_lab({0.001, 0.002, 0.003}, {0.3, 0.2, 0.1}), "corner");
    expect_within_bound(measure::intersection(big, across),
        frame_box_lab({0.5, 0.002, 0.2}, {0.301, 0.498, 0.3}), "across");
}

// A plane cuts a solid in two: the halves' volumes add up to the whole, for an RGB solid
// (faces clipped by faces) and for the optimal solid (facets by faces, faces by sections).
TEST(LabIntersection, HalvesAddUpToTheWhole)
{
    const Vec3 n = {0.3, 1, -0.4};
    for (int model : {1, 5}) {
        const LabSolid& s = gamuts::solid(model);
        const double d = measure::dot(n, s.shape().centre());
        const LabVolume v = s.volume();
        const LabVolume lo = measure::intersection(s, half_space(n, d, true));
        const LabVolume hi = measure::intersection(s, half_space(n, d, false));
        std::cout << "model " << model << ": halves " << lo.lab << " + " << hi.lab
                  << " - whole = " << lo.lab + hi.lab - v.lab << " (bounds "
                  << lo.bound + hi.bound + v.bound << ")\n";
        EXPECT_LE(std::fabs(lo.lab + hi.lab - v.lab), lo.bound + hi.bound + v.bound) << model;
        EXPECT_NEAR((lo.xyz + hi.xyz) / v.xyz, 1, 1e-10) << model;
        EXPECT_GT(lo.lab, 0.2 * v.lab) << model;
        EXPECT_GT(hi.lab, 0.2 * v.lab) << model;
    }
}

// Lightness slabs: of a box of the frame, the closed form with y cut; of the optimal solid,
// pieces that add up to the whole (it reaches a little below L* 0 and above 100).
TEST(LabIntersection, LightnessSlabs)
{
    const Vec3 low = {0.1, 0.05, 0.2}, size = {0.5, 0.6, 0.4};
    const double l0 = 116 * lab_f(0.2) - 16, l1 = 116 * lab_f(0.4) - 16;
    expect_within_bound(measure::between(frame_box(low, size), l0, l1),
        frame_box_lab({0.1, 0.2, 0.2}, {0.5, 0.2, 0.4}), "slab");
    const LabSolid& s = gamuts::solid(5);
    const LabVolume whole = s.volume(), a = measure::between(s, -10, 30),
                    b = measure::between(s, 30, 70), c = measure::between(s, 70, 110),
                    inside = measure::between(s, 0, 100);
    EXPECT_LE(
        std::fabs(a.lab + b.lab + c.lab - whole.lab), a.bound + b.bound + c.bound + whole.bound);
    EXPECT_LT(inside.lab, whole.lab);
    EXPECT_GT(inside.lab, 0.999 * whole.lab);
}

// The five gamuts' volumes and every pair's intersection carry bounds below 1e-6 of
// themselves, and coverages stay within [0, 1] by more than that.
TEST(LabIntersection, TableBoundsAreBelowOneMillionth)
{
    std::vector<const LabSolid*> all;
    for (int model = 1; model <= 5; model++) all.push_back(&gamuts::solid(model));
    const auto table = measure::intersection_table(all);
    for (int i = 0; i < 5; i++)
        for (int j = 0; j < 5; j++) {
            const LabVolume& v = table[i][j];
            EXPECT_LT(v.bound, 1e-6 * v.lab) << i << " " << j;
            EXPECT_EQ(v.lab, table[j][i].lab) << i << " " << j;
            EXPECT_LE(v.lab,
                std::min(table[i][i].lab, table[j][j].lab) + table[i][i].bound + table[j][j].bound);
        }
}

// A closed surface that is not convex: two boxes of the frame side by side, as triangles.
TEST(LabIntersection, NonConvexSurfaceVolume)
{
    // An L-shaped solid: [0, 0.6] x [0, 0.4] x [0, 0.5] with [0.3, 0.6] x [0.2, 0.4] taken away
    // along z, i.e. the union of [0, 0.3] x [0, 0.4] and [0.3, 0.6] x [0, 0.2] (both z in [0,
    // 0.5]), moved to sit across the kinks.
    const Vec3 o = {0.004, 0.005, 0.003};
    const double X[] = {0, 0.3, 0.6}, Y[] = {0, 0.2, 0.4}, Z = 0.5;
    // The L's outline in (x, y), counter-clockwise, extruded along z.
    const double outline[6][2] = {
        {X[0], Y[0]}, {X[2], Y[0]}, {X[2], Y[1]}, {X[1], Y[1]}, {X[1], Y[2]}, {X[0], Y[2]}};
    const auto& t = frame();
    Matrix3 inv;
    ASSERT_TRUE(invert(matrix3(t), inv));
    std::vector<Vec3> v;
    for (int top = 0; top < 2; top++)
        for (const auto& p : outline)
            v.push_back(measure::apply(inv.m, o + Vec3{p[0], p[1], top * Z}));
    std::vector<std::array<int, 3>> tri;
    // Bottom (seen from below, clockwise in x, y) and top, as fans over the L split in two
    // convex quadrilaterals: 0 1 2 3 and 0 3 4 5.
    for (const auto& q : {std::array<int, 4>{0, 1, 2, 3}, std::array<int, 4>{0, 3, 4, 5}}) {
        tri.push_back({q[0], q[2], q[1]});
        tri.push_back({q[0], q[3], q[2]});
        tri.push_back({6 + q[0], 6 + q[1], 6 + q[2]});
        tri.push_back({6 + q[0], 6 + q[2], 6 + q[3]});
    }
    for (int k = 0; k < 6; k++) {
        const int a = k, b = (k + 1) % 6;
        tri.push_back({a, b, 6 + b});
        tri.push_back({a, 6 + b, 6 + a});
    }
    const LabVolume vol = measure::surface_volume(v, tri, t);
    const double exact =
        frame_box_lab(o, {0.3, 0.4, Z}) + frame_box_lab(o + Vec3{0.3, 0, 0}, {0.3, 0.2, Z});
    expect_within_bound(vol, exact, "L shape");
    EXPECT_NEAR(vol.xyz * std::fabs(frame_determinant()), (0.3 * 0.4 + 0.3 * 0.2) * Z, 1e-14);
}

} // namespace
