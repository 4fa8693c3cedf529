// Dragging with the mouse in the real window, sent through XTest: the picture a drag leaves is
// the memory canvas of the view the drag rules give, and presses, releases and other buttons
// draw nothing.

// gtest before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include "shown.h"
#include "xharness.h"

#include "scene.h"

#include <algorithm>
#include <random>
#include <vector>

namespace {

using shown::expect_no_frame;
using shown::expect_shows;
using shown::launch;
using shown::Look;

constexpr unsigned left_button = 1, middle_button = 2, right_button = 3, wheel_up = 4,
                   wheel_down = 5;

struct Point {
    int x, y;
};

// The drag rules applied to a look: pressed at path[0], moved through the rest. Steps are
// counted from the press, one per 2 whole pixels, truncated toward zero; right is Right (phi
// down, wrapping), up is Up (theta up, stopping at 90), and so on.
Look dragged(Look l, const std::vector<Point>& path)
{
    int across = 0, upward = 0;
    for (const Point& p : path) {
        int h = (p.x - path[0].x) / 2, v = (path[0].y - p.y) / 2;
        for (; across < h; across++) l.phi = (l.phi + 359) % 360;
        for (; across > h; across--) l.phi = (l.phi + 1) % 360;
        for (; upward < v; upward++) l.theta = std::min(90, l.theta + 1);
        for (; upward > v; upward--) l.theta = std::max(0, l.theta - 1);
    }
    return l;
}

// Presses the left button at path[0], moves through the rest, pausing between motions, and
// releases it.
void drag(const xh::Viewer& v, const std::vector<Point>& path, int pause_ms)
{
    v.point(path[0].x, path[0].y);
    v.button(left_button, true);
    for (size_t i = 1; i < path.size(); i++) {
        v.point(path[i].x, path[i].y);
        if (pause_ms) xh::sleep_ms(pause_ms);
    }
    v.button(left_button, false);
}

TEST(Drag, LeavesTheMemoryCanvasOfTheViewItsRulesGiveAndDropsTheRemainderAtRelease)
{
    auto v = launch();
    // Right past phi 0, then up beyond theta 90 and back down while held there.
    const std::vector<Point> path = {
        {400, 300}, {403, 301}, {410, 296}, {460, 290}, {520, 280}, {521, 150}, {515, 190}};
    Look l = dragged(Look{}, path);
    ASSERT_EQ(l.theta, 70);
    ASSERT_EQ(l.phi, 348);
    drag(*v, path, 30);
    expect_shows(*v, l, 5000);
    long n = v->flushes();
    EXPECT_GT(n, 2);
    expect_no_frame(*v, n, "the release");

    // One pixel left over from a drag of 3 is not carried into the next drag.
    drag(*v, {{100, 500}, {103, 500}}, 0);
    EXPECT_EQ(v->wait_flushes(n + 1), n + 1);
    expect_no_frame(*v, n + 1, "a drag of 3 pixels");
    drag(*v, {{103, 500}, {104, 499}}, 0);
    expect_no_frame(*v, n + 1, "a drag of 1 pixel after it");
    expect_shows(*v, Look{1, 0, 70, 347}, 0);
}

TEST(Drag, ManySmallMotionsDuringSurfaceFramesEndInTheSamePicture)
{
    auto v = launch();
    v->send(xh::key('3'));
    ASSERT_EQ(v->wait_flushes(3), 3);
    v->send(xh::key('s'));
    ASSERT_EQ(v->wait_flushes(4), 4);
    const long before = v->flushes();

    // A seeded walk of 1 to 3 pixels a motion: up and to the right past theta 90 and phi 0,
    // then back down and to the left, in bursts while the surface frames are being drawn.
    std::mt19937 rng(1207);
    std::vector<Point> path = {{400, 400}};
    for (int i = 0; i < 400; i++) {
        int sign = i < 200 ? 1 : -1;
        int dx = (int)(rng() % 5) - 1, dy = (int)(rng() % 5) - 1;
        path.push_back({path.back().x + sign * dx, path.back().y - sign * dy});
    }
    Look l = dragged(Look{3, 1, 55, 45}, path);
    std::vector<Point> first_half(path.begin(), path.begin() + 201);
    Look half = dragged(Look{3, 1, 55, 45}, first_half);
    ASSERT_EQ(half.theta, 90) << "the walk does not reach theta 90";
    ASSERT_GT(half.phi, 180) << "the walk does not turn phi past 0";

    v->point(path[0].x, path[0].y);
    v->button(left_button, true);
    for (size_t i = 1; i < path.size(); i++) {
        v->point(path[i].x, path[i].y);
        // Bursts of 16: a frame of the first motion of a burst takes less than the pause
        // between bursts, and the burst's other motions arrive while it is drawn.
        if (i % 16 == 0) xh::sleep_ms(30);
        // Halfway, until a frame has ended: motions then go on arriving during the next ones.
        if (i == 200) { ASSERT_GT(v->wait_flushes(before + 1), before); }
    }
    const long during = v->flushes() - before;
    v->button(left_button, false);
    expect_shows(*v, l, 60000);
    EXPECT_EQ(v->wait_exit(0), -1) << "the viewer has ended";
    long n = v->flushes();
    expect_no_frame(*v, n, "the last motion's frame");
    EXPECT_EQ(v->err(), scene::help_text);
    // Motions that arrive while a frame is being drawn add up to one frame.
    EXPECT_LT(n - before, 100);
    std::printf("%zu motions ending at theta %d, phi %d: %ld frames while they were sent, %ld in "
                "all\n",
        path.size() - 1, l.theta, l.phi, during, n - before);
}

TEST(Drag, PressAndReleaseOtherButtonsTheWheelAndBareMotionDrawNothing)
{
    auto v = launch();
    v->point(400, 300);
    v->point(440, 260); // no button held
    v->button(left_button, true);
    v->button(left_button, false);
    expect_no_frame(*v, 2, "a press and release of the left button without motion");
    v->button(middle_button, true);
    for (int i = 1; i <= 20; i++) v->point(440 + 3 * i, 260 - 2 * i);
    v->button(middle_button, false);
    v->point(440, 260);
    for (unsigned b : {wheel_up, wheel_down, wheel_up}) {
        v->button(b, true);
        v->button(b, false);
    }
    expect_no_frame(*v, 2, "a drag with the middle button and the wheel");
    // The right button opens the menu, and a drag away from its entries leaves it open (freeglut
    // draws it, with flushes of its own). A click away from it closes it unused, and one frame
    // repairs what it covered: the view is unchanged.
    v->button(right_button, true);
    for (int i = 1; i <= 20; i++) v->point(440 + 3 * i, 260 - 2 * i);
    v->button(right_button, false);
    xh::settle();
    ASSERT_EQ(xh::shown_menus().size(), 1u) << "the right button opened no menu";
    v->point(100, 500);
    v->button(left_button, true);
    v->button(left_button, false);
    expect_shows(*v, Look{1, 0, 55, 45});
    EXPECT_TRUE(xh::shown_menus().empty());
    const long n = v->flushes();
    expect_no_frame(*v, n, "the menu's repair frame");
    // Still turned by the left button, from where it is pressed now.
    drag(*v, {{440, 260}, {442, 257}}, 0);
    EXPECT_EQ(v->wait_flushes(n + 1), n + 1);
    expect_shows(*v, Look{1, 0, 56, 44});
    expect_no_frame(*v, n + 1, "one drag");
}

} // namespace
