// Bradford adaptation between two whites.
#include <gtest/gtest.h>

#include "color/bradford.h"

namespace {

// D65 and D50 as colour-management references tabulate them (D50 to five decimals, not the
// ICC's four); their published D65-to-D50 Bradford matrix (seven decimals) comes from these.
const Xyz d65 = {0.95047, 1.0, 1.08883};
const Xyz d50_five = {0.96422, 1.0, 0.82521};

TEST(Bradford, CarriesTheSourceWhiteOntoTheDestinationWhite)
{
    const Xyz v = apply(bradford(d65, d50_white), d65);
    EXPECT_NEAR(v.x, d50_white.x, 1e-15);
    EXPECT_NEAR(v.y, d50_white.y, 1e-15);
    EXPECT_NEAR(v.z, d50_white.z, 1e-15);
}

TEST(Bradford, MatchesThePublishedD65ToD50Matrix)
{
    const double published[3][3] = {{1.0478112, 0.0228866, -0.0501270},
        {0.0295424, 0.9904844, -0.0170491}, {-0.0092345, 0.0150436, 0.7521316}};
    const Matrix3 m = bradford(d65, d50_five);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) EXPECT_NEAR(m.m[r][c], published[r][c], 1e-6) << r << c;
}

TEST(Bradford, TheWayBackIsTheInverse)
{
    const Matrix3 p = multiply(bradford(d50_white, d65), bradford(d65, d50_white));
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) EXPECT_NEAR(p.m[r][c], r == c ? 1.0 : 0.0, 1e-15);
}

} // namespace
