// A comparison solid drawn as a white cage through the same depth buffer: the viewer's batches
// against the plain per-sample renderers, pixel for pixel.
#include "app/setmatrix.h"
#include "app/state.h"
#include "color/solids.h"
#include "linked_sanitizer.h"
#include "reference.h"
#include "render/optsolid.h"
#include "render/rgbsolid.h"
#include "render/zbuffer.h"
#include "scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

struct Canvas {
    gld::Rgb px[gld::H][gld::W];
};

// The shown solid, then the cage, each through its own batch, on a cleared depth buffer.
void viewer(int shown, int compared, bool dense)
{
    // The view is read from the globals once, so model, surface, the angles and setmatrix() must
    // all be settled before this call.
    const View v = current_view();
    if (solid(shown).kind == SolidKind::optimal)
        optsolid(v, dense);
    else
        rgbsolid(v, dense ? 200 : 10, dense ? 0.005 : 0.1);
    // The cage is tested against the depths the shown solid left behind, so it has to come second
    // here and in plain() alike.
    if (solid(compared).kind == SolidKind::optimal)
        optcage(v);
    else
        rgbcage(v, solid(compared).matrices);
}

// Mirrors viewer() branch by branch. The sampling arguments must stay equal in both: 200 with
// 0.005 or 10 with 0.1, each pair multiplying to 1. reference::optsolid() is not passed dense, so
// it depends on the globals the test sets.
void plain(int shown, int compared, bool dense)
{
    if (solid(shown).kind == SolidKind::optimal)
        reference::optsolid();
    else
        reference::rgbsolid(dense ? 200 : 10, dense ? 0.005 : 0.1);
    reference::cage(compared);
}

TEST(Cage, SameDepthsAndPixelsAsThePlainRenderersForEveryPairModeAndView)
{
    scene::solid();
    auto expected = std::make_unique<Canvas>();
    auto expected_z = std::make_unique<double[]>(canvas_w * canvas_h);
    const int views[][2] = {{55, 45}, {34, 221}, {90, 359}, {0, 0}};
    CaseSample cases(13);
    for (int shown = 1; shown <= builtin_solids; shown++)
        for (int compared = 1; compared <= builtin_solids; compared++) {
            if (compared == shown) continue;
            for (int dense : {0, 1})
                for (const auto& view : views) {
                    // Asked before any state changes, so a case left out costs no rendering.
                    if (!cases.take()) continue;
                    model = shown;
                    surface = dense;
                    scene::view(view[0], view[1]);
                    setmatrix();
                    const std::string where = "shown " + std::to_string(shown) + " compared " +
                        std::to_string(compared) + (dense ? " surface " : " wireframe ") +
                        std::to_string(view[0]) + "/" + std::to_string(view[1]);

                    zclear();
                    gld::reset();
                    plain(shown, compared, dense);
                    // Both renderers write to the same global canvas and depth buffer, so the
                    // plain result is copied out before the second run clears them.
                    std::memcpy(expected->px, gld::st.canvas, sizeof gld::st.canvas);
                    std::memcpy(expected_z.get(), zbuf, sizeof zbuf);
                    // Guards against two pictures that agree only because neither has a cage.
                    // White pixels count whichever solid drew them.
                    long white = 0;
                    for (const auto& row : expected->px)
                        for (const gld::Rgb& c : row) white += c == gld::Rgb{255, 255, 255};
                    // A surface may hide a cage inside it; a wireframe hides little of any.
                    if (!dense) {
                        ASSERT_GT(white, 100) << "no cage in the plain picture, " << where;
                    }

                    zclear();
                    gld::reset();
                    viewer(shown, compared, dense);
                    // Compared byte for byte, with no tolerance: a difference in the last bit of
                    // one depth fails. Depths come first because they can differ where the pixels
                    // still agree.
                    ASSERT_EQ(std::memcmp(expected_z.get(), zbuf, sizeof zbuf), 0)
                        << "depth buffers differ, " << where;
                    ASSERT_EQ(scene::first_difference(expected->px, gld::st.canvas), "") << where;
                }
        }
}

} // namespace
