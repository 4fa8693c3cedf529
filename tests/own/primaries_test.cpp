// Spaces given by their primaries: the matrices of the built-in spaces, other whites, and
// what is wrong with malformed ones.
#include "own/primaries.h"

#include "color/bradford.h"
#include "color/colorspace.h"
#include "color/solids.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace own;

// Keys counted as taken when an option is parsed. The solids are numbered from 1, so the loop runs
// up to and including builtin_solids.
std::vector<std::string> builtins()
{
    std::vector<std::string> keys;
    for (int n = 1; n <= builtin_solids; n++) keys.push_back(solid(n).key);
    return keys;
}

TEST(Primaries, GiveTheBuiltInMatricesToTheirRounding)
{
    // Each row pairs an option with the built-in model it must reproduce. The third spells out its
    // white, 0.3127, 0.3290; the others give six numbers and leave the white to the parser.
    const struct {
        const char* argument;
        int model;
        double rounding; // half the last decimal of the built-in matrix
    } cases[] = {
        {"s=0.64,0.33,0.30,0.60,0.15,0.06", 1, 5e-5},
        {"p=0.680,0.320,0.265,0.690,0.150,0.060", 2, 5e-7},
        {"a=0.64,0.33,0.21,0.71,0.15,0.06,0.3127,0.3290", 3, 5e-5},
        {"r=0.708,0.292,0.170,0.797,0.131,0.046", 4, 5e-7},
    };
    for (const auto& c : cases) {
        Primaries p;
        // An empty string means success. The assertion ends the test on a failure, so that no
        // unfilled matrix is compared.
        ASSERT_EQ(parse_primaries_option(c.argument, builtins(), p), "");
        const Matrix3 builtin = solid(c.model).matrices.to_xyz();
        for (int r = 0; r < 3; r++)
            for (int col = 0; col < 3; col++)
                EXPECT_NEAR(p.matrix.m[r][col], builtin.m[r][col], c.rounding)
                    << c.argument << r << col;
    }
}

// XYZ of a chromaticity at Y = 1, with z = 1 - x - y; y must not be 0. For 0.3127, 0.3290 it gives
// about (0.9505, 1, 1.0891).
Xyz xyz_of(double x, double y) { return {x / y, 1, (1 - x - y) / y}; }

TEST(Primaries, AnotherWhiteIsCarriedToD65ByBradford)
{
    // ProPhoto RGB: primaries on and beyond the spectral locus, the D50 white.
    Primaries p;
    ASSERT_EQ(parse_primaries_option(
                  "pp=0.7347,0.2653,0.1596,0.8404,0.0366,0.0001,0.3457,0.3585", builtins(), p),
        "");
    const Xyz d65 = xyz_of(d65_x, d65_y), d50 = xyz_of(0.3457, 0.3585);
    // RGB white goes to D65; carried back to D50, each primary has its own chromaticity again.
    const Xyz white = apply(p.matrix, {1, 1, 1});
    EXPECT_NEAR(white.x, d65.x, 1e-14);
    EXPECT_NEAR(white.y, d65.y, 1e-14);
    EXPECT_NEAR(white.z, d65.z, 1e-14);
    // The right-hand factor acts first: RGB to XYZ under D65, then the adaptation undone, which
    // leaves XYZ under the profile's own D50 white.
    const Matrix3 back = multiply(bradford(d65, d50), p.matrix);
    for (int c = 0; c < 3; c++) {
        // Column c is the XYZ of primary c at full drive. Dividing by the sum takes out its
        // luminance, so only the chromaticity is compared with the one parsed.
        const Xyz v = back.column(c);
        const double sum = v.x + v.y + v.z;
        EXPECT_NEAR(v.x / sum, p.xy[c][0], 1e-13);
        EXPECT_NEAR(v.y / sum, p.xy[c][1], 1e-13);
    }
}

TEST(Primaries, APrimaryBelowTheXAxisIsAllowed)
{
    // ACES AP0: blue at y = -0.077, its luminance negative; the matrix is regular.
    Primaries p;
    ASSERT_EQ(parse_primaries_option(
                  "ap0=0.7347,0.2653,0,1,0.0001,-0.077,0.32168,0.33767", builtins(), p),
        "");
    // Row 1 is Y and column 2 is blue, so this entry is the blue primary's luminance.
    EXPECT_LT(p.matrix.m[1][2], 0);
}

TEST(Primaries, MalformedOnesSayWhatIsWrong)
{
    // The errors are given without their common prefix. In the last row the white 0.47, 0.465 is
    // the midpoint of red (0.64, 0.33) and green (0.30, 0.60), so blue would have no share in it.
    // Two equal primaries count as three on one line.
    const struct {
        const char* argument;
        const char* error;
    } cases[] = {
        {"0.64,0.33,0.30,0.60,0.15,0.06", "expected KEY=xr,yr,xg,yg,xb,yb[,xw,yw]"},
        {"srgb=0.64,0.33,0.30,0.60,0.15,0.06", "the key 'srgb' is taken already"},
        {"S=0.64,0.33,0.30,0.60,0.15,0.06", "'S' is not a key: keys are made of a-z, 0-9 and '-'"},
        {"k=", "'' is not a number"},
        {"k=0.64,0.33,0.30,0.60,0.15", "expected 6 or 8 numbers, found 5"},
        {"k=0.64,0.33,0.30,0.60,0.15,0.06,0.31", "expected 6 or 8 numbers, found 7"},
        {"k=1,2,3,4,5,6,7,8,9", "more than 8 numbers"},
        {"k=0.64,0.33,0.30,0.60,0.15,0.06,", "'' is not a number"},
        {"k=0.64,,0.30,0.60,0.15,0.06", "'' is not a number"},
        {"k=0.64, 0.33,0.30,0.60,0.15,0.06", "' 0.33' is not a number"},
        {"k=0.64,0.33,0.30,0.60,0.15,nan", "'nan' is not a finite number"},
        {"k=0.64,0.33,0.30,0.60,0.15,1e999", "'1e999' is not a finite number"},
        {"k=0x1,0.33,0.30,0.60,0.15,0.06", "'0x1' is not a number"},
        {"k=0.64,0,0.30,0.60,0.15,0.06", "the red primary has y = 0"},
        {"k=0.64,0.33,0.30,0.60,0.15,0.06,0.3,0", "the white has y <= 0"},
        {"k=0.64,0.33,0.30,0.60,0.15,0.06,0.3,-0.3", "the white has y <= 0"},
        {"k=0.1,0.1,0.2,0.2,0.3,0.3", "the three primaries lie on one line"},
        {"k=0.64,0.33,0.64,0.33,0.15,0.06", "the three primaries lie on one line"},
        {"k=0.64,0.33,0.30,0.60,0.15,0.06,0.47,0.465",
            "the white lies on the line through two primaries"},
    };
    for (const auto& c : cases) {
        Primaries p;
        // The whole message is compared, so the argument must be quoted back exactly as it was
        // given.
        EXPECT_EQ(parse_primaries_option(c.argument, builtins(), p),
            "--primaries " + std::string(c.argument) + ": " + c.error);
    }
}

} // namespace
