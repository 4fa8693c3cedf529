#include "render/rgbsolid.h"

#include "app/setmatrix.h"
#include "app/state.h"
#include "color/colorspace.h"
#include "render/project.h"
#include "render/zbuffer.h"
#include "scene.h"

#include <gtest/gtest.h>

namespace {

struct RgbSolid : ::testing::Test {
    void SetUp() override { scene::startup(); }
};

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
        proj(current_view(), xr + xg + xb, yr + yg + yb, zr + zg + zb, ix, iy);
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
        proj(current_view(), xr + xg + xb, yr + yg + yb, zr + zg + zb, ix, iy);
        EXPECT_EQ(iy, -51) << m;
        scene::frame();
        int top = 0;
        for (int x = 0; x < 800; x++)
            if (!(gld::st.canvas[0][x] == gld::Rgb{80, 80, 80})) top++;
        EXPECT_GT(top, 0) << "the solid reaches the top row, model " << m;
    }
}

} // namespace
