// The renderers hand GL only the winner of each pixel. What they draw must equal, pixel for
// pixel and float for float, what the plain per-sample code draws dot after dot, whether a
// batch runs in one part or in two on two threads.
#include "render/winners.h"

#include "app/setmatrix.h"
#include "app/state.h"
#include "color/colorspace.h"
#include "color/solids.h"
#include "linked_sanitizer.h"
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
#include <map>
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
    static void SetUpTestSuite()
    {
        scene::solid();
        start_second_thread();
    }
    void TearDown() override
    {
        choose_parts(max_parts);
        hold_share(-1.0);
    }

    // One batch of the viewer's renderer in the given parts and one of the plain code, each on
    // a cleared depth buffer and a black canvas; returns the first difference, empty if none.
    // colours_of: another solid whose colour matrices both draw with, if not 0
    std::string compare(int m, int dense, int theta, int phi, int parts = 1, int colours_of = 0)
    {
        choose_parts(parts);
        model = m;
        surface = dense;
        scene::view(theta, phi);
        setmatrix();
        if (colours_of) loadmatrices(solid(colours_of).matrices);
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
            " view " + std::to_string(theta) + "/" + std::to_string(phi) + ", " +
            std::to_string(parts) + " parts)";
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

TEST_F(Winners, SameDepthsPixelsAndColoursAsPlainCodeForEverySolidModeViewAndParts)
{
    CaseSample cases(13);
    for (int parts : {1, 2})
        for (int m = 1; m <= 5; m++)
            for (int dense : {0, 1})
                for (const auto& v : views) {
                    if (!cases.take()) continue;
                    ASSERT_EQ(compare(m, dense, v[0], v[1], parts), "");
                    ASSERT_GT(covered, 1000);
                }
}

// Wherever a batch splits between the parts, which the parts learn from how long each took, the
// frame is the same.
TEST_F(Winners, SameFrameWhereverTheBatchSplits)
{
    CaseSample cases(5);
    for (double share : {0.0, 0.13, 0.5, 0.87, 1.0})
        for (int m : {1, 5})
            for (const auto& v : {views[0], views[8]}) {
                if (!cases.take()) continue;
                hold_share(share);
                ASSERT_EQ(compare(m, 1, v[0], v[1], 2), "") << "the first part's share " << share;
            }
}

int share_seen[max_parts][2];

TEST_F(Winners, PartsTakeTheirShareOfABatch)
{
    choose_parts(2);
    hold_share(0.25);
    run_parts([](int part) { share_of(part, 100, share_seen[part][0], share_seen[part][1]); }, 100);
    EXPECT_EQ(share_seen[0][0], 0);
    EXPECT_EQ(share_seen[0][1], 25);
    EXPECT_EQ(share_seen[1][0], 25);
    EXPECT_EQ(share_seen[1][1], 100);
    choose_parts(1);
    run_parts([](int part) { share_of(part, 100, share_seen[part][0], share_seen[part][1]); }, 100);
    EXPECT_EQ(share_seen[0][0], 0);
    EXPECT_EQ(share_seen[0][1], 100);
}

// The batch's call stream: the point size, the client arrays and one draw of GL_POINTS of one
// point per covered pixel with its colour, in one part or two.
TEST_F(Winners, OneDrawOfOneColouredPointPerCoveredPixel)
{
    using gld::Op;
    for (int parts : {1, 2})
        for (int m : {1, 5}) {
            ASSERT_EQ(compare(m, 1, 55, 45, parts), "");
            const std::vector<std::pair<Op, double>> head = {{Op::PointSize, 1},
                {Op::EnableClientState, GL_VERTEX_ARRAY}, {Op::VertexPointer, 2},
                {Op::EnableClientState, GL_COLOR_ARRAY}, {Op::ColorPointer, 4},
                {Op::DrawArrays, GL_POINTS}};
            ASSERT_EQ(calls.size(), head.size() + 2 * (size_t)covered + 2);
            for (size_t i = 0; i < head.size(); i++) {
                EXPECT_EQ(calls[i].op, head[i].first) << i;
                EXPECT_EQ(calls[i].a[0], head[i].second) << i;
            }
            EXPECT_EQ(calls[5].a[2], covered);
            // the draw's elements, as the double records them
            for (size_t i = head.size(); i + 2 < calls.size(); i += 2) {
                ASSERT_EQ(calls[i].op, Op::Color4f) << i;
                ASSERT_EQ(calls[i].a[3], 0.0) << i;
                ASSERT_EQ(calls[i + 1].op, Op::Vertex2i) << i;
            }
            EXPECT_EQ(calls[calls.size() - 2].op, Op::DisableClientState);
            EXPECT_EQ(calls.back().op, Op::DisableClientState);
            // the first part's cells are free again for the next batch, and the second part's once
            // freed (which the second part does as it starts its next batch: compare's next call
            // would see any left)
            free_second_cells();
            for (const Cells& c : part_cells) {
                EXPECT_EQ(c.ncovered, 0);
                for (int cell = 0; cell < canvas_cells; cell++)
                    ASSERT_EQ(c.winner[cell], 0) << cell;
            }
            for (int cell = 0; cell < canvas_cells; cell++)
                ASSERT_EQ(part_cells[1].z[cell], -1000.0) << cell;
        }
}

// The optimal solid's colours are looked up from codes worked out at its first frame; with other
// colour matrices loaded they are worked out again.
TEST_F(Winners, OptimalSolidColoursFollowTheMatricesLoaded)
{
    ASSERT_EQ(compare(5, 1, 55, 45, 2), "");
    ASSERT_EQ(compare(5, 1, 55, 45, 2, 1), "");
    ASSERT_EQ(compare(5, 0, 34, 221, 1, 4), "");
    ASSERT_EQ(compare(5, 1, 12, 300, 1), "");
}

// The second part frees the cells a batch left it as it starts its next batch, also when batches in
// one part came between.
TEST_F(Winners, SecondPartFreesItsCellsBeforeItsNextBatch)
{
    ASSERT_EQ(compare(1, 1, 34, 221, 2), "");
    ASSERT_EQ(compare(5, 1, 55, 45, 1), "");
    ASSERT_EQ(compare(4, 1, 90, 135, 1), "");
    ASSERT_EQ(compare(5, 1, 12, 300, 2), "");
    ASSERT_EQ(compare(2, 0, 0, 0, 2), "");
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
    Cells& first = part_cells[0];
    const int a = 5 * 600 + 7, b = 6 * 600 + 7, c = 9 * 600 + 9;
    dot_at(first, a, 0.5, 0);
    dot_at(first, a, 0.5, 1); // equal depth loses
    dot_at(first, a, nan, 2);
    dot_at(first, b, nan, 3); // never covered
    dot_at(first, c, 0.1, 5);
    dot_at(first, c, 0.2, 6); // nearer wins
    dot_at(first, c, 0.15, 7);
    ASSERT_EQ(first.ncovered, 2);
    EXPECT_EQ(first.winner[a], 1);
    EXPECT_EQ(first.winner[b], 0);
    EXPECT_EQ(first.winner[c], 7);
    EXPECT_EQ(zbuf[c], 0.2);
    // a lighter grey for each later sample
    auto grey = [](int s, double& X, double& Y, double& Z) { X = Y = Z = 0.1 * (s + 1); };
    winners_out(grey);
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

// The second part drew the later dots of the batch over its own empty depths: it takes a cell only
// where it is strictly nearer than the first part's result, which stands for the depth buffer
// before the batch too; a tie stays with the first part, whose dots came first, and a cell only the
// second part covers is handed over with the second part's sample.
TEST_F(Winners, SecondPartTakesACellOnlyWhereStrictlyNearer)
{
    model = 1;
    setmatrix();
    zclear();
    gld::reset();
    const int before = 3 * 600 + 3, tie = 5 * 600 + 7, nearer = 9 * 600 + 9, alone = 11 * 600 + 2,
              farther = 12 * 600 + 1, behind = 13 * 600 + 4;
    zbuf[before] = 0.7; // drawn by an earlier batch
    free_second_cells();
    Cells &first = part_cells[0], &second = part_cells[1];
    dot_at(first, tie, 0.5, 0);
    dot_at(first, nearer, 0.2, 1);
    dot_at(first, farther, 0.4, 2);
    dot_at(second, tie, 0.5, 10);
    dot_at(second, nearer, 0.3, 11);
    dot_at(second, alone, -0.9, 12);
    dot_at(second, farther, 0.3, 13);
    dot_at(second, before, 0.7, 14);
    dot_at(second, behind, -999.0, 15);
    // each sample a grey of its own
    auto grey = [](int s, double& X, double& Y, double& Z) { X = Y = Z = 0.01 * (s + 1); };
    winners_out(grey);
    std::map<std::pair<int, int>, std::array<float, 3>> drawn;
    std::array<float, 3> colour{};
    for (const gld::Call& call : gld::st.calls) {
        if (call.op == gld::Op::Color4f)
            colour = {(float)call.a[0], (float)call.a[1], (float)call.a[2]};
        if (call.op == gld::Op::Vertex2i) {
            EXPECT_TRUE(drawn.insert({{(int)call.a[0], (int)call.a[1]}, colour}).second);
        }
    }
    auto shown = [&](int s) {
        double X, Y, Z;
        grey(s, X, Y, Z);
        int r, g, b;
        rgb(X, Y, Z, r, g, b);
        return std::array<float, 3>{unit_of_code[r], unit_of_code[g], unit_of_code[b]};
    };
    auto at = [](int cell) { return std::pair{cell / 600, cell % 600}; };
    const std::map<std::pair<int, int>, std::array<float, 3>> expected = {{at(tie), shown(0)},
        {at(nearer), shown(11)}, {at(farther), shown(2)}, {at(alone), shown(12)},
        {at(behind), shown(15)}};
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(zbuf[tie], 0.5);
    EXPECT_EQ(zbuf[nearer], 0.3);
    EXPECT_EQ(zbuf[farther], 0.4);
    EXPECT_EQ(zbuf[alone], -0.9);
    EXPECT_EQ(zbuf[before], 0.7);
    free_second_cells();
    for (int cell : {tie, nearer, alone, farther, before, behind}) {
        EXPECT_EQ(second.z[cell], -1000.0);
        EXPECT_EQ(second.winner[cell], 0);
        EXPECT_EQ(first.winner[cell], 0);
    }
    EXPECT_EQ(first.ncovered, 0);
    EXPECT_EQ(second.ncovered, 0);
}

} // namespace
