// The spaces a solid is seen in: CAM16 against the published worked example, the white and
// black where each space puts them, and the ways back from CIELAB and xyY.
#include <gtest/gtest.h>

#include <cmath>

#include "color/cam16.h"
#include "color/colorsetup.h"
#include "color/lab.h"
#include "color/refwhite.h"
#include "color/view_space.h"

namespace {

constexpr double pi = 3.14159265358979323846;

class ViewSpace : public ::testing::Test {
protected:
    static void SetUpTestSuite() { colorsetup(); }
};

// Li et al. 2017's conditions with XYZ = (19.01, 20.00, 21.78) under (95.05, 100, 108.88),
// L_A = 318.31, Y_b = 20, average surround: J 41.731207905, C 0.103355739, h 217.067959767,
// M 0.107436772 (the figures published with the model's reference code).
TEST_F(ViewSpace, Cam16MatchesThePublishedExample)
{
    const Cam16Conditions v = cam16_conditions({95.05, 100.0, 108.88}, 318.31, 20, 1, 0.69, 1);
    const Cam16 c = cam16(v, {19.01, 20.00, 21.78});
    EXPECT_NEAR(c.J, 41.731207905126638, 1e-9);
    EXPECT_NEAR(c.C, 0.103355738709070, 1e-9);
    EXPECT_NEAR(c.M, 0.107436772335905, 1e-9);
    EXPECT_NEAR(c.h * 180 / pi + 360, 217.067959767393010, 1e-7);
}

// The white at 1 up the vertical axis and black at the origin, in every space that has them.
// At L_A = 4.07 cd/m^2 CAM16 adapts incompletely (D = 0.83), so its white keeps a faint tint.
TEST_F(ViewSpace, WhiteAndBlackSitOnTheVerticalAxis)
{
    const Xyz white{xxn, 1.0, zzn};
    for (Space s : {Space::lab, Space::cam16ucs}) {
        const SpaceMap map(s);
        const double tint = s == Space::lab ? 1e-12 : 0.03;
        double w[3], k[3];
        ASSERT_TRUE(map.drawn(white, w));
        EXPECT_NEAR(w[0], 0, tint) << space_word(s);
        EXPECT_NEAR(w[1], 1, 1e-12) << space_word(s);
        EXPECT_NEAR(w[2], 0, tint) << space_word(s);
        ASSERT_TRUE(map.drawn({0, 0, 0}, k));
        for (double c : k) EXPECT_NEAR(c, 0, 1e-12) << space_word(s);
    }
    const SpaceMap xyy(Space::xyy);
    double w[3], k[3];
    ASSERT_TRUE(xyy.drawn(white, w));
    EXPECT_DOUBLE_EQ(w[0], xxn / (xxn + 1 + zzn));
    EXPECT_DOUBLE_EQ(w[1], 1);
    EXPECT_DOUBLE_EQ(w[2], 1 / (xxn + 1 + zzn));
    EXPECT_FALSE(xyy.drawn({0, 0, 0}, k));
    EXPECT_FALSE(xyy.drawn({4e-13, 3e-13, 3e-13}, k));
    EXPECT_TRUE(xyy.drawn({4e-13, 3e-13, 4e-13}, k));
    // Where CAM16's numbers run out (scaled to Y = 100 past a double's range), no place, and no
    // NaN handed on to the projection.
    EXPECT_FALSE(SpaceMap(Space::cam16ucs).drawn({1e308, 1e308, 1e308}, k));
}

// Drawn CIELAB is gamut-info's L*a*b* rearranged, and CAM16-UCS grows with the colourfulness.
TEST_F(ViewSpace, DrawnCoordinatesAreTheUnitsRearranged)
{
    const Xyz p{0.3, 0.2, 0.1};
    double lab[3];
    const double xyz[3] = {p.x, p.y, p.z};
    xyz_to_lab(xyz, lab);
    double d[3];
    ASSERT_TRUE(SpaceMap(Space::lab).drawn(p, d));
    EXPECT_EQ(d[0], lab[1] / 100);
    EXPECT_EQ(d[1], lab[0] / 100);
    EXPECT_EQ(d[2], -lab[2] / 100);

    const SpaceMap cam(Space::cam16ucs);
    double u[3];
    ASSERT_TRUE(cam.units(p, u));
    ASSERT_TRUE(cam.drawn(p, d));
    EXPECT_EQ(d[0], u[1] / 100);
    EXPECT_EQ(d[1], u[0] / 100);
    EXPECT_EQ(d[2], -u[2] / 100);
    EXPECT_GT(std::hypot(u[1], u[2]), 20); // a reddish colour, far from grey
}

// CIELAB and xyY back to XYZ, on both branches of f and for colours that lie beyond the
// spectrum's reach.
TEST_F(ViewSpace, LabAndXyyRoundTrip)
{
    const Xyz colours[] = {{0.3, 0.2, 0.1}, {0.001, 0.002, 0.0005}, {0.9505, 1.0, 1.089},
        {0.05, 0.3, 0.9}, {-0.01, 0.02, 0.01}};
    for (Space s : {Space::xyz, Space::xyy, Space::lab}) {
        const SpaceMap map(s);
        for (const Xyz& p : colours) {
            double u[3];
            Xyz back{};
            ASSERT_TRUE(map.units(p, u));
            ASSERT_TRUE(map.xyz_of_units(u, back));
            EXPECT_NEAR(back.x, p.x, 1e-14) << space_word(s);
            EXPECT_NEAR(back.y, p.y, 1e-14) << space_word(s);
            EXPECT_NEAR(back.z, p.z, 1e-14) << space_word(s);
        }
    }
    double u[3];
    Xyz back{};
    EXPECT_FALSE(SpaceMap(Space::cam16ucs).xyz_of_units(u, back));
}

TEST_F(ViewSpace, WordsAndNames)
{
    for (Space s : all_spaces) EXPECT_EQ(space_of_word(space_word(s)), s);
    EXPECT_FALSE(space_of_word("XYZ"));
    EXPECT_FALSE(space_of_word(""));
    EXPECT_FALSE(space_of_word("cam16"));
    EXPECT_STREQ(space_legend(Space::xyz), "");
    EXPECT_STREQ(space_legend(Space::lab), "Space: CIELAB (D50)");
}

} // namespace
