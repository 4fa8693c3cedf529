// The renderers hand GL only the winner of each pixel. What they draw must equal, pixel for
// pixel and float for float, what the plain per-sample code draws dot after dot.
#include "render/winners.h"

#include "app/setmatrix.h"
#include "app/state.h"
#include "color/colorspace.h"
#include "reference.h"
#include "render/optsolid.h"
#include "render/rgbsolid.h"
#include "render/zbuffer.h"
#include "scene.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// What a batch leaves at each pixel: the colour of the last point drawn there, and how many
// points were drawn there.
struct Outcome {
    std::array<float, 3> colour[canvas_w][canvas_h];
    int points[canvas_w][canvas_h];
};

void tally(const std::vector<gld::Call>& calls, Outcome& out)
{
    std::memset(out.points, 0, sizeof out.points);
    std::array<float, 3> colour{};
    for (const gld::Call& c : calls) {
        if (c.op == gld::Op::Color4f) colour = {(float)c.a[0], (float)c.a[1], (float)c.a[2]};
        if (c.op != gld::Op::Vertex2i) continue;
        int x = (int)c.a[0], y = (int)c.a[1];
        ASSERT_TRUE(x >= 0 && x < canvas_w && y >= 0 && y < canvas_h) << x << ", " << y;
        out.colour[x][y] = colour;
        out.points[x][y]++;
    }
}

struct Winners : ::testing::Test {
    static void SetUpTestSuite() { scene::solid(); }

    // One batch of the viewer's renderer and one of the plain code, each on a cleared depth
    // buffer and a black canvas; returns the first difference, empty if none.
    std::string compare(int m, int dense, int theta, int phi)
    {
        model = m;
        surface = dense;
        scene::view(theta, phi);
        setmatrix();
        int n = dense ? 200 : 10;
        double step = dense ? 0.005 : 0.1;

        zclear();
        gld::reset();
        if (m == 5)
            reference::optsolid();
        else
            reference::rgbsolid(n, step);
        tally(gld::st.calls, *expected);
        std::memcpy(expected_canvas->data(), gld::st.canvas, sizeof gld::st.canvas);
        std::memcpy(expected_z->data(), zbuf, sizeof zbuf);

        zclear();
        gld::reset();
        if (m == 5)
            optsolid(current_view(), surface != 0);
        else
            rgbsolid(current_view(), n, step);
        calls = gld::st.calls;
        tally(calls, *actual);

        std::string where = " (model " + std::to_string(m) + (dense ? " surface" : " wireframe") +
            " view " + std::to_string(theta) + "/" + std::to_string(phi) + ")";
        if (std::memcmp(expected_z->data(), zbuf, sizeof zbuf) != 0)
            return "depth buffers differ" + where;
        std::string d = scene::first_difference(
            *reinterpret_cast<const gld::Rgb(*)[gld::H][gld::W]>(expected_canvas->data()),
            gld::st.canvas);
        if (!d.empty()) return d + where;
        covered = 0;
        for (int x = 0; x < canvas_w; x++)
            for (int y = 0; y < canvas_h; y++) {
                int want = expected->points[x][y] ? 1 : 0;
                if (actual->points[x][y] != want)
                    return "pixel " + std::to_string(x) + ", " + std::to_string(y) + " gets " +
                        std::to_string(actual->points[x][y]) + " points, expected " +
                        std::to_string(want) + where;
                if (want && actual->colour[x][y] != expected->colour[x][y])
                    return "pixel " + std::to_string(x) + ", " + std::to_string(y) +
                        " has another colour" + where;
                covered += want;
            }
        return "";
    }

    std::unique_ptr<Outcome> expected = std::make_unique<Outcome>();
    std::unique_ptr<Outcome> actual = std::make_unique<Outcome>();
    std::unique_ptr<std::array<gld::Rgb, gld::W* gld::H>> expected_canvas =
        std::make_unique<std::array<gld::Rgb, gld::W * gld::H>>();
    std::unique_ptr<std::array<double, canvas_cells>> expected_z =
        std::make_unique<std::array<double, canvas_cells>>();
    std::vector<gld::Call> calls;
    int covered = 0;
};

// The start view; theta at both ends; phi at 0, at 135/136 and 315/316 where cos + sin changes
// sign (model 5 redraws the Y axis) and at 359; 34/221, where the solids leave the canvas.
const int views[][2] = {{55, 45}, {0, 0}, {90, 0}, {90, 135}, {55, 136}, {0, 315}, {34, 316},
    {90, 359}, {34, 221}, {12, 300}};

TEST_F(Winners, SameDepthsPixelsAndColoursAsPlainCodeForEverySolidModeAndView)
{
    for (int m = 1; m <= 5; m++)
        for (int dense : {0, 1})
            for (const auto& v : views) {
                ASSERT_EQ(compare(m, dense, v[0], v[1]), "");
                ASSERT_GT(covered, 1000);
            }
}

TEST_F(Winners, OneBatchOfOneColourAndOnePointPerCoveredPixel)
{
    for (int m : {1, 5}) {
        ASSERT_EQ(compare(m, 1, 55, 45), "");
        ASSERT_EQ(calls.size(), 3 + 2 * (size_t)covered);
        EXPECT_EQ(gld::describe(calls[0]),
            gld::describe({gld::Op::PointSize, {1, 0, 0, 0, 0, 0}, nullptr}));
        EXPECT_EQ(calls[1].op, gld::Op::Begin);
        EXPECT_EQ(calls[1].a[0], GL_POINTS);
        for (size_t i = 2; i + 1 < calls.size(); i += 2) {
            ASSERT_EQ(calls[i].op, gld::Op::Color4f) << i;
            ASSERT_EQ(calls[i].a[3], 0.0) << i;
            ASSERT_EQ(calls[i + 1].op, gld::Op::Vertex2i) << i;
        }
        EXPECT_EQ(calls.back().op, gld::Op::End);
        // the cells are free again for the next batch
        for (int cell = 0; cell < canvas_cells; cell++) ASSERT_EQ(winner[cell], 0) << cell;
        EXPECT_EQ(ncovered, 0);
    }
}

// A batch drawn over a depth buffer that is not cleared draws only where it is nearer, and
// hands GL nothing of a pixel an earlier batch keeps.
TEST_F(Winners, SecondBatchOverTheSameDepthsDrawsNothing)
{
    ASSERT_EQ(compare(2, 1, 55, 45), "");
    gld::reset();
    rgbsolid(current_view(), 200, 0.005);
    EXPECT_EQ(gld::count(gld::Op::Vertex2i), 0u);
    EXPECT_EQ(gld::count(gld::Op::Color4f), 0u);
}

// Hand-placed dots: the first of equal depths wins, a NaN never does, and the winner's sample
// gives the colour.
TEST_F(Winners, FirstDotOfGreatestDepthWins)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    model = 1;
    setmatrix();
    zclear();
    gld::reset();
    glBegin(GL_POINTS);
    const int a = 5 * 600 + 7, b = 6 * 600 + 7, c = 9 * 600 + 9;
    dot_at(a, 0.5, 0);
    dot_at(a, 0.5, 1); // equal depth loses
    dot_at(a, nan, 2);
    dot_at(b, nan, 3); // never covered
    dot_at(c, 0.1, 5);
    dot_at(c, 0.2, 6); // nearer wins
    dot_at(c, 0.15, 7);
    ASSERT_EQ(ncovered, 2);
    EXPECT_EQ(winner[a], 1);
    EXPECT_EQ(winner[b], 0);
    EXPECT_EQ(winner[c], 7);
    EXPECT_EQ(zbuf[c], 0.2);
    // a lighter grey for each later sample
    auto grey = [](int s, double& X, double& Y, double& Z) { X = Y = Z = 0.1 * (s + 1); };
    winners_out(grey);
    glEnd();
    EXPECT_EQ(gld::count(gld::Op::Vertex2i), 2u);
    auto shown = [&](int s) {
        double X, Y, Z;
        grey(s, X, Y, Z);
        int r, g, b;
        rgb(X, Y, Z, r, g, b);
        return gld::Rgb{(std::uint8_t)r, (std::uint8_t)g, (std::uint8_t)b};
    };
    EXPECT_EQ(gld::st.canvas[7][5], shown(0));
    EXPECT_EQ(gld::st.canvas[9][9], shown(6));
    EXPECT_EQ(gld::st.canvas[7][6], (gld::Rgb{0, 0, 0}));
}

} // namespace
