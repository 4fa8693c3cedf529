#include "color/rgb2.h"

#include "color/colorspace.h"
#include "color/solids.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

int model; // the solid whose matrices are loaded, for the messages

// rgb2 of (a, b) must give exactly rgb(a) and rgb(b), in either lane.
void expect_same_as_rgb(const Xyz& a, const Xyz& b)
{
    double X[2] = {a.x, b.x}, Y[2] = {a.y, b.y}, Z[2] = {a.z, b.z};
    int r[2], g[2], bl[2];
    rgb2(X, Y, Z, r, g, bl);
    const Xyz* p[2] = {&a, &b};
    for (int lane = 0; lane < 2; lane++) {
        int er, eg, eb;
        rgb(p[lane]->x, p[lane]->y, p[lane]->z, er, eg, eb);
        ASSERT_EQ(r[lane], er) << "model " << model << " lane " << lane << " XYZ " << p[lane]->x
                               << " " << p[lane]->y << " " << p[lane]->z;
        ASSERT_EQ(g[lane], eg) << "model " << model << " lane " << lane;
        ASSERT_EQ(bl[lane], eb) << "model " << model << " lane " << lane;
    }
}

// XYZ whose linear components through the model's own matrix lie near every boundary of the
// encoding: below 0, at 0, in the toe, at the toe's end 0.00174, on the curve, at 1 and above.
std::vector<Xyz> boundary_values()
{
    const double levels[] = {-0.3, -1e-9, 0.0, 1e-7, 0.001, 0.00173999, 0.00174, 0.00174001, 0.01,
        0.18, 0.5, 0.99, 1.0, 1.0000001, 1.01, 2.0};
    std::vector<Xyz> out;
    for (double lr : levels)
        for (double lg : {0.0, 0.00174, 0.5, 1.0})
            for (double lb : {-0.01, 0.001, 1.0}) {
                out.push_back({xr * lr + xg * lg + xb * lb, yr * lr + yg * lg + yb * lb,
                    zr * lr + zg * lg + zb * lb});
                out.push_back({xr * lb + xg * lr + xb * lg, yr * lb + yg * lr + yb * lg,
                    zr * lb + zg * lr + zb * lg});
            }
    out.push_back({0, 0, 0});
    return out;
}

TEST(Rgb2, SameCodesAsRgbInBothLanes)
{
    for (int m = 1; m <= 5; m++) {
        model = m;
        loadmatrices(solid(m).matrices);
        std::vector<Xyz> v = boundary_values();
        // every boundary value beside every other, so that the lanes take different branches
        for (size_t i = 0; i < v.size(); i += 3)
            for (size_t j = 0; j < v.size(); j += 5) expect_same_as_rgb(v[i], v[j]);
        std::mt19937_64 gen(m);
        std::uniform_real_distribution<double> u(-0.2, 2.2);
        for (int i = 0; i < 200000; i++)
            expect_same_as_rgb({u(gen), u(gen), u(gen)}, {u(gen), u(gen), u(gen)});
    }
}

} // namespace
