// The frame that profiles' connection space is carried into.
#include "own/pcs_frame.h"

#include "color/bradford.h"

#include <gtest/gtest.h>

namespace {

using namespace own;

TEST(PcsFrame, CarriesD50OntoTheWhiteAndKeepsSurfacesOutward)
{
    const Xyz white = {0.95, 1, 1.09};
    const Matrix3 a = pcs_to_frame(white);
    const Xyz d50 = apply(a, d50_white);
    EXPECT_NEAR(d50.x, white.x, 1e-15);
    EXPECT_NEAR(d50.y, white.y, 1e-15);
    EXPECT_NEAR(d50.z, white.z, 1e-15);
    Surface cube = cube_surface(2);
    carry(a, cube);
    // cube_surface(2) encloses volume 1, so after the carry the signed volume must equal the
    // matrix's determinant, sign included; a surface left inside out would come out negative.
    EXPECT_NEAR(signed_volume(cube), determinant(a), 1e-15);
}

} // namespace
