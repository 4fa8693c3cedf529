#include "render/project.h"

#include "app/state.h"
#include "scene.h"

#include <gtest/gtest.h>

namespace {

struct Pixel {
    double X, Y, Z;
    int theta, phi;
    int col, row;
};

// Pixels follow from the view; the start view's axis ends are the ones the frame draws.
const Pixel pixels[] = {{0, 0, 0, 55, 45, 480, 300}, {0, 0, 0, 34, 221, 480, 300},
    {0, 0, 0, 0, 359, 480, 300}, {1, 0, 0, 90, 0, 680, 300}, {0, 1, 0, 90, 0, 480, 100},
    {1, 0, 0, 55, 45, 621, 381}, {0, 1, 0, 55, 45, 480, 136}, {0, 0, 1, 55, 45, 339, 381},
    {1.1, 0, 0, 55, 45, 636, 389}, {0, 1.1, 0, 55, 45, 480, 120}, {0, 0, 1.1, 55, 45, 324, 389},
    // Left of the canvas the truncation goes toward zero: -0.7 gives 0, -1.7 gives -1.
    {-2.406, 0, 0, 90, 0, 0, 300}, {-2.411, 0, 0, 90, 0, -1, 300}};

TEST(Proj, MapsPointsToPixels)
{
    for (const Pixel& p : pixels) {
        scene::view(p.theta, p.phi);
        int col, row;
        proj(current_view(), p.X, p.Y, p.Z, col, row);
        EXPECT_EQ(col, p.col) << p.X << "," << p.Y << "," << p.Z << " at " << p.theta << "/"
                              << p.phi;
        EXPECT_EQ(row, p.row) << p.X << "," << p.Y << "," << p.Z << " at " << p.theta << "/"
                              << p.phi;
    }
}

TEST(Getz, IsTheComponentTowardTheViewer)
{
    scene::view(90, 0); // looking from +Z horizontally
    EXPECT_EQ(getz(current_view(), 0, 0, 1), 1.0 * st);
    EXPECT_EQ(getz(current_view(), 1, 0, 0), sp * st);
    scene::view(0, 0); // looking straight down Y
    EXPECT_EQ(getz(current_view(), 0, 1, 0), 1.0);
    scene::view(55, 45);
    EXPECT_EQ(getz(current_view(), 0.3, 0.7, 0.2), 0.7 * ct + (0.3 * sp + 0.2 * cp) * st);
    EXPECT_GT(getz(current_view(), 1, 1, 1),
        getz(current_view(), 0, 0, 0)); // the white corner is nearer than the origin
}

} // namespace
