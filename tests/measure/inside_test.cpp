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
    // Runs once before the first test: both the measured solid and the exact zonotope must be
    // ready before either is queried.
    static void SetUpTestSuite()
    {
        measure::prepare();
        zonotope::load();
    }
};

// Where the measured inside test turns from in to out along the ray, by bisection.
double measuredexit(Point c, Point d)
{
    // Takes c as inside and the point at t = 2 as outside, with one crossing between. Sixty
    // halvings shrink the interval to 2^-59, finer than a double resolves near 1. If no probe were
    // inside the result would be 0, if all were, about 2.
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
    double worst = 0;
    for (int k = 0; k < 300; k++) {
        Point d = {normal(rng), normal(rng), normal(rng)};
        const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // With d of unit length, t is a distance from the centre, so the 0.001 below means the
        // same on every ray.
        d = {d.x / len, d.y / len, d.z / len};
        const zonotope::Exit e = zonotope::exit(d);
        rays++;
        // Rays without a proven exit are not compared, but they still count in rays.
        if (!e.proven) continue;
        proven++;
        const double t = measuredexit(c, d);
        worst = std::max(worst, std::fabs(t - e.t));
        EXPECT_TRUE(measure::inside(5, along(c, d, e.t - 0.001))) << k;
        EXPECT_FALSE(measure::inside(5, along(c, d, e.t + 0.001))) << k;
    }
    std::cout << "proven exits " << proven << " of " << rays << ", largest radial error " << worst
              << "\n";
    // Keeps the test from passing on a handful of rays: of 300, at least 270 must be proven.
    EXPECT_GE(proven, rays * 9 / 10);
}

} // namespace
