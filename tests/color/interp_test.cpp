// Resampling of the 5 nm tables to the 0.5 nm grid.
#include <gtest/gtest.h>

#include <cmath>

#include "color/spectra.h"

namespace {

class Interp : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        nmax = 81;
        nmax10 = 801;
        interp();
    }
};

// Every 10th output sample is its 5 nm node, bit for bit, including 780 nm.
TEST_F(Interp, NodesReproducedExactly)
{
    for (int i = 0; i < 81; i++) {
        EXPECT_EQ(dd65[10 * i], d65[i]) << i;
        EXPECT_EQ(xxbar[10 * i], xbar[i]) << i;
        EXPECT_EQ(yybar[10 * i], ybar[i]) << i;
        EXPECT_EQ(zzbar[10 * i], zbar[i]) << i;
    }
    EXPECT_EQ(yybar[350], 1.0);
    EXPECT_EQ(dd65[360], 100.0);
    EXPECT_EQ(xxbar[800], 0.000042);
}

TEST_F(Interp, IlluminantIsLinear)
{
    EXPECT_EQ(dd65[5], 0.5 * d65[0] + 0.5 * d65[1]);
    // 0.3 of the way from 450 to 455 nm
    EXPECT_EQ(dd65[143], 0.7 * d65[14] + 0.3 * d65[15]);
    // last interval, last sample before the copied end node
    EXPECT_EQ(dd65[799], 0.1 * d65[79] + 0.9 * d65[80]);
}

// The first and last 5 nm intervals use quadratics, the rest cubics.
TEST_F(Interp, QuadraticsAtTheEnds)
{
    EXPECT_EQ(zzbar[1], 0.855 * zbar[0] + 0.19 * zbar[1] + -0.045 * zbar[2]);
    EXPECT_EQ(xxbar[7], 0.195 * xbar[0] + 0.91 * xbar[1] + -0.105 * xbar[2]);
    EXPECT_EQ(yybar[799], -0.045 * ybar[78] + 0.19 * ybar[79] + 0.855 * ybar[80]);
    EXPECT_EQ(yybar[795], -0.125 * ybar[78] + 0.75 * ybar[79] + 0.375 * ybar[80]);
}

TEST_F(Interp, CubicInsideUsesFourNeighbours)
{
    // interval 1, the first cubic one, reaches back to sample 0
    EXPECT_EQ(
        xxbar[11], -0.0285 * xbar[0] + 0.9405 * xbar[1] + 0.1045 * xbar[2] + -0.0165 * xbar[3]);
    // interval 78, the last cubic one, reaches forward to sample 80
    EXPECT_EQ(yybar[785],
        -0.0625 * ybar[77] + 0.5625 * ybar[78] + 0.5625 * ybar[79] + -0.0625 * ybar[80]);
    EXPECT_EQ(
        zzbar[302], -0.048 * zbar[29] + 0.864 * zbar[30] + 0.216 * zbar[31] + -0.032 * zbar[32]);
}

// The cubic overshoots the tabulated peak of xbar a little below 600 nm.
TEST_F(Interp, XbarPeakOvershootsBelow600nm)
{
    int jmax = 0;
    for (int j = 1; j < 801; j++)
        if (xxbar[j] > xxbar[jmax]) jmax = j;
    EXPECT_EQ(jmax, 437);
    EXPECT_GT(xxbar[jmax], 1.0622);
}

// Where the cubic runs into the zeros of zbar it dips slightly below zero and stays there.
TEST_F(Interp, ZbarDipsBelowZeroJustAbove650nm)
{
    for (int j = 540; j < 801; j++) {
        if (j >= 541 && j <= 549) {
            EXPECT_LT(zzbar[j], 0.0) << j;
            EXPECT_LT(std::fabs(zzbar[j]), 1e-6) << j;
        } else {
            EXPECT_EQ(zzbar[j], 0.0) << j;
        }
    }
    for (int j = 0; j < 540; j++) EXPECT_GT(zzbar[j], 0.0) << j;
}

// The weight constants are the Lagrange basis values at x = k/10, and every one of
// them is the one interp() applies: a mistyped digit in any row shows up here.
TEST_F(Interp, CubicWeightsAreLagrangeValues)
{
    const double c[10][4] = {{0.0, 1.0, 0.0, 0.0}, {-0.0285, 0.9405, 0.1045, -0.0165},
        {-0.048, 0.864, 0.216, -0.032}, {-0.0595, 0.7735, 0.3315, -0.0455},
        {-0.064, 0.672, 0.448, -0.056}, {-0.0625, 0.5625, 0.5625, -0.0625},
        {-0.056, 0.448, 0.672, -0.064}, {-0.0455, 0.3315, 0.7735, -0.0595},
        {-0.032, 0.216, 0.864, -0.048}, {-0.0165, 0.1045, 0.9405, -0.0285}};
    for (int k = 0; k < 10; k++) {
        double x = k / 10.0;
        EXPECT_NEAR(c[k][0], -x * (x - 1) * (x - 2) / 6, 1e-15) << k;
        EXPECT_NEAR(c[k][1], (x + 1) * (x - 1) * (x - 2) / 2, 1e-15) << k;
        EXPECT_NEAR(c[k][2], -(x + 1) * x * (x - 2) / 2, 1e-15) << k;
        EXPECT_NEAR(c[k][3], (x + 1) * x * (x - 1) / 6, 1e-15) << k;
        // interval 40 (580 to 585 nm), bit for bit
        double want =
            c[k][0] * ybar[39] + c[k][1] * ybar[40] + c[k][2] * ybar[41] + c[k][3] * ybar[42];
        EXPECT_EQ(yybar[400 + k], want) << k;
    }
}

// Every sample of the two quadratic intervals agrees with the Lagrange formulas.
TEST_F(Interp, QuadraticWeightsAreLagrangeValues)
{
    for (int k = 0; k < 10; k++) {
        double x = k / 10.0;
        double first =
            (x - 1) * (x - 2) / 2 * zbar[0] - x * (x - 2) * zbar[1] + x * (x - 1) / 2 * zbar[2];
        EXPECT_NEAR(zzbar[k], first, 1e-14 * zbar[2]) << k;
        double last =
            x * (x - 1) / 2 * xbar[78] + (1 - x * x) * xbar[79] + x * (x + 1) / 2 * xbar[80];
        EXPECT_NEAR(xxbar[790 + k], last, 1e-14 * xbar[78]) << k;
    }
}

} // namespace
