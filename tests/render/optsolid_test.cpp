#include "render/optsolid.h"

#include "app/setmatrix.h"
#include "app/state.h"
#include "color/colorspace.h"
#include "render/zbuffer.h"
#include "scene.h"
#include "solid/optcompute.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

struct OptSolid : ::testing::Test {
    void SetUp() override
    {
        scene::solid();
        model = 5;
        setmatrix();
    }
    std::vector<gld::Call> run()
    {
        zclear();
        gld::reset();
        optsolid(current_view(), surface != 0);
        return gld::st.calls;
    }
};

TEST_F(OptSolid, WireframeLevelIndices)
{
    surface = 0;
    run();
    const double expected[21] = {5, 15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180, 195, 210,
        225, 240, 255, 270, 285, 295};
    for (int n = 0; n < 21; n++) EXPECT_EQ(ikk[n], expected[n]) << n;
}

// One curve with hand-placed points: theta 90, phi 0 looks along -Z, so column 480.5 + 200 X and
// row 300.5 - 200 Y, and the depth grows with Z, so every dot is nearer than the ones before it.
struct Midpoints : OptSolid {
    void SetUp() override
    {
        OptSolid::SetUp();
        std::memcpy(saved, kjx1[0], sizeof saved[0]);
        std::memcpy(saved[1], kjy1[0], sizeof saved[1]);
        std::memcpy(saved[2], kjz1[0], sizeof saved[2]);
        surface = 1; // level 0 of family 1 is the first curve drawn
        scene::view(90, 0);
    }
    void TearDown() override
    {
        std::memcpy(kjx1[0], saved[0], sizeof saved[0]);
        std::memcpy(kjy1[0], saved[1], sizeof saved[1]);
        std::memcpy(kjz1[0], saved[2], sizeof saved[2]);
        forget_sample_colours();
    }
    // The tests change the curve, so its colours are worked out again.
    std::vector<gld::Call> run()
    {
        forget_sample_colours();
        return OptSolid::run();
    }
    void place(const std::vector<std::pair<int, int>>& pixels)
    {
        for (int j = 0; j < 801; j++) {
            auto [c, r] = pixels[std::min<size_t>(j, pixels.size() - 1)];
            if (j >= (int)pixels.size())
                c = 700, r = 500 - (j % 2) * 100; // far apart: no midpoints
            kjx1[0][j] = (c - 480) / 200.0;
            // rows above the canvas: a sum of -1.2 truncates to -1 (-0.5 would give 0)
            kjy1[0][j] = (r >= 0 ? 300 - r : 300.7 - r) / 200.0;
            kjz1[0][j] = 0.5 + j * 1e-4;
        }
    }
    // The first n vertices handed to GL: the pixels in the order they were first covered.
    std::vector<std::pair<int, int>> vertices(size_t n)
    {
        std::vector<std::pair<int, int>> out;
        for (const gld::Call& c : run())
            if (c.op == gld::Op::Vertex2i && out.size() < n)
                out.push_back({(int)c.a[0], (int)c.a[1]});
        return out;
    }
    double saved[3][801];
};

TEST_F(Midpoints, HalfwayDotWhenBothStepsAreAtMostFour)
{
    place({{10, 20}, {13, 24}, {16, 29}, {20, 33}, {10, -1}, {13, 0}, {13, 0}});
    std::vector<std::pair<int, int>> expected = {
        {10, 20},           // first point: no midpoint
        {13, 24}, {11, 22}, // 3 and 4 apart
        {16, 29},           // 5 rows apart: gap stays open
        {20, 33}, {18, 31}, // exactly 4 and 4
        // (10, -1) is above the canvas and not drawn, but it is still the previous point
        {13, 0}, {11, 0}, // -0.5 truncates toward zero
        // then (13, 0) again, nearer: the pixel is already covered and is handed over once
        {700, 400} // the far-away rest of the curve
    };
    EXPECT_EQ(vertices(expected.size()), expected);
}

TEST_F(Midpoints, MidpointTakesTheColourOfThePointBeingDrawn)
{
    place({{10, 20}, {13, 24}});
    kjz1[0][1] = 1.5; // far more blue than the first point, and nearer
    std::vector<gld::Call> calls = run();
    // glPointSize, the arrays set, glDrawArrays, then its colour/vertex pairs: point 0, point 1,
    // midpoint
    ASSERT_GE(calls.size(), 12u);
    EXPECT_EQ(calls[5].op, gld::Op::DrawArrays);
    EXPECT_EQ(calls[8].op, gld::Op::Color4f);
    EXPECT_EQ(calls[10].op, gld::Op::Color4f);
    EXPECT_EQ(calls[11].a[0], 11);
    EXPECT_EQ(calls[11].a[1], 22);
    EXPECT_EQ(gld::describe(calls[8]), gld::describe(calls[10]));
    EXPECT_NE(gld::describe(calls[6]), gld::describe(calls[8])); // the two points differ in colour
}

} // namespace
