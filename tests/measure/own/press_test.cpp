// A closed-form press's solids, as the profile options bring them in, against the same presses
// computed as convex hulls in the logarithms of X, Y and Z (press_reference.h).
#include <gtest/gtest.h>

#include "color/bradford.h"
#include "color/lab.h"
#include "color/refwhite.h"
#include "color/solids.h"
#include "measure/labtable.h"
#include "measure/measure.h"
#include "own/pcs_frame.h"
#include "press_reference.h"

#include <cmath>
#include <iostream>
#include <random>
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

// The frame's XYZ of L*a*b* (D50): to the connection space, then as the profiles' colours go.
Xyz frame_of_lab(const double lab[3])
{
    const double fy = (lab[0] + 16) / 116;
    const Xyz pcs = {d50_white.x * lab_finv(fy + lab[1] / 500), lab_finv(fy),
        d50_white.z * lab_finv(fy - lab[2] / 200)};
    const Matrix3 a = own::pcs_to_frame({xxn, 1, zzn});
    return {a.m[0][0] * pcs.x + a.m[0][1] * pcs.y + a.m[0][2] * pcs.z,
        a.m[1][0] * pcs.x + a.m[1][1] * pcs.y + a.m[1][2] * pcs.z,
        a.m[2][0] * pcs.x + a.m[2][1] * pcs.y + a.m[2][2] * pcs.z};
}

// inside answers as the hull does for every colour 1.5 or more (delta E*ab, along each axis)
// from its boundary.
TEST(Press, InsideAnswersAsItsInkAmountsDo)
{
    std::mt19937 random(29);
    for (const PressCase& c : cases) {
        const pressref::PressSolid exact(c.press, c.limit / 100, c.absolute);
        const int model = find_solid(c.key);
        std::uniform_real_distribution<double> l(exact.darkest(), exact.lightest()), ab(-90, 90);
        int checked = 0, wrong = 0;
        for (int n = 0; n < 4000; n++) {
            const double p[3] = {l(random), ab(random), ab(random)};
            const bool in = exact.inside(p);
            bool clear = true;
            for (int k = 0; k < 3 && clear; k++)
                for (double d : {-1.5, 1.5}) {
                    double q[3] = {p[0], p[1], p[2]};
                    q[k] += d;
                    clear = clear && exact.inside(q) == in;
                }
            if (!clear) continue;
            checked++;
            if (measure::inside(model, frame_of_lab(p)) != in) wrong++;
        }
        EXPECT_GT(checked, 3000) << c.key;
        EXPECT_EQ(wrong, 0) << c.key;
    }
}

// How much of sRGB and of Adobe RGB the press covers in CIELAB, by compare's rays, against the
// hull's rays: each ray stepped in 0.25 and the steps inside both counted.
TEST(Press, ItsCoverageOfTheRgbSpacesIsTheHulls)
{
    const PressCase& c = cases[0];
    const pressref::PressSolid exact(c.press, c.limit / 100, c.absolute);
    const int model = find_solid(c.key);
    for (const char* key : {"srgb", "adobe-rgb"}) {
        const int rgb = find_solid(key);
        const Matrix3 to_rgb = solid(rgb).matrices.to_rgb();
        auto in_rgb = [&](const double lab[3]) {
            const Xyz x = frame_of_lab(lab);
            for (const auto& row : to_rgb.m) {
                const double v = row[0] * x.x + row[1] * x.y + row[2] * x.z;
                if (v < 0 || v > 1) return false;
            }
            return true;
        };
        const int levels = 90, hues = 120;
        const double dl = (exact.lightest() - exact.darkest()) / levels, dh = 2 * M_PI / hues;
        double both = 0;
        for (int i = 0; i < levels; i++) {
            const double lightness = exact.darkest() + (i + 0.5) * dl;
            double a0, b0;
            exact.axis(lightness, a0, b0);
            for (int j = 0; j < hues; j++) {
                const double h = (j + 0.5) * dh;
                for (double r = 0.125; r < 150; r += 0.25) {
                    const double p[3] = {lightness, a0 + r * std::cos(h), b0 + r * std::sin(h)};
                    if (exact.inside(p) && in_rgb(p)) both += r * 0.25 * dh * dl;
                }
            }
        }
        const double expected = both / measure::lab_volume(rgb).lab;
        const double covers = measure::compare_solids({model, rgb})[0][1].lab.covers;
        std::cout << c.key << " covers " << key << ": " << covers << ", by the hull " << expected
                  << "\n";
        EXPECT_NEAR(covers, expected, 0.002) << key;
    }
}

} // namespace
