#include "app/frame.h"

#include "app/state.h"
#include "app/window.h"
#include "render/zbuffer.h"
#include "scene.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <cstring>
#include <string>
#include <vector>

namespace {

using gld::Op;

std::vector<std::string> texts()
{
    std::vector<std::string> out;
    for (const gld::Text& t : gld::st.texts)
        out.push_back(std::to_string(t.y) + " " + std::to_string(t.colour.r) + " " + t.s);
    return out;
}

TEST(Readouts, RightAlignedInThreeColumnsWithTheLatin1DegreeSign)
{
    char buf[16];
    format_theta(buf, 55);
    EXPECT_STREQ(buf, "theta= 55\xB0");
    format_theta(buf, 0);
    EXPECT_STREQ(buf, "theta=  0\xB0");
    format_phi(buf, 45);
    EXPECT_STREQ(buf, "phi  = 45\xB0");
    format_phi(buf, 359);
    EXPECT_STREQ(buf, "phi  =359\xB0");
    EXPECT_EQ(std::strlen(buf), 10u); // the degree sign is one byte
}

// Batches of drawing: lines between glBegin and glEnd, points in one glDrawArrays.
int batches()
{
    int n = 0;
    for (const gld::Call& c : gld::st.calls)
        if (c.op == Op::Begin || c.op == Op::DrawArrays) n++;
    return n;
}

struct Frame : ::testing::Test {
    void SetUp() override
    {
        scene::solid();
        scene::startup();
        kj = 1;
    }
};

TEST_F(Frame, NothingHappensWithoutARequest)
{
    gld::reset();
    go = 0;
    display();
    EXPECT_TRUE(gld::st.calls.empty());
    EXPECT_EQ(go, 0);
}

TEST_F(Frame, DrawnFrameEndsWithFlushThenWithdrawsTheIdleCallback)
{
    scene::frame();
    const auto& c = gld::st.calls;
    ASSERT_GE(c.size(), 3u);
    EXPECT_EQ(c[0].op, Op::Clear);
    EXPECT_EQ(c[0].a[0], GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EXPECT_EQ(c[c.size() - 2].op, Op::Flush);
    EXPECT_EQ(c.back().op, Op::IdleFunc);
    EXPECT_EQ(c.back().fn, nullptr);
    EXPECT_EQ(gld::count(Op::Flush), 1u);
    EXPECT_EQ(go, 0);
    for (double cell : zbuf) ASSERT_LT(cell, 2.0); // reset, then only the solid's depths
}

TEST_F(Frame, LegendHighlightAndReadouts)
{
    model = 3;
    scene::view(0, 359);
    scene::frame();
    std::vector<std::string> expected = {"15 153 [W/S]:wireframe/surface", "30 153 [1]: sRGB",
        "45 153 [2]: P3-D65", "60 153 [3]: Adobe RGB", "75 153 [4]: Rec. 2020",
        "90 153 [5]: Optimal solid", "60 204 [3]: Adobe RGB", "120 204 theta=  0\xB0",
        "135 204 phi  =359\xB0"};
    EXPECT_EQ(texts(), expected);
    for (const gld::Text& t : gld::st.texts) EXPECT_EQ(t.x, 0);
}

TEST_F(Frame, FirstFrameShowsTheWaitingScreenBeforeComputing)
{
    kj = 0;
    scene::frame(); // recomputes the solid: the same arrays again
    std::vector<std::string> expected = {"15 153 [W/S]:wireframe/surface", "30 153 [1]: sRGB",
        "45 153 [2]: P3-D65", "60 153 [3]: Adobe RGB", "75 153 [4]: Rec. 2020",
        "90 153 [5]: Optimal solid", "135 204 Wait a moment..."};
    // The waiting screen's texts are gone from the double with the second clear; look at the
    // stream.
    int clears = 0;
    for (const gld::Call& c : gld::st.calls) {
        if (c.op == Op::Flush) break;
        if (c.op == Op::Clear) clears++;
    }
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(gld::count(Op::Flush), 2u);
    EXPECT_EQ(gld::count(Op::Clear), 2u);
    EXPECT_EQ(kj, 1);
    // After the second clear the normal frame's texts remain, with the highlight and readouts.
    ASSERT_EQ(gld::st.texts.size(), 9u);
    EXPECT_EQ(gld::st.texts[8].s, "phi  = 45\xB0");
    // Rebuild the waiting screen's texts from the stream up to the first flush.
    std::vector<std::string> waiting;
    std::string* cur = nullptr;
    int y = 0;
    float grey = 0;
    for (const gld::Call& c : gld::st.calls) {
        if (c.op == Op::Flush) break;
        if (c.op == Op::Color4f) grey = (float)c.a[0];
        if (c.op == Op::RasterPos2i) {
            y = (int)c.a[1];
            waiting.push_back(std::to_string(y) + " " + std::to_string(gld::to8(grey)) + " ");
            cur = &waiting.back();
        }
        if (c.op == Op::BitmapCharacter) cur->push_back((char)c.a[0]);
    }
    EXPECT_EQ(waiting, expected);
}

TEST_F(Frame, AxesAndGlyphsAtTheStartView)
{
    scene::frame();
    const gld::Rgb axis{1, 1, 1}; // 0.005 in 8 bits
    const int on_axes[][2] = {{621, 381}, {480, 136}, {339, 381}, {636, 389}, {480, 120},
        {324, 389}, {633, 385}, {639, 393}, {477, 116}, {321, 385}, {327, 393}};
    // The solid covers the origin; the axis ends and the glyphs stay clear of the sRGB wireframe.
    for (const auto& p : on_axes)
        EXPECT_EQ(gld::st.canvas[p[1]][p[0]], axis) << p[0] << "," << p[1];
    EXPECT_EQ(gld::st.canvas[590][10], (gld::Rgb{80, 80, 80})); // 0.3125 in 8 bits
    // Axes X, Z, Y, then glyphs X (2 strokes), Y (3), Z (3), then the solid.
    EXPECT_EQ(batches(), 12);
}

TEST_F(Frame, DensityFollowsTheSurfaceFlag)
{
    surface = 1;
    scene::frame();
    EXPECT_EQ(ngrid, 200);
    EXPECT_EQ(dgrid, 0.005);
    surface = 0;
    scene::frame();
    EXPECT_EQ(ngrid, 10);
    EXPECT_EQ(dgrid, 0.1);
}

// The Y axis is drawn again over the optimal solid when it lies behind it (cp + sp < 0):
// eleven lines of axes and glyphs, the solid's batch, then the axis and its three strokes.
TEST_F(Frame, YAxisRedrawnOverTheOptimalSolidOnlyWhenBehindIt)
{
    model = 5;
    const struct {
        int phi;
        bool redrawn;
    } cases[] = {{135, false}, {136, true}, {315, true}, {316, false}, {45, false}, {225, true}};
    for (auto c : cases) {
        scene::view(55, c.phi);
        scene::frame();
        EXPECT_EQ(batches(), c.redrawn ? 16 : 12) << c.phi;
        if (c.redrawn) {
            // the last line before the flush is the Y glyph's stem, drawn in the axis grey
            EXPECT_EQ(gld::st.canvas[124][480], (gld::Rgb{1, 1, 1})) << c.phi;
        }
    }
    model = 2; // models 1 to 4 never redraw it
    scene::view(55, 200);
    scene::frame();
    EXPECT_EQ(batches(), 12);
}

TEST(Window, ResizeMapsOneUnitPerPixelFromTheTopLeft)
{
    gld::reset();
    resize(1600, 1000);
    ASSERT_EQ(gld::st.calls.size(), 3u);
    EXPECT_EQ(gld::describe(gld::st.calls[0]),
        gld::describe({Op::Viewport, {0, 0, 1600, 1000, 0, 0}, nullptr}));
    EXPECT_EQ(gld::st.calls[1].op, Op::LoadIdentity);
    EXPECT_EQ(gld::describe(gld::st.calls[2]),
        gld::describe({Op::Ortho, {-0.5, 1599.5, 999.5, -0.5, -1, 1}, nullptr}));
}

TEST(Window, IdlePostsARedisplayAndNothingElse)
{
    gld::reset();
    idle();
    ASSERT_EQ(gld::st.calls.size(), 1u);
    EXPECT_EQ(gld::st.calls[0].op, Op::PostRedisplay);
}

} // namespace

namespace {

// A comparison adds its row to the legend and one white batch after the solid's, before the Y
// axis that the optimal solid redraws; a comparison with the solid shown adds nothing.
TEST_F(Frame, ComparisonAddsItsLegendRowAndACageBatchBeforeTheYAxis)
{
    scene::view(55, 200); // cos + sin < 0: the optimal solid redraws the Y axis
    model = 5;
    scene::frame();
    const std::vector<std::string> alone = texts();
    const std::vector<gld::Call> calls_alone = gld::st.calls;

    cmp = 5;
    scene::frame();
    EXPECT_EQ(texts(), alone) << "the solid shown as its own comparison";
    EXPECT_EQ(scene::first_call_difference(calls_alone, gld::st.calls), "");

    cmp = 2;
    scene::frame();
    std::vector<std::string> with = alone;
    with.push_back("105 204 [+]: P3-D65");
    EXPECT_EQ(texts(), with);
    // The cage: one more batch, in white; the Y axis's grey comes after it.
    int white = -1, last_grey = -1;
    for (int i = 0; i < (int)gld::st.calls.size(); i++) {
        const gld::Call& c = gld::st.calls[i];
        if (c.op != Op::Color4f) continue;
        if (c.a[0] == 1.0f && c.a[1] == 1.0f && c.a[2] == 1.0f && c.a[3] == 0.0f) white = i;
        if (c.a[0] == 0.005f) last_grey = i;
    }
    ASSERT_GE(white, 0) << "no white cage batch";
    EXPECT_GT(last_grey, white) << "the Y axis is not redrawn over the cage";

    model = 1;
    cmp = 5;
    scene::frame();
    ASSERT_FALSE(gld::st.texts.empty());
    EXPECT_EQ(texts().back(), "105 204 [+]: Optimal solid");
    cmp = 0;
}

// Outside XYZ the axes carry the space's names, row 240 of the legend names the space, and the
// solid and the cage are drawn from the space's samples; back in XYZ the frame is as before.
TEST_F(Frame, OtherSpacesNameTheirAxesAndTheSpaceInTheLegend)
{
    model = 1;
    cmp = 5;
    scene::frame();
    const std::vector<std::string> in_xyz = texts();
    auto canvas_xyz = std::make_unique<gld::Rgb[]>(gld::W * gld::H);
    std::memcpy(canvas_xyz.get(), gld::st.canvas, sizeof gld::st.canvas);
    const struct {
        Space space;
        const char* names[3];
        const char* legend;
    } cases[] = {
        {Space::xyy, {"x", "Y", "y"}, "240 153 Space: xyY"},
        {Space::lab, {"a*", "L*", "b*"}, "240 153 Space: CIELAB (D50)"},
        {Space::cam16ucs, {"a'", "J'", "b'"}, "240 153 Space: CAM16-UCS"},
    };
    for (const auto& c : cases) {
        space = c.space;
        scene::frame();
        const std::vector<std::string> t = texts();
        std::vector<std::string> names;
        for (const gld::Text& x : gld::st.texts)
            if (x.colour.r == 1) names.push_back(x.s);
        // Before the solid, and again over it.
        EXPECT_EQ(names, (std::vector<std::string>{c.names[0], c.names[1], c.names[2],
                             c.names[0], c.names[1], c.names[2]}))
            << space_word(c.space);
        EXPECT_NE(std::find(t.begin(), t.end(), c.legend), t.end()) << space_word(c.space);
        long white = 0, coloured = 0;
        for (const auto& row : gld::st.canvas)
            for (const gld::Rgb& p : row) {
                white += p == gld::Rgb{255, 255, 255};
                coloured += p.r + p.g + p.b > 3 && !(p == gld::Rgb{255, 255, 255});
            }
        EXPECT_GT(white, 1000) << "the cage, " << space_word(c.space);
        EXPECT_GT(coloured, 1000) << "the solid, " << space_word(c.space);
    }
    space = Space::xyz;
    scene::frame();
    EXPECT_EQ(texts(), in_xyz);
    EXPECT_EQ(std::memcmp(canvas_xyz.get(), gld::st.canvas, sizeof gld::st.canvas), 0);
    cmp = 0;
}

} // namespace
