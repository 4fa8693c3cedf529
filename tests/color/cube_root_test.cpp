// CIELAB's cube root gives the C library's cbrt bit for bit, so that every CIELAB figure and
// every dot of a solid in CIELAB is what it was with the library's function.
#include "color/cube_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(CubeRoot, TheLibrarysBitsOverTheWholeRangeAndWhereCieLabUsesIt)
{
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> unit(0.0, 1.2);
    for (int i = 0; i < 4000000; i++) {
        double x;
        if (i % 2 == 0) {
            x = unit(random); // CIELAB's range, above its kink
        } else {
            const std::uint64_t bits = random(); // any double, of either sign
            std::memcpy(&x, &bits, sizeof x);
        }
        const double want = std::cbrt(x), got = cube_root(x);
        ASSERT_TRUE(same_bits(want, got) || (std::isnan(want) && std::isnan(got)))
            << std::hexfloat << x << ": " << want << " from the library, " << got;
    }
    const double lim = std::numeric_limits<double>::max(),
                 tiny = std::numeric_limits<double>::min();
    for (double x :
        {0.0, -0.0, 1.0, -1.0, 8.0, 0.125, 216.0 / 24389.0, lim, -lim, tiny, -tiny, tiny / 4,
            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        EXPECT_TRUE(same_bits(std::cbrt(x), cube_root(x))) << std::hexfloat << x;
    EXPECT_TRUE(std::isnan(cube_root(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
