// The SSE2, AVX2 and AVX-512 forms give the scalar form's bits, whichever the processor would
// choose; thinning a line's dots leaves the depth test's outcome as it was.
#include "render/samplecells.h"

#include "app/setmatrix.h"
#include "app/state.h"
#include "color/colorspace.h"
#include "render/project.h"
#include "render/winners.h"
#include "scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

const Isa vector_forms[] = {Isa::sse2, Isa::avx2, Isa::avx512};

const char* name(Isa isa)
{
    return isa == Isa::sse2 ? "sse2" : isa == Isa::avx2 ? "avx2" : "avx512";
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() &&
        (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

struct SampleCells : ::testing::Test {
    void SetUp() override
    {
        scene::startup();
        model = 4;
        setmatrix();
    }
    // Views with every sign of the sines and cosines, and the ends of theta.
    const int views[6][2] = {{55, 45}, {0, 0}, {90, 180}, {34, 221}, {12, 300}, {73, 136}};
    std::mt19937_64 random{11};
};

TEST_F(SampleCells, LinesEqualTheScalarFormForEveryLineShapeAndLength)
{
    std::vector<double> m(1000);
    for (int j = 1; j <= 1000; j++) m[j - 1] = (1e-6 * j) * j;
    // Constant parts and columns from the matrices, and forms that run off the canvas.
    const LineForm forms[] = {{0.3 * xr, 0.3 * yr, 0.3 * zr, xg, yg, zg, 0, 0, 0, false},
        {xr, yr, zr, xg, yg, zg, 0.7 * xb, 0.7 * yb, 0.7 * zb, true},
        {-2.5, 0.1, 3.0, 9.0, -7.0, 4.0, 0, 0, 0, false},
        {1e9, -1e9, 0.5, 1.0, 1.0, 1.0, -0.0, 0.0, 1e-300, true}};
    for (Isa isa : vector_forms) {
        if (!isa_runs(isa)) GTEST_SKIP() << name(isa) << " does not run on this processor";
        for (const auto& v : views) {
            scene::view(v[0], v[1]);
            for (const LineForm& f : forms)
                for (int n : {1000, 999, 17, 9, 8, 7, 5, 4, 3, 1, 0}) {
                    std::vector<int> cell(n, 7), cell_v(n, 9);
                    std::vector<double> d(n, 1.0), d_v(n, 2.0);
                    kernels(Isa::scalar)
                        .line(current_view(), f, m.data(), n, cell.data(), d.data());
                    kernels(isa).line(current_view(), f, m.data(), n, cell_v.data(), d_v.data());
                    ASSERT_EQ(cell, cell_v)
                        << name(isa) << " n " << n << " view " << v[0] << "/" << v[1];
                    ASSERT_TRUE(same_bits(d, d_v)) << name(isa) << " n " << n;
                }
        }
    }
}

TEST_F(SampleCells, ScalarLineIsProjAndGetz)
{
    const double m[3] = {0.0, 0.5, 1.0};
    LineForm f{xr, yr, zr, xg, yg, zg, xb, yb, zb, true};
    int cell[3];
    double d[3];
    scene::view(55, 45);
    kernels(Isa::scalar).line(current_view(), f, m, 3, cell, d);
    double X = (xr + 0.5 * xg) + xb, Y = (yr + 0.5 * yg) + yb, Z = (zr + 0.5 * zg) + zb;
    int ix, iy;
    proj(current_view(), X, Y, Z, ix, iy);
    EXPECT_EQ(cell[1], ix * 600 + iy);
    EXPECT_EQ(d[1], getz(current_view(), X, Y, Z));
    // m = 1 is the white corner, above the canvas at 34/221
    scene::view(34, 221);
    kernels(Isa::scalar).line(current_view(), f, m, 3, cell, d);
    EXPECT_GE(cell[0], 0);
    EXPECT_EQ(cell[2], -1);
}

TEST_F(SampleCells, PointsEqualTheScalarFormAlsoForNaNAndFarPoints)
{
    const int n = 801;
    std::uniform_real_distribution<double> u(-2.0, 3.0);
    std::vector<double> X(n), Y(n), Z(n);
    for (int j = 0; j < n; j++) X[j] = u(random), Y[j] = u(random), Z[j] = u(random);
    X[3] = std::numeric_limits<double>::quiet_NaN();
    Y[10] = 1e12;
    Z[11] = -1e12;
    X[12] = std::numeric_limits<double>::infinity();
    for (Isa isa : vector_forms) {
        if (!isa_runs(isa)) GTEST_SKIP() << name(isa) << " does not run on this processor";
        for (const auto& v : views) {
            scene::view(v[0], v[1]);
            for (int len : {n, 800, 17, 9, 8, 7, 5, 3, 1}) {
                std::vector<int> ix(len), iy(len), ix_v(len, 1), iy_v(len, 1);
                std::vector<double> d(len), d_v(len, 1.0);
                kernels(Isa::scalar)
                    .points(current_view(), X.data(), Y.data(), Z.data(), len, ix.data(), iy.data(),
                        d.data());
                kernels(isa).points(current_view(), X.data(), Y.data(), Z.data(), len, ix_v.data(),
                    iy_v.data(), d_v.data());
                ASSERT_EQ(ix, ix_v) << name(isa) << " n " << len;
                ASSERT_EQ(iy, iy_v) << name(isa) << " n " << len;
                ASSERT_TRUE(same_bits(d, d_v)) << name(isa) << " n " << len;
            }
        }
    }
}

// Steps of every size around the limit of 4, odd and even sums on both sides of zero, pixels
// on and off each edge of the canvas.
TEST_F(SampleCells, CurveCellsEqualTheScalarForm)
{
    const int n = 801;
    std::uniform_int_distribution<int> step(-6, 6), edge(0, 5), jump(0, 20);
    const int xs[] = {-3, 0, 400, 799, 803, -1000000};
    const int ys[] = {-3, 0, 300, 599, 603, 1000000};
    std::vector<int> ix, iy;
    // every pair of steps across each edge, in both directions
    for (int a = -3; a <= 3; a++)
        for (int b = -3; b <= 3; b++)
            for (int e : {0, 1}) {
                ix.insert(ix.end(), {e * 800 + a, e * 800 + b, 5, 5});
                iy.insert(iy.end(), {5, 5, e * 600 + a, e * 600 + b});
            }
    int x = 0, y = 0;
    while ((int)ix.size() < n) {
        if (jump(random) == 0) x = xs[edge(random)], y = ys[edge(random)];
        x += step(random);
        y += step(random);
        ix.push_back(x);
        iy.push_back(y);
    }
    for (Isa isa : vector_forms) {
        if (!isa_runs(isa)) GTEST_SKIP() << name(isa) << " does not run on this processor";
        for (int len : {n, 800, 34, 33, 18, 17, 16, 10, 9, 8, 5, 2, 1, 0}) {
            std::vector<int> cell(len), mid(len), cell_v(len, 5), mid_v(len, 5);
            kernels(Isa::scalar).curve(ix.data(), iy.data(), len, cell.data(), mid.data());
            kernels(isa).curve(ix.data(), iy.data(), len, cell_v.data(), mid_v.data());
            ASSERT_EQ(cell, cell_v) << name(isa) << " n " << len;
            ASSERT_EQ(mid, mid_v) << name(isa) << " n " << len;
        }
    }
}

TEST_F(SampleCells, ScalarCurveCells)
{
    const int ix[] = {10, 13, 16, 20, 10, 13, -1, 0};
    const int iy[] = {20, 24, 29, 33, -1, 0, 5, 5};
    int cell[8], mid[8];
    kernels(Isa::scalar).curve(ix, iy, 8, cell, mid);
    const int want_cell[] = {6020, 7824, 9629, 12033, -1, 7800, -1, 5};
    // no predecessor; 3 and 4 apart; 5 rows apart; 4 and 4; 10 columns apart; (11.5, -0.5)
    // truncates to (11, 0); 14 columns apart; -1 + 0 halves to column 0
    const int want_mid[] = {
        -1, 11 * 600 + 22, -1, 18 * 600 + 31, -1, 11 * 600 + 0, -1, 0 * 600 + 5};
    for (int j = 0; j < 8; j++) {
        EXPECT_EQ(cell[j], want_cell[j]) << j;
        EXPECT_EQ(mid[j], want_mid[j]) << j;
    }
}

} // namespace

namespace {

// Dots with runs on one cell, equal depths, NaN and cells off the canvas: the cells of a short
// stretch of canvas, each repeated a few times, at depths from a handful of values.
void runs_of_dots(std::mt19937_64& random, int n, std::vector<int>& cell, std::vector<double>& d)
{
    std::uniform_int_distribution<int> repeat(1, 4), step(-1, 1), value(0, 5), rare(0, 30);
    const double depths[] = {-0.5, 0.1, 0.25, 0.25, 0.7, 1.5};
    cell.clear();
    d.clear();
    int c = 5000;
    while ((int)cell.size() < n) {
        c += step(random);
        const int times = repeat(random);
        for (int t = 0; t < times && (int)cell.size() < n; t++) {
            cell.push_back(rare(random) == 0 ? -1 : c);
            d.push_back(rare(random) == 0 ? std::numeric_limits<double>::quiet_NaN()
                                          : depths[value(random)]);
        }
    }
}

} // namespace

// Thinning leaves out only dots that cannot change the outcome: the kept dots alone leave the
// same depths, winners and order of covering as every dot.
TEST_F(SampleCells, ThinnedDotsLeaveTheSameDepthTestOutcome)
{
    std::vector<int> cell, keep(1000 + 8);
    std::vector<double> d;
    auto outcome = [](const std::vector<int>& cells, const std::vector<double>& depths,
                       const std::vector<int>& which) {
        struct Outcome {
            // the dots' cells stay within 1000 of cell 5000
            std::vector<double> z = std::vector<double>(12000, 0.0);
            std::vector<int> winner = std::vector<int>(12000);
            std::vector<int> covered = std::vector<int>(12000);
        } o;
        Cells c{o.z.data(), o.winner.data(), o.covered.data(), 0};
        for (int j : which)
            if (cells[j] >= 0) dot_at(c, cells[j], depths[j], j);
        o.covered.resize(c.ncovered);
        return o;
    };
    long left_out = 0;
    for (int round = 0; round < 200; round++) {
        const int n = 1 + round * 5;
        runs_of_dots(random, n, cell, d);
        std::vector<int> every(n);
        for (int j = 0; j < n; j++) every[j] = j;
        const int kept = kernels(Isa::scalar).thin(cell.data(), d.data(), n, keep.data());
        std::vector<int> thinned(keep.begin(), keep.begin() + kept);
        const auto all = outcome(cell, d, every), some = outcome(cell, d, thinned);
        ASSERT_EQ(all.winner, some.winner) << "n " << n;
        ASSERT_EQ(all.covered, some.covered) << "n " << n;
        ASSERT_EQ(std::memcmp(all.z.data(), some.z.data(), all.z.size() * sizeof(double)), 0);
        left_out += n - kept;
    }
    EXPECT_GT(left_out, 10000); // the runs give it plenty to leave out
}

TEST_F(SampleCells, ThinEqualsTheScalarForm)
{
    std::vector<int> cell;
    std::vector<double> d;
    runs_of_dots(random, 1000, cell, d);
    for (Isa isa : vector_forms) {
        if (!isa_runs(isa)) GTEST_SKIP() << name(isa) << " does not run on this processor";
        for (int n : {1000, 999, 17, 10, 9, 8, 2, 1, 0}) {
            std::vector<int> keep(n + 8, 7), keep_v(n + 8, 9);
            const int k = kernels(Isa::scalar).thin(cell.data(), d.data(), n, keep.data());
            const int k_v = kernels(isa).thin(cell.data(), d.data(), n, keep_v.data());
            ASSERT_EQ(k, k_v) << name(isa) << " n " << n;
            keep.resize(k);
            keep_v.resize(k);
            ASSERT_EQ(keep, keep_v) << name(isa) << " n " << n;
        }
    }
}
