// Volumes, intersections and rings by rays from the neutral axis, for exact solids and closed
// surfaces, against the exact figures and closed forms.
#include "color/matrix3.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>

#include "color/lab.h"
#include "gamuts.h"
#include "measure/gamutrings.h"
#include "measure/lab/labsolid.h"
#include "measure/lab/labsurface.h"
#include "measure/geometry/parallel.h"
#include "measure/lab/rayvolumes.h"

namespace {

using measure::LabSolid;
using measure::LabSurface;
using measure::RaySolid;
using measure::Vec3;

const double (&frame())[3][3] { return gamuts::frame(); }

// The inverse of m (color/matrix3.h), as arrays.
void invert(const double (&m)[3][3], double (&out)[3][3])
{
    Matrix3 inv{};
    ::invert(matrix3(m), inv);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) out[r][c] = inv.m[r][c];
}

// The closed surface of a union of cells of a grid (xs, ys, zs its planes), every face between
// a cell in it and one out of it cut into two triangles, counter-clockwise seen from outside.
// Vertices are the grid's points carried by map.
struct Mesh {
    std::vector<Vec3> vertex;
    std::vector<std::array<int, 3>> triangle;
};
Mesh cells(const std::vector<double>& xs, const std::vector<double>& ys,
    const std::vector<double>& zs, const std::function<bool(int, int, int)>& in,
    const std::function<Vec3(Vec3)>& map)
{
    const int n[3] = {
        static_cast<int>(xs.size()), static_cast<int>(ys.size()), static_cast<int>(zs.size())};
    Mesh m;
    for (int i = 0; i < n[0]; i++)
        for (int j = 0; j < n[1]; j++)
            for (int k = 0; k < n[2]; k++) m.vertex.push_back(map({xs[i], ys[j], zs[k]}));
    auto point = [&](const int(&g)[3]) { return (g[0] * n[1] + g[1]) * n[2] + g[2]; };
    auto filled = [&](int i, int j, int k) {
        return i >= 0 && j >= 0 && k >= 0 && i < n[0] - 1 && j < n[1] - 1 && k < n[2] - 1 &&
            in(i, j, k);
    };
    for (int i = -1; i < n[0]; i++)
        for (int j = -1; j < n[1]; j++)
            for (int k = -1; k < n[2]; k++)
                for (int axis = 0; axis < 3; axis++) {
                    // The face between cell (i, j, k) and the next one along axis.
                    int next[3] = {i, j, k};
                    next[axis]++;
                    const bool here = filled(i, j, k), there = filled(next[0], next[1], next[2]);
                    if (here == there) continue;
                    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                    int c[4][3];
                    for (int q = 0; q < 4; q++) {
                        c[q][axis] = next[axis];
                        c[q][u] = (u == 0 ? i : u == 1 ? j : k) + (q == 1 || q == 2);
                        c[q][v] = (v == 0 ? i : v == 1 ? j : k) + (q >= 2);
                    }
                    bool skip = false;
                    for (auto& g : c)
                        for (int a = 0; a < 3; a++) skip |= g[a] < 0 || g[a] >= n[a];
                    if (skip) continue;
                    const int a = point(c[0]), b = point(c[1]), cc = point(c[2]), d = point(c[3]);
                    // (u, v) counter-clockwise faces +axis: outward when the cell here is in.
                    if (here) {
                        m.triangle.push_back({a, b, cc});
                        m.triangle.push_back({a, cc, d});
                    } else {
                        m.triangle.push_back({a, cc, b});
                        m.triangle.push_back({a, d, cc});
                    }
                }
    return m;
}

std::vector<double> steps(double lo, double hi, int n)
{
    std::vector<double> s;
    for (int k = 0; k <= n; k++) s.push_back(k == n ? hi : lo + (hi - lo) * k / n);
    return s;
}

// corners: the grid points where the surface folds.
LabSurface surface_of(const Mesh& m, const std::vector<Vec3>& corners)
{
    return LabSurface(m.vertex, m.triangle, corners, frame());
}
// The unit cube's eight corners under m.
std::vector<Vec3> cube_corners(const double (&m)[3][3])
{
    std::vector<Vec3> c;
    for (int k = 0; k < 8; k++)
        c.push_back(measure::apply(m, {double(k & 1), double(k >> 1 & 1), double(k >> 2)}));
    return c;
}

// The frame's box [lo, hi] given in XYZ, as the surfaces are.
Vec3 from_frame(Vec3 p)
{
    static double inv[3][3];
    static const bool done = (invert(frame(), inv), true);
    (void)done;
    return measure::apply(inv, p);
}

double frame_determinant()
{
    double inv[3][3];
    invert(frame(), inv);
    const auto& t = inv;
    return 1 /
        (t[0][0] * (t[1][1] * t[2][2] - t[1][2] * t[2][1]) -
            t[0][1] * (t[1][0] * t[2][2] - t[1][2] * t[2][0]) +
            t[0][2] * (t[1][0] * t[2][1] - t[1][1] * t[2][0]));
}

// A box of the frame: CIELAB volume 1.16e7 times the product of f(high) - f(low); XYZ volume the
// product of its sides over the frame's determinant.
struct Box {
    Vec3 lo, hi;
};
double box_lab(const Box& b)
{
    if (b.hi.x <= b.lo.x || b.hi.y <= b.lo.y || b.hi.z <= b.lo.z) return 0;
    return 1.16e7 * (lab_f(b.hi.x) - lab_f(b.lo.x)) * (lab_f(b.hi.y) - lab_f(b.lo.y)) *
        (lab_f(b.hi.z) - lab_f(b.lo.z));
}
double box_xyz(const Box& b)
{
    if (b.hi.x <= b.lo.x || b.hi.y <= b.lo.y || b.hi.z <= b.lo.z) return 0;
    return (b.hi.x - b.lo.x) * (b.hi.y - b.lo.y) * (b.hi.z - b.lo.z) /
        std::fabs(frame_determinant());
}
Box meet(const Box& a, const Box& b)
{
    return {{std::max(a.lo.x, b.lo.x), std::max(a.lo.y, b.lo.y), std::max(a.lo.z, b.lo.z)},
        {std::min(a.hi.x, b.hi.x), std::min(a.hi.y, b.hi.y), std::min(a.hi.z, b.hi.z)}};
}

// The optimal solid and the four RGB solids, every pair: the rays' volumes and intersections
// against the exact figures, which carry bounds below 1e-6.
TEST(RayVolumes, ExactSolidsMatchTheirExactFigures)
{
    std::vector<const LabSolid*> exact;
    std::vector<RaySolid> rays;
    for (int m = 1; m <= 5; m++) {
        exact.push_back(&gamuts::solid(m));
        rays.push_back(exact.back());
    }
    const auto want = measure::intersection_table(exact);
    const auto got = measure::ray_volumes(rays);
    double worst_lab = 0, worst_xyz = 0;
    for (int a = 0; a < 5; a++)
        for (int b = 0; b < 5; b++) {
            worst_lab = std::max(worst_lab, std::fabs(got[a][b].lab / want[a][b].lab - 1));
            worst_xyz = std::max(worst_xyz, std::fabs(got[a][b].xyz / want[a][b].xyz - 1));
        }
    std::cout << "rays against the exact figures: CIELAB " << worst_lab << ", XYZ " << worst_xyz
              << " relative at most\n";
    EXPECT_LT(worst_lab, 2e-4);
    EXPECT_LT(worst_xyz, 2e-4);
}

// P3-D65's cube sampled on a grid of 64 squares a face: the same solid as the parallelepiped, so
// its rays, its rings and its slab between L* 0 and 100 give the parallelepiped's.
TEST(RayVolumes, ASampledCubeHasItsParallelepipedsFigures)
{
    double m[3][3];
    gamuts::rgb_matrix(2, m);
    const Mesh mesh = cells(
        steps(0, 1, 64), steps(0, 1, 64), steps(0, 1, 64), [](int, int, int) { return true; },
        [&](Vec3 p) { return measure::apply(m, p); });
    const LabSurface surface = surface_of(mesh, cube_corners(m));
    const LabSolid& p3 = gamuts::solid(2);

    std::vector<RaySolid> rays = {&surface};
    for (int k = 1; k <= 5; k++) rays.push_back(&gamuts::solid(k));
    const auto got = measure::ray_volumes(rays);
    const auto exact = measure::intersections(p3,
        {&gamuts::solid(1), &gamuts::solid(2), &gamuts::solid(3), &gamuts::solid(4),
            &gamuts::solid(5)});
    for (int k = 0; k < 5; k++) {
        SCOPED_TRACE(k + 1);
        EXPECT_NEAR(got[0][k + 1].lab / exact[k].lab, 1, 2e-4);
        EXPECT_NEAR(got[0][k + 1].xyz / exact[k].xyz, 1, 2e-4);
        // The same rays through the same solid, by its surface and by its section polygons.
        EXPECT_NEAR(got[0][k + 1].lab / got[2][k + 1].lab, 1, 1e-9);
        EXPECT_NEAR(got[0][k + 1].xyz / got[2][k + 1].xyz, 1, 1e-9);
    }

    const measure::LabVolume slab = measure::surface_between(surface, 0, 100),
                             want = measure::between(p3, 0, 100);
    EXPECT_NEAR(slab.lab, want.lab, slab.bound + want.bound + 1e-9 * want.lab);
    EXPECT_NEAR(slab.xyz / want.xyz, 1, 1e-12);

    const measure::GamutRings a = measure::gamut_rings(surface), b = measure::gamut_rings(p3);
    double worst = 0;
    for (int k = 0; k < measure::GamutRings::rings; k++)
        for (int j = 0; j < measure::GamutRings::hues; j++)
            worst = std::max(worst, std::fabs(a.radius[k][j] / b.radius[k][j] - 1));
    std::cout << "sampled cube's radii against the parallelepiped's: " << worst
              << " relative at most\n";
    EXPECT_LT(worst, 1e-3);
}

// A box of the frame with a square tunnel along y and a step cut out of one corner: not convex,
// the neutral axis inside it at some lightnesses and in the tunnel at others, rays through it
// in and out twice. Its volumes are sums of boxes' closed forms; so are its intersections with
// boxes and its rings' squared radii (the rings of its pieces, by the exact route).
TEST(RayVolumes, ATunnelledBoxMatchesItsPiecesClosedForms)
{
    const std::vector<double> xs = {0.02, 0.3, 0.5, 0.9}, ys = {0.004, 0.2, 0.6, 0.95},
                              zs = {0.05, 0.35, 0.55, 0.85};
    // Cells (i, j, k): all but the tunnel (i = 1, k = 1, every j) and the step (2, 2, 2).
    auto in = [](int i, int, int k) { return !(i == 1 && k == 1); };
    auto stepped = [&](int i, int j, int k) {
        return in(i, j, k) && !(i == 2 && j == 2 && k == 2);
    };
    const Mesh mesh = cells(xs, ys, zs, stepped, from_frame);
    const LabSurface surface = surface_of(mesh, mesh.vertex);
    std::vector<Box> pieces;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            for (int k = 0; k < 3; k++)
                if (stepped(i, j, k))
                    pieces.push_back({{xs[i], ys[j], zs[k]}, {xs[i + 1], ys[j + 1], zs[k + 1]}});
    const Box cutter = {{0.1, 0.05, 0.25}, {0.7, 0.8, 0.7}};
    const LabSolid box(
        measure::Zonotope({{cutter.hi.x - cutter.lo.x, 0, 0}, {0, cutter.hi.y - cutter.lo.y, 0},
                              {0, 0, cutter.hi.z - cutter.lo.z}},
            cutter.lo),
        frame(), measure::lab::default_tolerance);
    double lab = 0, xyz = 0, both_lab = 0, both_xyz = 0;
    for (const Box& p : pieces) {
        lab += box_lab(p);
        xyz += box_xyz(p);
        both_lab += box_lab(meet(p, cutter));
        both_xyz += box_xyz(meet(p, cutter));
    }
    const auto got = measure::ray_volumes({&surface, &box});
    EXPECT_NEAR(got[0][0].lab / lab, 1, 2e-4);
    EXPECT_NEAR(got[0][0].xyz / xyz, 1, 2e-4);
    EXPECT_NEAR(got[0][1].lab / both_lab, 1, 2e-4);
    EXPECT_NEAR(got[0][1].xyz / both_xyz, 1, 2e-4);
    EXPECT_NEAR(got[1][1].lab / box_lab(cutter), 1, 2e-4);
    // The surface's own figures by the flux through it.
    const measure::LabVolume whole = measure::surface_volume(mesh.vertex, mesh.triangle, frame());
    EXPECT_NEAR(whole.lab / lab, 1, 1e-6);
    EXPECT_NEAR(whole.xyz / xyz, 1, 1e-12);

    // S adds up over the pieces, at lightnesses where the neutral point lies inside, in the
    // tunnel and below the box's corner, and at hues along the faces and between them.
    std::vector<LabSolid> solids;
    for (const Box& p : pieces)
        solids.emplace_back(
            measure::Zonotope(
                {{p.hi.x - p.lo.x, 0, 0}, {0, p.hi.y - p.lo.y, 0}, {0, 0, p.hi.z - p.lo.z}}, p.lo),
            frame(), measure::lab::default_tolerance);
    std::vector<double> hues;
    for (int j = 0; j < 96; j++) hues.push_back(j * M_PI / 48 + 0.01);
    for (double h : {0.0, M_PI / 2, M_PI, 1.5 * M_PI}) hues.push_back(h);
    int compared = 0;
    for (double l = 4; l < 98; l += 3.7) {
        const std::vector<double> got = measure::chroma_moments(surface, l, hues);
        std::vector<double> want(hues.size(), 0.0);
        for (const LabSolid& piece : solids) {
            const std::vector<double> s = measure::chroma_moments(piece, l, hues);
            for (size_t k = 0; k < hues.size(); k++) want[k] += s[k];
        }
        for (size_t k = 0; k < hues.size(); k++) {
            ASSERT_NEAR(got[k], want[k], 1e-9 * (1 + want[k])) << l << " " << hues[k];
            compared += want[k] > 0;
        }
    }
    EXPECT_GT(compared, 1000);

    // The rings' areas against the volumes below each ring's top, in closed form.
    const measure::GamutRings r = measure::gamut_rings(surface);
    for (int k = 0; k < measure::GamutRings::rings; k++) {
        double area = 0, volume = 0;
        for (int j = 0; j < measure::GamutRings::hues; j++)
            area += r.radius[k][j] * r.radius[k][j] * M_PI / measure::GamutRings::hues;
        for (const Box& p : pieces) {
            Box slab = p;
            slab.hi.y = std::min(p.hi.y, lab_finv((10.0 * (k + 1) + 16) / 116));
            volume += box_lab(slab);
        }
        EXPECT_NEAR(area / volume, 1, 1e-3) << "ring " << k + 1;
        if (k == measure::GamutRings::rings - 1) {
            EXPECT_NEAR(r.volume_lab_0_100 / volume, 1, 1e-6);
        }
    }
}

} // namespace
