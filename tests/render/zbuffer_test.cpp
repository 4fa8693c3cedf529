/*
 * Plots hand-picked dots with zplot and checks what they leave in the depth buffer, the recorded
 * GL calls and the recorded canvas. Before each test the fixture clears the depths and the
 * recorder, then opens a point batch, so glBegin is call 0 of each recording. A cell of zbuf is
 * column * 600 + row, while the canvas is indexed row first.
 */
#include "render/zbuffer.h"
#include "zplot.h"

#include "gldouble.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Zplot : ::testing::Test {
    void SetUp() override
    {
        zclear();
        gld::reset();
        glBegin(GL_POINTS);
    }
    void TearDown() override { glEnd(); }
};

TEST_F(Zplot, ClearedBufferIsFartherThanAnything)
{
    for (double cell : zbuf) ASSERT_EQ(cell, -1000.0);
    zplot(10, 20, -999.0, 1, 2, 3);
    EXPECT_EQ(gld::count(gld::Op::Vertex2i), 1u);
    EXPECT_EQ(zbuf[10 * 600 + 20], -999.0); // [column][row]
}

TEST_F(Zplot, StrictDepthTest)
{
    zplot(100, 200, 0.5, 10, 20, 30);
    zplot(100, 200, 0.5, 200, 200, 200); // equal depth loses
    zplot(100, 200, 0.4, 200, 200, 200); // farther loses
    // Ordered comparisons with NaN are false, so a depth test phrased as "skip if less or equal"
    // would draw this dot.
    zplot(100, 200, std::numeric_limits<double>::quiet_NaN(), 200, 200, 200);
    EXPECT_EQ(gld::count(gld::Op::Vertex2i), 1u);
    EXPECT_EQ(gld::count(gld::Op::Color4f), 1u); // colour only for emitted dots
    EXPECT_EQ(gld::st.canvas[200][100], (gld::Rgb{10, 20, 30}));
    zplot(100, 200, 0.6, 200, 100, 0);
    EXPECT_EQ(gld::st.canvas[200][100], (gld::Rgb{200, 100, 0}));
    EXPECT_EQ(zbuf[100 * 600 + 200], 0.6);
}

TEST_F(Zplot, ColourIsCodeOver255AsFloatWithAlphaZero)
{
    zplot(1, 1, 0.0, 255, 7, 128);
    ASSERT_EQ(gld::st.calls.size(), 3u); // glBegin, glColor4f, glVertex2i
    const gld::Call& c = gld::st.calls[1];
    ASSERT_EQ(c.op, gld::Op::Color4f);
    // The quotient is rounded to float and widened again; 7 / 255.0 left in double would not
    // compare equal.
    EXPECT_EQ(c.a[0], (double)(float)(255 / 255.0));
    EXPECT_EQ(c.a[1], (double)(float)(7 / 255.0));
    EXPECT_EQ(c.a[2], (double)(float)(128 / 255.0));
    EXPECT_EQ(c.a[3], 0.0);
    EXPECT_EQ(gld::st.calls[2].op, gld::Op::Vertex2i);
    EXPECT_EQ(gld::st.calls[2].a[0], 1);
    EXPECT_EQ(gld::st.calls[2].a[1], 1);
}

TEST_F(Zplot, OutsideTheCanvasTouchesNothing)
{
    // Row 600 of column 0 gives index 600, the cell of column 1, row 0, so checking the index
    // alone would miss it.
    const int outside[][2] = {{-1, 0}, {800, 0}, {0, -1}, {0, 600}, {-1, -1}, {800, 600}};
    for (const auto& p : outside) zplot(p[0], p[1], 1.0, 9, 9, 9);
    EXPECT_EQ(gld::st.calls.size(), 1u); // only the glBegin
    for (double cell : zbuf) ASSERT_EQ(cell, -1000.0);
    // The corners themselves are inside.
    zplot(0, 0, 1.0, 9, 9, 9);
    zplot(799, 599, 1.0, 9, 9, 9);
    EXPECT_EQ(gld::count(gld::Op::Vertex2i), 2u);
}

} // namespace
