// The integration constant and the D65 white.
#include <gtest/gtest.h>

#include <cmath>

#include "color/colorsetup.h"
#include "color/refwhite.h"
#include "color/spectra.h"

namespace {

double ulp(double x) { return std::nextafter(x, INFINITY) - x; }

class RefWhite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { colorsetup(); }
    // D65-weighted sum of one 0.5 nm array, the two end samples at the given weight.
    static double sum(const double* s, double endweight)
    {
        double acc = 0.0;
        for (int j = 0; j < 801; j++) {
            double w = dd65[j] / 100;
            if (j == 0 || j == 800) w = w * endweight;
            acc = acc + s[j] * w;
        }
        return acc;
    }
};

// h is 0.5 nm over the 5 nm trapezoid integral of ybar, to the last bit.
TEST_F(RefWhite, IntegrationConstant)
{
    double s = 0.0;
    for (int i = 0; i < 81; i++) s += (i == 0 || i == 80) ? 0.5 * ybar[i] : ybar[i];
    EXPECT_EQ(h, 0.5 / (5 * s));
    EXPECT_EQ(h, 0.004679172535128887);
}

TEST_F(RefWhite, D65White)
{
    // D65 at 100 = 1.0 carries a little less luminance than a flat spectrum of 1
    EXPECT_LT(yy0, 0.99);
    EXPECT_GT(yy0, 0.98);
    EXPECT_NEAR(xxn, 0.9504, 1e-4);
    // the 0.5 nm resampling puts Z/Y at 1.08860, a little below the usually quoted 1.0888
    EXPECT_NEAR(zzn, 1.0889, 5e-4);
}

// h cancels out of the ratios; the end samples enter at half weight.
TEST_F(RefWhite, RatiosOfHalfWeightedSums)
{
    double sx = sum(xxbar, 0.5), sy = sum(yybar, 0.5), sz = sum(zzbar, 0.5);
    EXPECT_EQ(yy0, sy * h);
    EXPECT_NEAR(xxn, sx / sy, 4 * ulp(xxn));
    EXPECT_NEAR(zzn, sz / sy, 4 * ulp(zzn));

    // full end weights would move the ratios, though by less than 1e-5
    double zfull = sum(zzbar, 1.0) / sum(yybar, 1.0);
    EXPECT_NE(std::fabs(zfull - zzn), 0.0);
    EXPECT_LT(std::fabs(zfull - zzn), 1e-5);
    double xfull = sum(xxbar, 1.0) / sum(yybar, 1.0);
    EXPECT_GT(std::fabs(xfull - xxn), 8 * ulp(xxn));
}

} // namespace
