// Colour-space matrices and the 8-bit display encoding.
#include <gtest/gtest.h>

#include <cmath>

#include "color/colorspace.h"
#include "color/solids.h"

namespace {

struct Codes {
    int r, g, b;
};

// Loads the matrices of solid n of the table.
void use(int n) { loadmatrices(solid(n).matrices); }

Codes codes(double X, double Y, double Z)
{
    Codes c;
    rgb(X, Y, Z, c.r, c.g, c.b);
    return c;
}

// Loads an identity XYZ-to-RGB matrix, so that each channel sees the input value itself
// and the encoding can be checked on its own.
class Encoding : public ::testing::Test {
protected:
    void SetUp() override
    {
        rx = 1;
        ry = 0;
        rz = 0;
        gx = 0;
        gy = 1;
        gz = 0;
        bx = 0;
        by = 0;
        bz = 1;
    }
};

struct RefCode {
    double v;
    int code;
    const char* why;
};

const RefCode refcodes[] = {{-0.5, 0, "negative clips to 0"}, {0.0, 0, "zero"},
    {0.001, 8, "linear toe"}, {0.00174, 14, "top of the toe"},
    {0.01, 31, "curve just past the toe"}, {0.05, 65, "dark"}, {0.18, 117, "mid grey"},
    {0.5, 186, "half"}, {0.9, 243, "bright"}, {0.99, 253, "near full"},
    {1.0, 254, "exactly 1 stays just below 255"}, {2.0, 255, "above 1 clamps to 255"}};

TEST_F(Encoding, ReferenceCodesInEveryChannel)
{
    for (const RefCode& rc : refcodes) {
        Codes c = codes(rc.v, 0, 0);
        EXPECT_EQ(c.r, rc.code) << "red, v = " << rc.v << " (" << rc.why << ")";
        EXPECT_EQ(c.g, 0);
        EXPECT_EQ(c.b, 0);
        c = codes(0, rc.v, 0);
        EXPECT_EQ(c.g, rc.code) << "green, v = " << rc.v << " (" << rc.why << ")";
        c = codes(0, 0, rc.v);
        EXPECT_EQ(c.b, rc.code) << "blue, v = " << rc.v << " (" << rc.why << ")";
    }
}

// Each channel is encoded by itself: codes land in the right output in the right order.
TEST_F(Encoding, ChannelsStayApart)
{
    Codes c = codes(0.5, 0.01, 2.0);
    EXPECT_EQ(c.r, 186);
    EXPECT_EQ(c.g, 31);
    EXPECT_EQ(c.b, 255);
}

// The code never decreases as v grows, across the join of toe and curve and past 1.
TEST_F(Encoding, MonotoneOverFineSweep)
{
    int prev = codes(-0.001, 0, 0).r;
    EXPECT_EQ(prev, 0);
    for (int k = 0; k <= 120000; k++) {
        double v = k * 1e-5;
        int n = codes(v, 0, 0).r;
        ASSERT_GE(n, prev) << "v = " << v;
        ASSERT_LE(n, 255) << "v = " << v;
        prev = n;
    }
    EXPECT_EQ(prev, 255);
}

// Adjacent doubles on either side of a code step. The step positions follow from the
// exact order of operations of the encoding; another grouping of the sums or products,
// or a changed constant, moves a step by an ulp or more and fails one side.
TEST_F(Encoding, CodeStepsSitBetweenAdjacentDoubles)
{
    const struct {
        double below, above;
        int code; // code of `above`; `below` gets one less
    } steps[] = {
        {0.0019594272754175344, 0.001959427275417535, 15}, // first step above the toe
        {0.004117024703058574, 0.004117024703058575, 21},
        {0.05114567204198737, 0.051145672041987375, 66},
        {0.17986537060424168, 0.1798653706042417, 117},
        {0.49967780373287163, 0.4996778037328717, 186},
        {0.8990960388814813, 0.8990960388814814, 243},
        {0.9913571783340902, 0.9913571783340903, 254},
        {1.0000010149675305, 1.0000010149675307, 255} // 255 needs v a little above 1
    };
    for (const auto& st : steps) {
        ASSERT_EQ(std::nextafter(st.below, 2.0), st.above);
        EXPECT_EQ(codes(st.below, 0, 0).r, st.code - 1) << "v = " << st.below;
        EXPECT_EQ(codes(st.above, 0, 0).r, st.code) << "v = " << st.above;
    }
}

// Each linear component is (x product + y product) + z product. These sRGB inputs sit at
// a code step where summing in any other order gives a different code.
TEST(ColourSpaces, ComponentsSummedInOrder)
{
    use(1);
    EXPECT_EQ(codes(0.11230410864377043, 0.1628369147485354, 0.10387029230618307).r, 71);
    EXPECT_EQ(codes(0.12514436329248163, 0.19873171722043237, 0.0800815317912101).g, 137);
    EXPECT_EQ(codes(0.09333068640237596, 0.19574922611510182, 0.5282177615804385).b, 189);
}

const int models[] = {1, 2, 3, 4, 5};

class ColourSpace : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { use(GetParam()); }
};

TEST_P(ColourSpace, BlackIsZero)
{
    Codes c = codes(0, 0, 0);
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0);
}

// The two matrices are roundings of exact inverses, close to the identity in product.
TEST_P(ColourSpace, MatricesAreNearlyInverse)
{
    const int model = GetParam();
    double tol = model == 1 ? 1.4e-4 : model == 3 ? 1.3e-4 : 1e-6;
    const double f[3][3] = {{xr, xg, xb}, {yr, yg, yb}, {zr, zg, zb}};
    const double b[3][3] = {{rx, ry, rz}, {gx, gy, gz}, {bx, by, bz}};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            double p = b[i][0] * f[0][j] + b[i][1] * f[1][j] + b[i][2] * f[2][j];
            EXPECT_NEAR(p, i == j ? 1.0 : 0.0, tol)
                << "model " << model << " [" << i << "][" << j << "]";
        }
}

// Every space has the D65 white point and Y = 1 for R = G = B = 1.
TEST_P(ColourSpace, WhiteIsD65)
{
    double X = xr + xg + xb, Y = yr + yg + yb, Z = zr + zg + zb;
    EXPECT_NEAR(Y, 1.0, 1e-4);
    EXPECT_NEAR(X / (X + Y + Z), 0.3127, 1e-4);
    EXPECT_NEAR(Y / (X + Y + Z), 0.3290, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(AllModels, ColourSpace, ::testing::ValuesIn(models));

// The columns are the published primaries of each space.
TEST(ColourSpaces, PrimaryChromaticities)
{
    struct Case {
        int model;
        double x[3], y[3]; // red, green, blue
    };
    const Case cases[] = {
        {1, {0.64, 0.30, 0.15}, {0.33, 0.60, 0.06}},       // sRGB
        {2, {0.680, 0.265, 0.150}, {0.320, 0.690, 0.060}}, // P3-D65
        {3, {0.64, 0.21, 0.15}, {0.33, 0.71, 0.06}},       // Adobe RGB
        {4, {0.708, 0.170, 0.131}, {0.292, 0.797, 0.046}}  // Rec. 2020
    };
    for (const Case& c : cases) {
        use(c.model);
        const double X[3] = {xr, xg, xb}, Y[3] = {yr, yg, yb}, Z[3] = {zr, zg, zb};
        for (int p = 0; p < 3; p++) {
            double s = X[p] + Y[p] + Z[p];
            EXPECT_NEAR(X[p] / s, c.x[p], 2e-4) << "model " << c.model << " primary " << p;
            EXPECT_NEAR(Y[p] / s, c.y[p], 2e-4) << "model " << c.model << " primary " << p;
        }
    }
}

// Red primaries on the x + y = 1 line have no Z at all.
TEST(ColourSpaces, WideGamutRedHasNoZ)
{
    for (int m : {2, 4, 5}) {
        use(3); // something with zr != 0 first
        ASSERT_NE(zr, 0.0);
        use(m);
        EXPECT_EQ(zr, 0.0) << "model " << m;
    }
}

// Whole-pipeline cases: matrix, then encoding.
TEST(ColourSpaces, WhitesAndPrimaries)
{
    use(1);
    Codes c = codes(xr + xg + xb, yr + yg + yb, zr + zg + zb);
    EXPECT_EQ(c.r, 255); // sRGB white: red and green land a hair above 1
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 254);
    c = codes((xr + xg + xb) / 2, (yr + yg + yb) / 2, (zr + zg + zb) / 2);
    EXPECT_EQ(c.r, 186);
    EXPECT_EQ(c.g, 186);
    EXPECT_EQ(c.b, 186);
    c = codes(0.4124, 0.2126, 0.0193); // red primary: green and blue come out just negative
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0);

    use(4);
    c = codes(xr + xg + xb, yr + yg + yb, zr + zg + zb);
    EXPECT_EQ(c.r, 254);
    EXPECT_EQ(c.g, 254);
    EXPECT_EQ(c.b, 254);
}

} // namespace
