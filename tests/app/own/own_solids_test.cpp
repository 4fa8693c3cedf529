// The viewer with the user's own solids after the five built-in ones: their legend rows and keys,
// their menu entries, and their frames, each drawn as its kind is. Its own binary: the table of
// solids grows here, which the other viewer tests take as it is built in.
#include "app/frame.h"
#include "app/keys.h"
#include "app/menu.h"
#include "app/setmatrix.h"
#include "app/state.h"
#include "color/solids.h"
#include "linked_sanitizer.h"
#include "own_table.h"
#include "reference.h"
#include "render/zbuffer.h"
#include "scene.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keys 6 to 9: a matrix profile, primaries and two table-based profiles.
class OwnSolids : public ::testing::Environment {
public:
    void SetUp() override
    {
        scene::solid();
        const std::string dir = GAMUT_TEST_BINARY_DIR;
        using own::OwnOption;
        using namespace testprofiles;
        owntable::add_solids(
            {{OwnOption::profile, owntable::write_profile(dir, "own_p3.icc", matrix_v4_p3())},
                {OwnOption::primaries, "wide=0.7347,0.2653,0.1152,0.8264,0.1566,0.0177"},
                {OwnOption::profile,
                    owntable::write_profile(dir, "own_squared.icc", table_squared(table_matrix))},
                {OwnOption::profile, owntable::write_profile(dir, "own_lab.icc", table_lab())}});
    }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new OwnSolids);

struct Own : ::testing::Test {
    void SetUp() override
    {
        scene::startup();
        kj = 1;
        cmp = 0;
    }
    void TearDown() override { cmp = 0; }
};

std::vector<std::string> texts()
{
    std::vector<std::string> out;
    for (const gld::Text& t : gld::st.texts)
        out.push_back(std::to_string(t.x) + " " + std::to_string(t.y) + " " +
            std::to_string(t.colour.r) + " " + t.s);
    return out;
}

TEST_F(Own, TheTableHoldsThemAfterTheBuiltInSolids)
{
    ASSERT_EQ(solid_count(), 9);
    EXPECT_EQ(solid(6).kind, SolidKind::rgb);
    EXPECT_EQ(solid(7).kind, SolidKind::rgb);
    EXPECT_EQ(solid(8).kind, SolidKind::sampled);
    EXPECT_EQ(solid(9).kind, SolidKind::sampled);
}

// Below the readouts, one row of 15 pixels each, grey 0.6; the one shown again in 0.8.
TEST_F(Own, LegendRowsBelowTheReadoutsTheShownOneBrighter)
{
    model = 8;
    scene::view(0, 359);
    scene::frame();
    const std::vector<std::string> expected = {"0 15 153 [W/S]:wireframe/surface",
        "0 30 153 [1]: sRGB", "0 45 153 [2]: P3-D65", "0 60 153 [3]: Adobe RGB",
        "0 75 153 [4]: Rec. 2020", "0 90 153 [5]: Optimal solid",
        "0 165 153 [6]: P3-D65 from its primaries, ver", "0 180 153 [7]: wide",
        "0 195 153 [8]: Squared table", "0 210 153 [9]: Lab table of 17 points",
        "0 195 204 [8]: Squared table", "0 120 204 theta=  0\xB0", "0 135 204 phi  =359\xB0"};
    EXPECT_EQ(texts(), expected);
}

TEST_F(Own, KeysSixToNineChooseThem)
{
    for (unsigned char key : {'6', '9', '7', '8', '1'}) {
        go = 0;
        keyboard(key, 0, 0);
        EXPECT_EQ(model, key - '0');
        EXPECT_EQ(go, 1);
    }
}

TEST_F(Own, BothSolidMenusListThem)
{
    gld::st.menu_entries.clear();
    gld::st.menus = 0;
    makemenu();
    std::vector<std::string> solids, compared;
    for (const gld::MenuEntry& e : gld::st.menu_entries) {
        if (e.menu == 1) solids.push_back(e.label + " = " + std::to_string(e.value));
        if (e.menu == 3) compared.push_back(e.label + " = " + std::to_string(e.value));
    }
    ASSERT_EQ(solids.size(), 9u);
    ASSERT_EQ(compared.size(), 10u);
    EXPECT_EQ(solids[5], "P3-D65 from its primaries, ver = 106");
    EXPECT_EQ(solids[8], "Lab table of 17 points = 109");
    EXPECT_EQ(compared[9], "Lab table of 17 points = 309");
    menu(menu_solid + 9);
    EXPECT_EQ(model, 9);
    menu(menu_compare + 7);
    EXPECT_EQ(cmp, 7);
}

struct Canvas {
    gld::Rgb px[gld::H][gld::W];
};

// Every pixel the plain renderer of a solid's kind covers (through a cleared depth buffer, with
// the solid's colours loaded, then the comparison's cage) shows that colour in the frame: a
// matrix solid as models 1 to 4, a table's surface from its samples through Rec. 2020.
TEST_F(Own, EachIsDrawnAsItsKindIsWithOrWithoutACage)
{
    auto plain = std::make_unique<Canvas>();
    const int views[][2] = {{55, 45}, {34, 221}, {90, 135}};
    const int pairs[][2] = {{6, 0}, {7, 0}, {8, 0}, {9, 0}, {6, 8}, {8, 7}, {9, 5}, {5, 9}};
    CaseSample cases(5);
    for (const auto& p : pairs)
        for (int dense : {0, 1})
            for (const auto& v : views) {
                if (!cases.take()) continue;
                const std::string where = std::to_string(p[0]) + " with " + std::to_string(p[1]) +
                    (dense ? " surface " : " wireframe ") + std::to_string(v[0]) + "/" +
                    std::to_string(v[1]);
                model = p[0];
                cmp = p[1];
                surface = dense;
                scene::view(v[0], v[1]);
                // Seen from there, the optimal solid redraws the Y axis over itself.
                if (solid(model).kind == SolidKind::optimal && cp + sp < 0) continue;
                setmatrix();
                zclear();
                gld::reset();
                const Solid& s = solid(model);
                const int n = dense ? 200 : 10;
                const double step = dense ? 0.005 : 0.1;
                if (s.kind == SolidKind::sampled)
                    reference::surfsolid(*s.surface, n, step);
                else if (s.kind == SolidKind::rgb)
                    reference::rgbsolid(n, step);
                else
                    reference::optsolid();
                if (cmp) reference::cage(cmp);
                std::memcpy(plain->px, gld::st.canvas, sizeof plain->px);
                std::vector<bool> drawn(gld::W * gld::H);
                for (const gld::Call& c : gld::st.calls)
                    if (c.op == gld::Op::Vertex2i) drawn[(int)c.a[1] * gld::W + (int)c.a[0]] = true;

                scene::frame();
                long covered = 0, white = 0;
                for (int y = 0; y < gld::H; y++)
                    for (int x = 0; x < gld::W; x++) {
                        if (!drawn[y * gld::W + x]) continue;
                        covered++;
                        white += plain->px[y][x] == gld::Rgb{255, 255, 255};
                        ASSERT_EQ(gld::st.canvas[y][x], plain->px[y][x])
                            << x << ", " << y << ": " << where;
                    }
                EXPECT_GT(covered, 1000) << where;
                if (cmp && !dense) { EXPECT_GT(white, 100) << where; }
            }
}

} // namespace
