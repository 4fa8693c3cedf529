// The right-button menu and --compare in the real program: choices made by clicking freeglut's
// menu windows, and the pictures they end in against the memory canvas of the same state.

// gtest before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include "shown.h"
#include "xharness.h"

#include "scene.h"

#include <X11/keysym.h>

#include <random>
#include <string>
#include <vector>

namespace {

using shown::expect_shows;
using shown::launch;
using shown::Look;
using xh::Viewer;

constexpr unsigned left_button = 1, right_button = 3;

// Waits until n menu windows are shown; returns them.
std::vector<xh::Menu> menus(size_t n)
{
    std::vector<xh::Menu> m;
    for (double end = xh::now_ms() + 5000; xh::now_ms() < end; xh::sleep_ms(20)) {
        m = xh::shown_menus();
        if (m.size() == n) break;
    }
    return m;
}

// Opens the menu with a right click at a point of the window, moves onto entry `top` of the
// four (Solid, Mode, Compare with, Space), which opens its submenu, and clicks entry `entry` of its
// `entries`.
void choose(const Viewer& v, int top, int entry, int entries)
{
    v.point(300, 450);
    v.button(right_button, true);
    v.button(right_button, false);
    std::vector<xh::Menu> m = menus(1);
    ASSERT_EQ(m.size(), 1u) << "no menu on the right button";
    const xh::Menu first = m[0];
    v.point_screen(first.entry_x(), first.entry_y(top, 4));
    m = menus(2);
    ASSERT_EQ(m.size(), 2u) << "no submenu from entry " << top;
    const xh::Menu sub = m[0].x == first.x && m[0].y == first.y ? m[1] : m[0];
    // Entries are as high as the top menu's, give or take its border.
    ASSERT_NEAR(sub.h * 4, first.h * entries, 4 * entries) << "a submenu of another size";
    v.click_screen(sub.entry_x(), sub.entry_y(entry, entries), left_button);
    ASSERT_TRUE(menus(0).empty()) << "the menu stayed open";
}

const int solid_menu = 0, mode_menu = 1, compare_menu = 2, space_menu = 3;

TEST(Menu, CompareWithTheOptimalSolidByClickingDrawsItsCage)
{
    auto v = launch();
    choose(*v, compare_menu, 5, 6); // None, sRGB, P3-D65, Adobe RGB, Rec. 2020, Optimal solid
    expect_shows(*v, Look{1, 0, 55, 45, 5});
    choose(*v, mode_menu, 1, 2);
    expect_shows(*v, Look{1, 1, 55, 45, 5});
    choose(*v, solid_menu, 3, 5);
    expect_shows(*v, Look{4, 1, 55, 45, 5});
    choose(*v, compare_menu, 0, 6);
    expect_shows(*v, Look{4, 1, 55, 45, 0});
}

// The Space menu and --space: the real window shows the memory canvas's frame in each space.
TEST(Menu, SpaceByMenuAndByOptionDrawsTheExactPicture)
{
    auto v = launch({}, {"--space", "cam16ucs", "--compare", "srgb"});
    expect_shows(*v, Look{1, 0, 55, 45, 1, Space::cam16ucs});
    v->send(xh::key('5'));
    expect_shows(*v, Look{5, 0, 55, 45, 1, Space::cam16ucs}, 10000);
    choose(*v, space_menu, 2, 4); // XYZ, xyY, CIELAB, CAM16-UCS
    expect_shows(*v, Look{5, 0, 55, 45, 1, Space::lab}, 10000);
    v->send({xh::key('4'), xh::key('s'), {XK_Left}});
    expect_shows(*v, Look{4, 1, 55, 46, 1, Space::lab}, 10000);
    choose(*v, space_menu, 1, 4);
    expect_shows(*v, Look{4, 1, 55, 46, 1, Space::xyy}, 10000);
    choose(*v, space_menu, 0, 4);
    expect_shows(*v, Look{4, 1, 55, 46, 1});
    // In a taller window the solid's picture still hangs from the top-left corner.
    XResizeWindow(xh::dpy(), v->window(), 1600, 1000);
    xh::settle();
    choose(*v, space_menu, 2, 4);
    expect_shows(*v, Look{4, 1, 55, 46, 1, Space::lab}, 10000, 1600, 1000);
}

TEST(Menu, CompareOptionStartsWithTheCageWhichTheSolidItNamesHides)
{
    auto v = launch({}, {"--compare", "optimal"});
    EXPECT_EQ(v->err(), scene::help_text);
    expect_shows(*v, Look{1, 0, 55, 45, 5});
    v->send(xh::key('5'));
    expect_shows(*v, Look{5, 0, 55, 45, 5});
    v->send({xh::key('4'), xh::key('s'), {XK_Left}});
    expect_shows(*v, Look{4, 1, 55, 46, 5});
}

// Keys, drags and menu choices mixed, seeded: the viewer ends alive in the picture of the state
// they leave.
TEST(Menu, StormOfKeysDragsAndChoicesEndsInTheExactPicture)
{
    auto v = launch();
    std::mt19937 rng(20261216);
    Look l;
    const char digits[] = "12345";
    for (int step = 0; step < 40; step++) {
        const unsigned r = rng() % 10;
        if (r < 4) {
            const int m = 1 + (int)(rng() % 5);
            v->send(xh::key(digits[m - 1]));
            l.model = m;
        } else if (r < 6) {
            const bool s = rng() % 2;
            v->send(xh::key(s ? 's' : 'w'));
            l.surface = s;
        } else if (r < 7) {
            // a drag of 4 pixels to the right: two steps of Right
            v->point(200, 500);
            v->button(left_button, true);
            v->point(204, 500);
            v->button(left_button, false);
            l.phi = (l.phi + 358) % 360;
        } else {
            const int c = (int)(rng() % 6);
            choose(*v, compare_menu, c, 6);
            l.cmp = c;
        }
    }
    expect_shows(*v, l, 10000);
    EXPECT_EQ(v->wait_exit(0), -1) << "the viewer has ended";
}

} // namespace
