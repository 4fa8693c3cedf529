// Shares of the optimal solid: parallelepipeds whose intersection with it is known exactly, and
// the table's shares, the zonotope's by fluxes, against the computed solid's slices clipped by
// each RGB solid.
#include "color/matrix3.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <variant>

#include "measure/labtable.h"
#include "measure/measure.h"
#include "sliced_shares.h"
#include "zonotope.h"

namespace {

class Share : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        measure::prepare();
        zonotope::load();
    }
};

// The inverse of m (color/matrix3.h), as arrays.
void invert(const double (&m)[3][3], double (&out)[3][3])
{
    Matrix3 inv{};
    ::invert(matrix3(m), inv);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) out[r][c] = inv.m[r][c];
}

// The zonotope of the 0.5 nm samples as the table measures it.
const measure::LabSolid& optimal_zonotope()
{
    return *std::get<const measure::LabSolid*>(measure::lab_form(5));
}

// The part of the zonotope inside the parallelepiped m makes of the unit cube, by fluxes.
double zonotope_share(const double (&m)[3][3])
{
    const measure::LabSolid& z = optimal_zonotope();
    const measure::LabSolid box = measure::LabSolid::parallelepiped(m, z.frame());
    return measure::intersection(z, box).xyz / z.volume().xyz;
}

// The parallelepiped with the faces n . p = 0 and n . p = n . c, and the others beyond the
// solid (two of X, Y, Z from 0 to 3): the half on black's side of the plane through c.
void half_box(const double (&n)[3], measure::Point c, double (&m)[3][3])
{
    const double nc = n[0] * c.x + n[1] * c.y + n[2] * c.z;
    // Rows: the cutting functional scaled to 1 at the centre, then two of X / 3, Y / 3 and
    // Z / 3 that leave the matrix invertible.
    const bool x = n[0] != 0;
    const double inv[3][3] = {{n[0] / nc, n[1] / nc, n[2] / nc},
        {x ? 0 : 1.0 / 3, x ? 1.0 / 3 : 0, 0}, {0, x ? 0 : 1.0 / 3, x ? 1.0 / 3 : 0}};
    invert(inv, m);
}

// Both solids are symmetric about their centres (a band's complement on the sample circle is a
// band; a zonotope about half the sum of its generators): a plane through the centre cuts each
// in halves. Planes upright and tilted; the slices are integrated in Y, so a plane of constant
// Y, which no RGB solid has for a face, is not among them. The zonotope's half is exact but
// for the sliver below Z = 0.
TEST_F(Share, PlaneThroughTheCentreCutsHalf)
{
    measure::Point zc{0, 0, 0};
    for (const measure::Vec3& g : measure::optimal_generators())
        zc = {zc.x + g.x / 2, zc.y + g.y / 2, zc.z + g.z / 2};
    const double normals[4][3] = {{1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0.3, 1, 0.2}};
    for (const auto& n : normals) {
        double m[3][3];
        half_box(n, zonotope::centre(), m);
        const double v = sliced::intersection_volume(m) / measure::slicing_volume(0);
        half_box(n, zc, m);
        const double exact = zonotope_share(m);
        std::cout << std::setprecision(9) << "normal " << n[0] << " " << n[1] << " " << n[2]
                  << ": share " << v << " of the slices, " << exact << " of the zonotope\n";
        EXPECT_NEAR(v, 0.5, measure::share_bound);
        EXPECT_NEAR(exact, 0.5, 1e-8);
    }
}

TEST_F(Share, BoxAroundTheSolidHoldsAllOfIt)
{
    const double m[3][3] = {{3, 0, 0}, {0, 3, 0}, {0, 0, 3}};
    // All but the sliver of Z below 0 where z-bar dips below zero above 650 nm.
    EXPECT_NEAR(sliced::intersection_volume(m) / measure::slicing_volume(0), 1, 1e-9);
    EXPECT_NEAR(zonotope_share(m), 1, 1e-8);
}

// Every corner of the sRGB cube is well inside (the distance test proves it): the solid being
// convex, so is the whole cube.
TEST_F(Share, CubeInsideIsCoveredWhole)
{
    for (int k = 0; k < 6; k++)
        ASSERT_TRUE(measure::inside(5, measure::corner(1, measure::Corner(k))));
    std::cout << "sRGB outside " << measure::outside_optimal(1) << ", covers "
              << measure::covers_optimal(1) << " of " << measure::volume(1) / measure::volume(5)
              << "\n";
    EXPECT_NEAR(measure::outside_optimal(1), 0, 1e-8);
    EXPECT_NEAR(measure::covers_optimal(1), measure::volume(1) / measure::volume(5), 1e-8);
}

// The table's shares of each RGB solid, the zonotope's, against those of the computed solid:
// its Y slices clipped by the parallelepiped.
TEST_F(Share, TableSharesAreTheComputedSolidsWithinTheBound)
{
    for (int model = 1; model <= 4; model++) {
        const measure::Point r = measure::corner(model, measure::red),
                             g = measure::corner(model, measure::green),
                             b = measure::corner(model, measure::blue);
        const double m[3][3] = {{r.x, g.x, b.x}, {r.y, g.y, b.y}, {r.z, g.z, b.z}};
        const double in = sliced::intersection_volume(m);
        const double covers = in / measure::slicing_volume(0);
        const double outside = std::max(0.0, 1 - in / measure::volume(model));
        std::cout << "model " << model << ": covers " << measure::covers_optimal(model)
                  << ", slices " << covers << "; outside " << measure::outside_optimal(model)
                  << ", slices " << outside << "\n";
        EXPECT_NEAR(measure::covers_optimal(model), covers, measure::share_bound) << model;
        EXPECT_NEAR(measure::outside_optimal(model), outside, measure::share_bound) << model;
    }
}

} // namespace
