// The inside test and the distances against the exact zonotope along rays from its centre.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <random>

#include "measure/measure.h"
#include "zonotope.h"

namespace {

using measure::Point;

Point along(Point c, Point d, double t) { return {c.x + t * d.x, c.y + t * d.y, c.z + t * d.z}; }

class Exact : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        measure::prepare();
        zonotope::load();
    }
};

// Where the measured inside test turns from in to out along the ray, by bisection.
// The direction in which the measured distance grows fastest: from the nearest point to p.
Point gradient(Point p)
{
    const double e = 1e-7, d = measure::distance_to_optimal(p);
    return {(measure::distance_to_optimal({p.x + e, p.y, p.z}) - d) / e,
        (measure::distance_to_optimal({p.x, p.y + e, p.z}) - d) / e,
        (measure::distance_to_optimal({p.x, p.y, p.z + e}) - d) / e};
}

double measuredexit(Point c, Point d)
{
    double lo = 0, hi = 2;
    for (int k = 0; k < 60; k++) {
        const double mid = (lo + hi) / 2;
        (measure::inside(5, along(c, d, mid)) ? lo : hi) = mid;
    }
    return lo;
}

TEST_F(Exact, InsideTurnsWithinTheBoundOfTheSurfaceAlongRays)
{
    const Point c = zonotope::centre();
    std::mt19937 rng(13);
    std::normal_distribution<double> normal;
    int proven = 0, rays = 0;
    double worst = 0, worstdistance = 0;
    // 300 random directions, then 100 towards surface points at levels near black, in the
    // middle and near white, where the solid narrows to its vertices and bends most sharply.
    const measure::Mesh m = measure::mesh(5);
    const int ringsize = (static_cast<int>(m.vertex.size()) - 2) / 301;
    for (int k = 0; k < 400; k++) {
        Point d = {normal(rng), normal(rng), normal(rng)};
        if (k >= 300) {
            const int levels[5] = {1, 20, 150, 280, 299};
            const Point v = m.vertex[2 + levels[k % 5] * ringsize + (k - 300) / 5 * ringsize / 20];
            d = {v.x - c.x, v.y - c.y, v.z - c.z};
        }
        const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        d = {d.x / len, d.y / len, d.z / len};
        const zonotope::Exit e = zonotope::exit(d);
        rays++;
        if (!e.proven) continue;
        proven++;
        const double t = measuredexit(c, d);
        worst = std::max(worst, std::fabs(t - e.t));
        EXPECT_LE(std::fabs(t - e.t), measure::inside_bound) << k;
        EXPECT_TRUE(measure::inside(5, along(c, d, e.t - 0.001))) << k;
        EXPECT_FALSE(measure::inside(5, along(c, d, e.t + 0.001))) << k;
        if (k % 5 != 0) continue;
        // Distances from points 0.02 out and in, against the exact bound on the other side.
        const Point out = along(c, d, e.t + 0.02), in = along(c, d, e.t - 0.02);
        const double below = zonotope::distancebelow(out, gradient(out)),
                     above = zonotope::depthabove(in);
        const double dout = measure::distance_to_optimal(out);
        const double din = measure::distance_to_optimal(in);
        EXPECT_GE(dout, below - 1e-12) << k;
        EXPECT_LE(din, above + 1e-12) << k;
        worstdistance = std::max({worstdistance, dout - below, above - din});
        EXPECT_LE(dout - below, measure::distance_bound)
            << k << " " << out.x << " " << out.y << " " << out.z << " d " << dout << " below "
            << below;
        EXPECT_LE(above - din, measure::distance_bound) << k;
    }
    std::cout << "proven exits " << proven << " of " << rays << ", largest radial error " << worst
              << ", largest distance error " << worstdistance << "\n";
    EXPECT_GE(proven, rays * 9 / 10);
}

// Points of the exact surface between the computed levels: bands of whole steps of every start
// (in steps of 8) and of lengths that reach the narrow ends near black and white most densely.
// Their distance from the measured surface is its error.
TEST_F(Exact, BandVerticesLieWithinTheBoundOfTheMeasuredSurface)
{
    const int lengths[] = {1, 2, 3, 4, 6, 8, 11, 16, 23, 32, 45, 64, 90, 128, 181, 256, 362, 400};
    double worst = 0;
    int tested = 0, inner = 0;
    for (int start = 0; start < 801; start += 8) {
        for (int len : lengths) {
            for (int l : {len, 801 - len}) {
                if (!zonotope::onsurface(start, l)) {
                    inner++;
                    continue;
                }
                tested++;
                const Point v = zonotope::band(start, l);
                const double d = measure::distance_to_optimal(v);
                worst = std::max(worst, d);
                EXPECT_LE(d, measure::inside_bound) << start << " " << l;
            }
        }
    }
    std::cout << "band vertices on the surface " << tested << " (not shown: " << inner
              << "), largest distance from the measured surface " << worst << "\n";
    EXPECT_GT(tested, 1000); // enough of them shown to lie on the surface
}

// Every coloured corner of every RGB solid: in or out as the exact ray exit says, and its
// distance to the surface within the bound of the exact one. The mesh lies inside the
// zonotope, so the measured distance is an upper bound outside and a lower bound inside; the
// zonotope gives the other side.
TEST_F(Exact, CornersInOrOutAndTheirDistances)
{
    const Point c = zonotope::centre();
    double worst = 0;
    int outside = 0;
    for (int model = 1; model <= 4; model++) {
        for (int k = 0; k < 6; k++) {
            const Point p = measure::corner(model, measure::Corner(k));
            Point d = {p.x - c.x, p.y - c.y, p.z - c.z};
            const double r = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            d = {d.x / r, d.y / r, d.z / r};
            const zonotope::Exit e = zonotope::exit(d);
            ASSERT_TRUE(e.proven) << model << " " << k;
            const bool in = r <= e.t;
            EXPECT_EQ(measure::inside(5, p), in) << model << " " << k;
            const double measured = measure::distance_to_optimal(p);
            double error;
            if (in) {
                const double above = zonotope::depthabove(p);
                EXPECT_LE(measured, above + 1e-12) << model << " " << k;
                error = above - measured;
            } else {
                outside++;
                const double below = zonotope::distancebelow(p, gradient(p));
                EXPECT_GE(measured, below - 1e-12) << model << " " << k;
                error = measured - below;
            }
            worst = std::max(worst, error);
            EXPECT_LE(error, measure::distance_bound) << model << " " << k;
        }
    }
    std::cout << "corners outside " << outside << ", largest distance error " << worst << "\n";
    EXPECT_EQ(outside, 16); // all but sRGB's six and Adobe RGB's blue and yellow
}

} // namespace
