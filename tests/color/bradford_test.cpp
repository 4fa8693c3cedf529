// Bradford adaptation between two whites.
#include <gtest/gtest.h>

#include "color/bradford.h"

#include <cmath>

namespace {

// D65 and D50 as colour-management references tabulate them (D50 to five decimals, not the
// ICC's four); their published D65-to-D50 Bradford matrix (seven decimals) comes from these.
const double d65[3] = {0.95047, 1.0, 1.08883};
const double d50_five[3] = {0.96422, 1.0, 0.82521};

TEST(Bradford, CarriesTheSourceWhiteOntoTheDestinationWhite)
{
    double m[3][3];
    bradford(d65, d50_white, m);
    for (int r = 0; r < 3; r++) {
        const double v = m[r][0] * d65[0] + m[r][1] * d65[1] + m[r][2] * d65[2];
        EXPECT_NEAR(v, d50_white[r], 1e-15);
    }
}

TEST(Bradford, MatchesThePublishedD65ToD50Matrix)
{
    const double published[3][3] = {{1.0478112, 0.0228866, -0.0501270},
        {0.0295424, 0.9904844, -0.0170491}, {-0.0092345, 0.0150436, 0.7521316}};
    double m[3][3];
    bradford(d65, d50_five, m);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) EXPECT_NEAR(m[r][c], published[r][c], 1e-6) << r << c;
}

TEST(Bradford, TheWayBackIsTheInverse)
{
    double there[3][3], back[3][3];
    bradford(d65, d50_white, there);
    bradford(d50_white, d65, back);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) {
            double p = 0;
            for (int k = 0; k < 3; k++) p += back[r][k] * there[k][c];
            EXPECT_NEAR(p, r == c ? 1.0 : 0.0, 1e-15);
        }
}

TEST(Invert3, RejectsSingularAndNonFiniteMatrices)
{
    double inv[3][3];
    const double singular[3][3] = {{1, 2, 3}, {2, 4, 6}, {0, 1, 1}};
    EXPECT_FALSE(invert3(singular, inv));
    const double nan[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, std::nan("")}};
    EXPECT_FALSE(invert3(nan, inv));
    const double m[3][3] = {{2, 0, 1}, {0, 1, 0}, {1, 0, 1}};
    ASSERT_TRUE(invert3(m, inv));
    EXPECT_DOUBLE_EQ(inv[0][0], 1);
    EXPECT_DOUBLE_EQ(inv[0][2], -1);
    EXPECT_DOUBLE_EQ(inv[2][2], 2);
}

} // namespace
