// CIELAB of the frame's colours: the adaptation to D50 and the two branches of f.
#include <gtest/gtest.h>

#include <cmath>

#include "color/bradford.h"
#include "color/colorsetup.h"
#include "color/colorspace.h"
#include "color/lab.h"
#include "color/refwhite.h"
#include "color/solids.h"
#include "color/spectra.h"

namespace {

class Lab : public ::testing::Test {
protected:
    static void SetUpTestSuite() { colorsetup(); }
};

// f is continuous with a continuous slope where its branches meet, and its inverse undoes it
// on both branches, negative arguments included.
TEST_F(Lab, BranchesOfFMeetSmoothlyAndInvert)
{
    const double t0 = lab_kink, e = 1e-7;
    EXPECT_NEAR(std::cbrt(t0), (24389.0 / 27 * t0 + 16) / 116, 1e-15);
    EXPECT_DOUBLE_EQ(lab_f(t0), lab_fkink);
    EXPECT_NEAR(1 / (3 * std::cbrt(t0 * t0)), lab_slope, 1e-13);
    EXPECT_NEAR((lab_f(t0) - lab_f(t0 - e)) / e, lab_slope, 1e-8);
    EXPECT_NEAR((lab_f(t0 + e) - lab_f(t0)) / e, lab_slope, 1e-4);
    EXPECT_DOUBLE_EQ(lab_f(1), 1);
    EXPECT_DOUBLE_EQ(lab_f(0), 16.0 / 116);
    EXPECT_LT(lab_f(-0.001), lab_f(0)); // the straight line goes on below 0
    for (double t : {-0.05, -1e-4, 0.0, 0.004, 0.00885, 0.0089, 0.02, 0.3, 1.0, 1.7})
        EXPECT_NEAR(lab_finv(lab_f(t)), t, 1e-15 * (1 + std::fabs(t))) << t;
}

TEST_F(Lab, WhiteIsL100AndBlackIsL0)
{
    double lab[3];
    const double white[3] = {xxn, 1, zzn};
    xyz_to_lab(white, lab);
    EXPECT_NEAR(lab[0], 100, 1e-12);
    EXPECT_NEAR(lab[1], 0, 1e-12);
    EXPECT_NEAR(lab[2], 0, 1e-12);
    const double black[3] = {0, 0, 0};
    xyz_to_lab(black, lab);
    for (double v : lab) EXPECT_EQ(v, 0);

    double t[3][3];
    lab_frame(t);
    for (int r = 0; r < 3; r++) EXPECT_NEAR(t[r][0] * xxn + t[r][1] + t[r][2] * zzn, 1, 1e-15) << r;
    const Xyz adapted = apply(lab_adaptation(), {xxn, 1, zzn});
    EXPECT_NEAR(adapted.x, d50_white.x, 1e-15);
    EXPECT_NEAR(adapted.y, d50_white.y, 1e-15);
    EXPECT_NEAR(adapted.z, d50_white.z, 1e-15);
}

// The sRGB primaries in D50 CIELAB after Bradford adaptation, as colour-management references
// tabulate them (to two decimals, from a D65 white and matrix of their own roundings).
TEST_F(Lab, SrgbPrimariesMatchPublishedValues)
{
    loadmatrices(solid(1).matrices);
    const double primary[3][3] = {{xr, yr, zr}, {xg, yg, zg}, {xb, yb, zb}};
    const double published[3][3] = {
        {54.29, 80.80, 69.89}, {87.82, -79.29, 80.99}, {29.57, 68.30, -112.03}};
    for (int p = 0; p < 3; p++) {
        double lab[3];
        xyz_to_lab(primary[p], lab);
        for (int c = 0; c < 3; c++) EXPECT_NEAR(lab[c], published[p][c], 0.05) << p << c;
    }
}

} // namespace
