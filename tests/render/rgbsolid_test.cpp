#include "render/rgbsolid.h"

#include "app/state.h"
#include "color/colorspace.h"
#include "reference.h"
#include "render/project.h"
#include "render/zbuffer.h"
#include "scene.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct RgbSolid : ::testing::Test {
    void SetUp() override { scene::startup(); }

    // The calls of the viewer's renderer and of the plain reference for the same state.
    void both(int m, int theta, int phi, int dense)
    {
        model = m;
        scene::view(theta, phi);
        setmatrix();
        int n = dense ? 200 : 10;
        double step = dense ? 0.005 : 0.1;
        zclear();
        gld::reset();
        rgbsolid(n, step);
        actual = gld::st.calls;
        zclear();
        gld::reset();
        samples = reference::rgbsolid(n, step);
        expected = gld::st.calls;
    }
    std::vector<gld::Call> actual, expected;
    long samples = 0;
};

TEST_F(RgbSolid, SameCallsAsPlainPerSampleCode)
{
    const int views[][2] = {{55, 45}, {90, 0}, {0, 0}, {34, 221}, {12, 300}};
    for (int m = 1; m <= 4; m++)
        for (const auto& v : views) {
            both(m, v[0], v[1], 0);
            EXPECT_EQ(samples, 12 * 11 * 1000);
            ASSERT_EQ(scene::first_call_difference(expected, actual), "")
                << "model " << m << " view " << v[0] << "/" << v[1];
        }
    const int surface_views[][3] = {{1, 34, 221}, {4, 34, 221}, {2, 55, 45}, {3, 55, 45}};
    for (const auto& c : surface_views) {
        int m = c[0];
        both(m, c[1], c[2], 1);
        EXPECT_EQ(samples, 12 * 201 * 1000);
        ASSERT_EQ(scene::first_call_difference(expected, actual), "")
            << "surface, model " << m << " view " << c[1] << "/" << c[2];
    }
}

TEST_F(RgbSolid, OneBatchOfOnePixelPoints)
{
    both(2, 55, 45, 0);
    ASSERT_GE(actual.size(), 3u);
    EXPECT_EQ(
        gld::describe(actual[0]), gld::describe({gld::Op::PointSize, {1, 0, 0, 0, 0, 0}, nullptr}));
    EXPECT_EQ(actual[1].op, gld::Op::Begin);
    EXPECT_EQ(actual[1].a[0], GL_POINTS);
    EXPECT_EQ(actual.back().op, gld::Op::End);
    for (size_t i = 2; i + 1 < actual.size(); i++)
        ASSERT_TRUE(actual[i].op == gld::Op::Color4f || actual[i].op == gld::Op::Vertex2i)
            << gld::describe(actual[i]);
}

// The white corner is sampled exactly (m = 1 at the end of the last line) and is the nearest
// point of the cube at the start view, so its pixel shows the display colour of white.
TEST_F(RgbSolid, WhiteCornerShowsWhite)
{
    const struct {
        int model;
        gld::Rgb white;
    } cases[] = {{1, {255, 255, 254}}, {4, {254, 254, 254}}};
    for (auto c : cases) {
        model = c.model;
        scene::view(55, 45);
        scene::frame();
        int ix, iy;
        proj(xr + xg + xb, yr + yg + yb, zr + zg + zb, ix, iy);
        EXPECT_EQ(gld::st.canvas[iy][ix], c.white) << c.model;
    }
}

// At theta 34, phi 221 the white corner leaves the canvas above its top edge; the rest is drawn.
TEST_F(RgbSolid, PointsAboveTheCanvasAreDropped)
{
    for (int m = 1; m <= 4; m++) {
        model = m;
        scene::view(34, 221);
        setmatrix();
        int ix, iy;
        proj(xr + xg + xb, yr + yg + yb, zr + zg + zb, ix, iy);
        EXPECT_EQ(iy, -51) << m;
        scene::frame();
        int top = 0;
        for (int x = 0; x < 800; x++)
            if (!(gld::st.canvas[0][x] == gld::Rgb{80, 80, 80})) top++;
        EXPECT_GT(top, 0) << "the solid reaches the top row, model " << m;
    }
}

} // namespace
