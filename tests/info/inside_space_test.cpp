// inside --space: colours given in CIELAB or xyY reach the inside tests as the XYZ they stand
// for. The Lab and xyY here come from the plain formulas (color/lab.h's xyz_to_lab, x = X / (X +
// Y + Z)), not from the map that inside carries them back with.
#include "measured_solids.h"

#include "color/lab.h"
#include "color/solids.h"
#include "color/view_space.h"
#include "info/given_colour.h"
#include "measure/measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

using measure::Point;

struct Given {
    double lab[3], xyy[3];
};

Given given(const Point& p)
{
    Given g;
    const double xyz[3] = {p.x, p.y, p.z};
    xyz_to_lab(xyz, g.lab);
    const double s = p.x + p.y + p.z;
    g.xyy[0] = p.x / s;
    g.xyy[1] = p.y / s;
    g.xyy[2] = p.y;
    return g;
}

Point back(Space space, const double units[3])
{
    double xyz[3];
    std::string error;
    EXPECT_TRUE(info::given_xyz(SpaceMap(space), units, xyz, error)) << error;
    return {xyz[0], xyz[1], xyz[2]};
}

Point times(const Matrix3& m, const double c[3])
{
    return {m.m[0][0] * c[0] + m.m[0][1] * c[1] + m.m[0][2] * c[2],
        m.m[1][0] * c[0] + m.m[1][1] * c[1] + m.m[1][2] * c[2],
        m.m[2][0] * c[0] + m.m[2][1] * c[1] + m.m[2][2] * c[2]};
}

// Colours 1e-7 in RGB inside or outside a face of each RGB solid, and random ones: in or out of
// the solid as their RGB says, given as XYZ, as CIELAB and as xyY, and back at their XYZ to
// rounding.
TEST(InsideSpaces, ColoursNearTheRgbSolidsFacesAnswerAsTheirRgb)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.02, 0.98);
    int in = 0, out = 0;
    for (const char* key : {"srgb", "p3-d65", "adobe-rgb", "rec2020"}) {
        const int model = find_solid(key);
        const Matrix3 m = solid(model).matrices.to_xyz();
        for (int i = 0; i < 3000; i++) {
            double rgb[3] = {unit(random), unit(random), unit(random)};
            const bool outside = i % 2 == 1;
            rgb[i % 3] = (i / 3 % 2 == 0 ? 0 : 1) + (outside == (i / 3 % 2 == 0) ? -1e-7 : 1e-7);
            const Point p = times(m, rgb);
            const Given g = given(p);
            const Point from_lab = back(Space::lab, g.lab), from_xyy = back(Space::xyy, g.xyy);
            for (const Point& q : {p, from_lab, from_xyy}) {
                ASSERT_EQ(measure::inside(model, q), !outside)
                    << key << " " << rgb[0] << " " << rgb[1] << " " << rgb[2];
                EXPECT_NEAR(q.x, p.x, 1e-14);
                EXPECT_NEAR(q.y, p.y, 1e-14);
                EXPECT_NEAR(q.z, p.z, 1e-14);
            }
            (outside ? out : in)++;
        }
    }
    EXPECT_EQ(in, out);
}

// Every solid, the optimal and the sampled ones too, answers a colour given as CIELAB or xyY as
// it answers its XYZ, wherever the answer does not change within 1e-9 of the colour.
TEST(InsideSpaces, EverySolidAnswersTheGivenColourAsItsXyz)
{
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> box(-0.05, 1.1);
    long compared = 0, in = 0;
    for (int i = 0; i < 20000; i++) {
        const Point p = {box(random), box(random), box(random)};
        if (!(p.x + p.y + p.z > 0.01)) continue;
        const Given g = given(p);
        const Point from_lab = back(Space::lab, g.lab), from_xyy = back(Space::xyy, g.xyy);
        for (int model = 1; model <= solid_count(); model++) {
            const bool answer = measure::inside(model, p);
            bool steady = true;
            for (int axis = 0; axis < 3 && steady; axis++)
                for (double d : {-1e-9, 1e-9}) {
                    Point q = p;
                    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) += d;
                    steady = steady && measure::inside(model, q) == answer;
                }
            if (!steady) continue;
            ASSERT_EQ(measure::inside(model, from_lab), answer) << solid(model).key;
            ASSERT_EQ(measure::inside(model, from_xyy), answer) << solid(model).key;
            compared++;
            in += answer;
        }
    }
    EXPECT_GT(compared, 50000);
    EXPECT_GT(in, compared / 20);
}

// Colours known in or out without the inside test: the greys of L* 50 (in every solid) and of
// L* above 100 or below 0 (in none, all being below the white in Y), and a green of Rec. 2020
// that lies outside sRGB by its RGB there, given as CIELAB and as xyY.
TEST(InsideSpaces, KnownColoursGivenInCielabAndXyy)
{
    for (int model = 1; model <= solid_count(); model++) {
        SCOPED_TRACE(solid(model).key);
        const double grey[3] = {50, 0, 0}, light[3] = {100.01, 0, 0}, dark[3] = {-0.5, 0, 0};
        EXPECT_TRUE(measure::inside(model, back(Space::lab, grey)));
        EXPECT_FALSE(measure::inside(model, back(Space::lab, light)));
        EXPECT_FALSE(measure::inside(model, back(Space::lab, dark)));
    }
    const int srgb = find_solid("srgb"), rec2020 = find_solid("rec2020");
    const double rgb[3] = {0.1, 0.8, 0.1};
    const Point green = times(solid(rec2020).matrices.to_xyz(), rgb);
    const Matrix3 to_srgb = solid(srgb).matrices.to_rgb();
    const double xyz[3] = {green.x, green.y, green.z};
    EXPECT_LT(times(to_srgb, xyz).x, -0.1); // far outside sRGB: red below 0
    const Given g = given(green);
    for (Space space : {Space::lab, Space::xyy}) {
        const Point p = back(space, space == Space::lab ? g.lab : g.xyy);
        EXPECT_TRUE(measure::inside(rec2020, p)) << space_word(space);
        EXPECT_FALSE(measure::inside(srgb, p)) << space_word(space);
    }
}

} // namespace
