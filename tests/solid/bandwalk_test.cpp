// The rules of a single band walk of the optimal colour solid, for the one-walk helper and
// the literal walk alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "color/colorsetup.h"
#include "color/refwhite.h"
#include "color/spectra.h"
#include "optcompute_literal.h"
#include "solid/bandwalk.h"

namespace {

class BandWalk : public ::testing::Test {
protected:
    // The 0.5 nm arrays, the white and the per-step sums of the band walk.
    static void SetUpTestSuite()
    {
        colorsetup();
        bandprep();
    }
};

// Single points on the step rule, for the literal walk and for the one-walk helper.
int fastpoint(int f, double l, int j, double xyz[3])
{
    double* const out[3] = {&xyz[0], &xyz[1], &xyz[2]};
    int step = -1;
    bandwalk(f, j, &l, 1, out, 1, &step);
    return step;
}

using PointFn = int (*)(int, double, int, double[3]);
struct Impl {
    const char* name;
    PointFn fn;
} const impls[] = {{"literal", literalpoint}, {"one-walk", fastpoint}};

TEST_F(BandWalk, CandidateEqualToTheLevelDoesNotCross)
{
    const double v = literalcandidate(1, 300, 20);
    for (const Impl& m : impls) {
        double xyz[3];
        EXPECT_EQ(m.fn(1, v, 300, xyz), 21) << m.name;
        EXPECT_EQ(xyz[1], v) << m.name; // u = 0 in the next step
        EXPECT_EQ(m.fn(1, std::nextafter(v, 0.0), 300, xyz), 20) << m.name;
    }
}

TEST_F(BandWalk, UpwardBandWrapsFrom800To0)
{
    for (int m = 700; m <= 800; m++) ASSERT_EQ(zzbar[m], 0.0) << m;
    // Steps 0..99 run from sample 700 to 800; step 100 goes from sample 800 to sample 0.
    const double before = literalcandidate(1, 700, 99);
    const double after = literalcandidate(1, 700, 100);
    const double wrap = (yybar[800] * dd65[800] + yybar[0] * dd65[0]) * 0.005 * h / yy0;
    ASSERT_NEAR(after - before, wrap, 1e-9 * wrap);
    for (const Impl& m : impls) {
        double xyz[3];
        EXPECT_EQ(m.fn(1, before * (1 - 1e-9), 700, xyz), 99) << m.name;
        EXPECT_EQ(xyz[2], 0.0) << m.name; // no Z beyond 730 nm
        EXPECT_EQ(m.fn(1, (before + after) / 2, 700, xyz), 100) << m.name;
        EXPECT_GT(xyz[2], 0.0) << m.name; // part of sample 0 (380 nm) is in
    }
}

TEST_F(BandWalk, WholeCircleAtOrBelowTheLevelStoresTheTotals)
{
    // Totals: the white's trapezoid sums plus the one step from sample 800 to sample 0.
    auto wrap = [](const double* q) {
        return (q[800] * dd65[800] + q[0] * dd65[0]) * 0.005 * h / yy0;
    };
    const double total[3] = {xxn + wrap(xxbar), 1 + wrap(yybar), zzn + wrap(zzbar)};
    for (const Impl& m : impls)
        for (int f : {1, 2, 3, 6})
            for (int j : {0, 123, 800}) {
                double xyz[3];
                EXPECT_EQ(m.fn(f, 5.0, j, xyz), 801) << m.name << " family " << f << " start " << j;
                for (int r = 0; r < 3; r++)
                    EXPECT_NEAR(xyz[r], total[r], 1e-12)
                        << m.name << " family " << f << " start " << j;
            }
}

TEST_F(BandWalk, OneWalkServesSeveralLevelsPerStepAndBeyondTheTotal)
{
    // Two levels inside one step, one at the step's start, one above everything.
    const int f = 4, j = 250;
    const double p = literalcandidate(f, j, 40);
    const double v = literalcandidate(f, j, 41);
    const double lev[5] = {p, p + 0.25 * (v - p), p + 0.75 * (v - p), 5.0, 6.0};
    double x[5], y[5], z[5];
    double* const out[3] = {x, y, z};
    int step[5];
    bandwalk(f, j, lev, 5, out, 1, step);
    const int want[5] = {41, 41, 41, 801, 801};
    for (int n = 0; n < 5; n++) {
        double xyz[3];
        EXPECT_EQ(step[n], want[n]) << n;
        EXPECT_EQ(literalpoint(f, lev[n], j, xyz), want[n]) << n;
        const double got[3] = {x[n], y[n], z[n]};
        EXPECT_EQ(std::memcmp(xyz, got, sizeof xyz), 0) << n;
    }
    EXPECT_LT(x[0], x[1]);
    EXPECT_LT(x[1], x[2]);
}

} // namespace
