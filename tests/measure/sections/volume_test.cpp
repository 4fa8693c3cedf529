// Volumes of the solids: the RGB ones in closed form, the optimal one three ways.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "measure/measure.h"
#include "zonotope.h"

namespace {

class Volume : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        measure::prepare();
        zonotope::load();
    }
};

TEST_F(Volume, RgbSolidsAreTheirMatrixDeterminants)
{
    // Determinants of the stored decimal matrices in exact rational arithmetic.
    const double expect[5] = {
        0, 0.20711784336, 0.2881734407527174, 0.302049794455, 0.41807030499685627};
    for (int model = 1; model <= 4; model++)
        EXPECT_NEAR(measure::volume(model), expect[model], 1e-15) << model;
}

// The X and Y slicings end in vertices, the Z slicing in flat faces whose area is
// extrapolated: it agrees less closely.
TEST_F(Volume, ThreeSlicingsAgree)
{
    const double y = measure::slicing_volume(0);
    EXPECT_NEAR(measure::slicing_volume(1) / y, 1, 1e-5);
    EXPECT_NEAR(measure::slicing_volume(2) / y, 1, 1e-4);
}

// The closed forms: 85 million determinants each. The computed solid lies between the two
// zonotopes; the samples' one is the 0.5 nm data's. The table's zonotope, of the same samples
// with the two ends at half weight, is within the bound of it.
TEST_F(Volume, OptimalSolidIsTheExactSolidsVolumeWithinTheBound)
{
    const double exact = zonotope::volume(), inner = zonotope::volume(true);
    std::cout << "zonotope of the samples " << exact << ", of the steps " << inner << "\n";
    EXPECT_LT(inner, exact);
    EXPECT_NEAR(measure::volume(5) / exact, 1, measure::volume_bound);
    for (int s = 0; s < 3; s++) {
        const double v = measure::slicing_volume(s);
        std::cout << "slicing " << s << ": " << v << ", relative error " << v / exact - 1 << "\n";
        EXPECT_NEAR(v / exact, 1, measure::volume_bound) << s;
        EXPECT_GT(v, inner - measure::volume_bound * exact) << s;
    }
}

} // namespace
