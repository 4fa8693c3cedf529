// The optimal colour solid: the one-walk form against the level-by-level reference, and the
// levels themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iomanip>
#include <memory>

#include "color/colorsetup.h"
#include "color/refwhite.h"
#include "color/spectra.h"
#include "optcompute_literal.h"
#include "solid/bandwalk.h"
#include "solid/optcompute.h"

namespace {

using Plane = double[nlevel][801];

Plane* const fast[18] = {&kjx1, &kjy1, &kjz1, &kjx2, &kjy2, &kjz2, &kjx3, &kjy3, &kjz3, &kjx4,
    &kjy4, &kjz4, &kjx5, &kjy5, &kjz5, &kjx6, &kjy6, &kjz6};
const char* const names[18] = {"kjx1", "kjy1", "kjz1", "kjx2", "kjy2", "kjz2", "kjx3", "kjy3",
    "kjz3", "kjx4", "kjy4", "kjz4", "kjx5", "kjy5", "kjz5", "kjx6", "kjy6", "kjz6"};

// Index in fast[] of the sliced component of family f.
int slicedplane(int f) { return 3 * (f - 1) + (f <= 2 ? 1 : f <= 4 ? 0 : 2); }

// Start-up state: the 0.5 nm arrays, the white and the per-step sums of the band walk.
class Spectra : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        colorsetup();
        bandprep();
    }
};

// The whole solid, once in the one-walk form (the stored arrays) and once literally.
class OptCompute : public Spectra {
protected:
    static void SetUpTestSuite()
    {
        Spectra::SetUpTestSuite();
        optcompute();
        ref.reset(new Plane[18]);
        literalcompute(ref.get());
    }
    static void TearDownTestSuite() { ref.reset(); }
    static std::unique_ptr<Plane[]> ref;
};
std::unique_ptr<Plane[]> OptCompute::ref;

TEST_F(OptCompute, FastFormEqualsLiteralBitForBit)
{
    for (int k = 0; k < 18; k++) {
        if (std::memcmp(fast[k], ref[k], sizeof(Plane)) == 0) continue;
        for (int i = 0; i < nlevel; i++)
            for (int j = 0; j < 801; j++)
                if (std::memcmp(&fast[k][0][i][j], &ref[k][i][j], sizeof(double)) != 0)
                    FAIL() << "family " << k / 3 + 1 << ", " << names[k] << "[" << i << "][" << j
                           << "]: fast " << std::setprecision(17) << fast[k][0][i][j] << " ("
                           << std::hexfloat << fast[k][0][i][j] << std::defaultfloat
                           << "), literal " << ref[k][i][j] << " (" << std::hexfloat << ref[k][i][j]
                           << ")";
    }
}

TEST_F(OptCompute, SlicedComponentLiesWithin3e5OfItsLevel)
{
    for (int f = 1; f <= 6; f++) {
        const Plane& s = *fast[slicedplane(f)];
        for (int i = 0; i < nlevel; i++) {
            const double l = literallevel(f, i);
            for (int j = 0; j < 801; j++)
                ASSERT_NEAR(s[i][j], l, 3e-5) << "family " << f << " level " << i << " start " << j;
        }
    }
}

// The levels are fixed numbers, not multiples of 1/300: the first is not 0, the last not W.
TEST_F(OptCompute, EndAndMiddleLevelsHaveTheirFixedValues)
{
    struct Case {
        int f, i;
        double level;
    } const cases[] = {{1, 0, 0.001}, {1, 300, 0.999}, {2, 0, 0.001}, {1, 150, 0.499995},
        {1, 299, 0.99665667}, {3, 300, 0.999 * xxn}, {4, 0, 0.001 * xxn}, {6, 300, 0.999 * zzn},
        {5, 1, 0.0033333 * zzn}};
    for (const Case& c : cases) {
        const Plane& s = *fast[slicedplane(c.f)];
        for (int j = 0; j < 801; j++)
            ASSERT_NEAR(s[c.i][j], c.level, 3e-5)
                << "family " << c.f << " level " << c.i << " start " << j;
    }
    EXPECT_GT(kjy1[0][0], 0.0009);
    EXPECT_LT(kjy1[300][0], 0.9991);
}

TEST_F(OptCompute, Level150FromEitherEndOfTheSpectrum)
{
    // Family 1 grows up from 380 nm: blue, with most of the white's Z.
    EXPECT_NEAR(kjy1[150][0], 0.5, 1e-4);
    EXPECT_GT(kjz1[150][0], 0.9 * zzn);
    EXPECT_GT(kjz1[150][0], 2 * kjx1[150][0]);
    // Family 2 grows down from 780 nm: red to yellow, with almost no Z.
    EXPECT_NEAR(kjy2[150][0], 0.5, 1e-4);
    EXPECT_LT(kjz2[150][0], 0.01);
    EXPECT_GT(kjx2[150][0], kjy2[150][0]);
}

} // namespace
