#include "render/line.h"

#include "gldouble.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using Pixels = std::vector<std::pair<int, int>>;

// The pixels one gline call hands to GL, in order, and checks it made exactly one batch.
Pixels drawn(int x1, int y1, int x2, int y2)
{
    gld::reset();
    gline(x1, y1, x2, y2);
    Pixels out;
    for (const gld::Call& c : gld::st.calls)
        if (c.op == gld::Op::Vertex2i) out.push_back({(int)c.a[0], (int)c.a[1]});
    // A line that misses the canvas makes no batch and would fail here, so such lines are tested
    // by calling gline directly.
    EXPECT_EQ(gld::count(gld::Op::Begin), 1u);
    EXPECT_EQ(gld::count(gld::Op::End), 1u);
    return out;
}

struct Case {
    const char* what;
    int x1, y1, x2, y2;
    Pixels pixels;
};

// Pixels are listed in plotting order, rising along the longer axis whichever end is given first.
// The other coordinate is rounded, halves upward: from (0, 5) to (4, 3), y is 4.5 at x = 1 and
// gives 5, and 3.5 at x = 3 gives 4. On an exact diagonal the order follows y, hence (2, 2) before
// (0, 4).
const Case cases[] = {{"single point", 5, 7, 5, 7, {{5, 7}}},
    {"vertical", 3, 4, 3, 1, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}},
    {"horizontal", 4, 2, 1, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
    {"x-major", 0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
    {"x-major reversed", 3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
    {"x-major rising", 0, 5, 4, 3, {{0, 5}, {1, 5}, {2, 4}, {3, 4}, {4, 3}}},
    {"y-major", 0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
    {"diagonal is y-major", 2, 2, 0, 4, {{2, 2}, {1, 3}, {0, 4}}},
    {"clipped horizontal", -10, 5, 10, 5,
        {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}}},
    {"clipped diagonal", -10, -10, 10, 10,
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}},
    {"clipped vertical", 799, 590, 799, 700,
        {{799, 590}, {799, 591}, {799, 592}, {799, 593}, {799, 594}, {799, 595}, {799, 596},
            {799, 597}, {799, 598}, {799, 599}}}};

TEST(Gline, PlotsTheExpectedPixels)
{
    for (const Case& c : cases) EXPECT_EQ(drawn(c.x1, c.y1, c.x2, c.y2), c.pixels) << c.what;
}

TEST(Gline, SamePixelsWhicheverEndComesFirst)
{
    // Includes steep, shallow and vertical lines, and two that leave the canvas: the one from
    // (-30, 20) to (50, -7) is cut at both ends.
    const int ends[][4] = {{480, 300, 621, 381}, {480, 300, 339, 381}, {480, 300, 480, 136},
        {633, 385, 639, 393}, {10, 10, 17, 40}, {-30, 20, 50, -7}, {700, 580, 830, 640},
        {5, 5, 12, 1}};
    for (const auto& e : ends) {
        Pixels a = drawn(e[0], e[1], e[2], e[3]), b = drawn(e[2], e[3], e[0], e[1]);
        // Sets ignore order and repeats, so this checks coverage only; the table above holds the
        // order.
        EXPECT_EQ(std::set(a.begin(), a.end()), std::set(b.begin(), b.end()))
            << e[0] << "," << e[1];
        for (auto [x, y] : a) {
            EXPECT_TRUE(x >= 0 && x < 800 && y >= 0 && y < 600) << x << "," << y;
        }
    }
}

TEST(Gline, LinesWhollyBeyondOneEdgeMakeNoCall)
{
    // One line for each edge, left, top, right and bottom, then a single point outside two edges.
    // 800 and 600 are the first column and row outside.
    const int beyond[][4] = {{-5, 10, -1, 300}, {10, -5, 300, -1}, {800, 10, 900, 20},
        {10, 600, 20, 650}, {-3, -3, -3, -3}};
    for (const auto& e : beyond) {
        gld::reset();
        gline(e[0], e[1], e[2], e[3]);
        EXPECT_TRUE(gld::st.calls.empty()) << e[0] << "," << e[1] << " to " << e[2] << "," << e[3];
    }
}

TEST(Gline, CrossingTheCanvasOnlyPlotsInsidePixels)
{
    // Neither end is inside, but the line passes through the corner region.
    Pixels p = drawn(-5, 3, 5, -3);
    // On this line y = -0.6 x. At x = -1 the column is outside, and at x = 1 y rounds to -1, so
    // only the origin is left.
    Pixels inside = {{0, 0}};
    EXPECT_EQ(p, inside);
}

} // namespace
