// A closed-form press's solids, as the profile options bring them in, against the same presses
// computed as convex hulls in the logarithms of X, Y and Z (press_reference.h).
#include <gtest/gtest.h>

#include "color/lab.h"
#include "color/solids.h"
#include "measure/labtable.h"
#include "press_reference.h"

#include <cmath>
#include <iostream>
#include <string>

namespace {

struct PressCase {
    const char* key;
    testprofiles::Press press;
    double limit; // percent
    bool absolute;
};

testprofiles::Press press_of(int inks, double turn, double detected)
{
    testprofiles::Press p;
    p.inks = inks;
    p.black_turn = turn;
    p.detected = detected;
    return p;
}

// The limit: the profile's own (300 % from its table to inks), one given, none found (all inks).
const PressCase cases[] = {
    {"press", press_of(4, 1, 300), 300, false},
    {"press-250", press_of(4, 1, 300), 250, false},
    {"press-absolute", press_of(4, 1, 300), 300, true},
    {"cmy", press_of(3, 1, 0), 300, false},
    {"turning", press_of(4, 0.625, 0), 400, false},
};

TEST(Press, ItsSolidHasTheLimitAndTheCielabVolumeOfItsInkAmounts)
{
    for (const PressCase& c : cases) {
        const int model = find_solid(c.key);
        ASSERT_GT(model, 0) << c.key;
        const Solid& s = solid(model);
        EXPECT_EQ(s.inks, c.press.inks) << c.key;
        EXPECT_EQ(s.ink_limit, c.limit) << c.key;
        EXPECT_EQ(s.absolute, c.absolute) << c.key;
        const pressref::PressSolid exact(c.press, c.limit / 100, c.absolute);
        const double volume = measure::lab_volume(model).lab, expected = exact.lab_volume();
        std::cout << c.key << ": CIELAB volume " << volume << ", by the hull " << expected
                  << ", relative difference " << volume / expected - 1 << "\n";
        EXPECT_NEAR(volume / expected, 1, 0.005) << c.key;
    }
}

// Every vertex of the surface, 5 above the darkest lightness and 3 below the lightest, lies on
// the hull's boundary: its distance from the axis along its hue is the hull's outermost reach
// there, to within 1.5 (delta E*ab; the farthest come within 0.95).
TEST(Press, ItsSurfaceLiesOnTheBoundaryOfItsInkAmounts)
{
    for (const PressCase& c : cases) {
        const pressref::PressSolid exact(c.press, c.limit / 100, c.absolute);
        const SampledSurface& surface = *solid(find_solid(c.key)).surface;
        double farthest = 0;
        for (const Xyz& v : surface.vertex) {
            const double xyz[3] = {v.x, v.y, v.z};
            double lab[3], a0, b0;
            xyz_to_lab(xyz, lab);
            if (lab[0] < exact.darkest() + 5 || lab[0] > exact.lightest() - 3) continue;
            exact.axis(lab[0], a0, b0);
            const double da = lab[1] - a0, db = lab[2] - b0, chroma = std::hypot(da, db);
            if (chroma < 1) continue;
            // The outermost reach: the last step inside, then bisection to the next.
            auto in = [&](double c) {
                const double p[3] = {lab[0], a0 + da / chroma * c, b0 + db / chroma * c};
                return exact.inside(p);
            };
            double lo = 0;
            for (double c = 0; c <= 200; c += 0.5)
                if (in(c)) lo = c;
            double hi = lo + 0.5;
            for (int k = 0; k < 40; k++) {
                const double mid = (lo + hi) / 2;
                (in(mid) ? lo : hi) = mid;
            }
            farthest = std::max(farthest, std::abs(lo - chroma));
        }
        std::cout << c.key << ": farthest vertex from the boundary " << farthest << " (chroma)\n";
        EXPECT_LT(farthest, 1.5) << c.key;
    }
}

} // namespace
