// The real program in a real window: its pixels against the memory canvas of the same state,
// its frames counted through a preloaded glFlush, its keys sent through XTest.

// gtest before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include "linked_sanitizer.h"
#include "shown.h"
#include "xharness.h"

#include "app/state.h"
#include "scene.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <set>

namespace {

using shown::clear_grey;
using shown::expect_no_frame;
using shown::expect_shows;
using shown::launch;
using shown::Look;
using shown::rgb;
using xh::Key;
using xh::Viewer;

const char* const help = scene::help_text;

std::vector<Key> times(int n, Key k) { return std::vector<Key>((size_t)n, k); }
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<Key> keys(const char* typed)
{
    std::vector<Key> out;
    for (const char* c = typed; *c; c++) out.push_back(xh::key(*c));
    return out;
}
const Key up{XK_Up}, down{XK_Down}, left{XK_Left}, right{XK_Right};

TEST(Window, StartsWithHelpTitleGeometryAndTheSrgbWireframe)
{
    auto v = launch();
    ASSERT_NE(v->window(), 0u);
    EXPECT_EQ(v->err(), help);

    Display* d = xh::dpy();
    int rx = -1, ry = -1;
    Window child;
    XTranslateCoordinates(d, v->window(), DefaultRootWindow(d), 0, 0, &rx, &ry, &child);
    EXPECT_EQ(rx, 100);
    EXPECT_EQ(ry, 100);
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(d, v->window(), &a));
    EXPECT_EQ(a.width, 800);
    EXPECT_EQ(a.height, 600);

    expect_shows(*v, Look{});
    // The axes end, and the glyphs sit, where the first view puts them, in grey 0.005 (the
    // origin itself lies under the solid's black corner).
    xh::Image img = v->grab();
    const gld::Rgb axis{1, 1, 1};
    for (auto [x, y] :
        {std::pair{621, 381}, {480, 136}, {339, 381}, {636, 389}, {480, 120}, {324, 389}})
        EXPECT_EQ(img.at(x, y), axis) << "(" << x << ", " << y << ") is " << rgb(img.at(x, y));
    EXPECT_EQ(img.at(790, 590), clear_grey);
    EXPECT_EQ(v->flushes(), 2);
}

TEST(Window, MovingResizingAndCoveringDrawNothingAndTheNextFrameFillsTheTopLeft)
{
    auto v = launch();
    Display* d = xh::dpy();
    Window w = v->window();
    XMoveWindow(d, w, 400, 300);
    expect_no_frame(*v, 2, "a move");
    XMoveWindow(d, w, 100, 100);
    for (auto [cw, ch] : {std::pair{300, 200}, {1600, 1000}, {800, 600}}) {
        XResizeWindow(d, w, cw, ch);
        expect_no_frame(
            *v, 2, ("a resize to " + std::to_string(cw) + "x" + std::to_string(ch)).c_str());
    }
    Window cover = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1200, 900, 0, 0, 0xffffff);
    XMapRaised(d, cover);
    expect_no_frame(*v, 2, "covering");
    XDestroyWindow(d, cover);
    expect_no_frame(*v, 2, "uncovering");

    // Enlarged, the next frame is drawn one unit per pixel in the top-left 800 x 600
    // and the rest of the window is cleared.
    XResizeWindow(d, w, 1600, 1000);
    expect_no_frame(*v, 2, "a resize to 1600x1000");
    v->send(left);
    EXPECT_EQ(v->wait_flushes(3), 3);
    expect_shows(*v, Look{1, 0, 55, 46}, 3000, 1600, 1000);
    expect_no_frame(*v, 3, "one key");
}

// One run through the solids and views; each step's keys, the look they lead to, and how
// many frames they draw (-1: several keys, any number of frames, judged by the last).
struct Step {
    const char* what;
    std::vector<Key> keys;
    Look look;
    int frames;
};

TEST(Window, SolidsAndViewsMatchTheMemoryCanvasAndKeysThatChangeNothingDrawNothing)
{
    const std::vector<Step> steps = {{"P3-D65", keys("2"), {2, 0, 55, 45}, 1},
        {"Adobe RGB", keys("3"), {3, 0, 55, 45}, 1}, {"Rec. 2020", keys("4"), {4, 0, 55, 45}, 1},
        {"surface", keys("s"), {4, 1, 55, 45}, 1},
        {"nothing new", keys("sS4x0 ") + std::vector<Key>{{XK_F1}, {XK_Home}, {XK_Tab}},
            {4, 1, 55, 45}, 0},
        {"wireframe", keys("W"), {4, 0, 55, 45}, 1}, {"sRGB", keys("1"), {1, 0, 55, 45}, 1},
        {"theta up to 90", times(35, up), {1, 0, 90, 45}, -1},
        {"up at 90, w, 1", std::vector<Key>{up} + keys("w1"), {1, 0, 90, 45}, 0},
        {"theta down to 0", times(90, down), {1, 0, 0, 45}, -1},
        {"down at 0", {down}, {1, 0, 0, 45}, 0},
        {"solid partly off the canvas", times(34, up) + times(176, left), {1, 0, 34, 221}, -1},
        {"optimal solid, Y axis drawn over it", keys("5"), {5, 0, 34, 221}, 1},
        {"optimal solid surface", keys("S"), {5, 1, 34, 221}, 1},
        {"optimal solid at phi 315", keys("w") + times(94, left), {5, 0, 34, 315}, -1},
        {"optimal solid surface at phi 315", keys("s"), {5, 1, 34, 315}, 1},
        {"optimal solid at phi 316, Y axis not redrawn", keys("w") + std::vector<Key>{left},
            {5, 0, 34, 316}, -1}};
    auto v = launch();
    expect_shows(*v, Look{});
    long flushes = 2;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        v->send(s.keys);
        if (s.frames == 0) {
            expect_no_frame(*v, flushes, s.what);
            expect_shows(*v, s.look, 0);
            continue;
        }
        if (s.frames == 1) {
            EXPECT_EQ(v->wait_flushes(flushes + 1), flushes + 1);
            expect_shows(*v, s.look);
            EXPECT_EQ(v->flushes(), flushes + 1);
        } else {
            expect_shows(*v, s.look, 20000);
            xh::settle(100);
            EXPECT_GT(v->flushes(), flushes);
        }
        flushes = v->flushes();
    }
    v->send(xh::key('q'));
    int status = v->wait_exit(5000);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

class Quit : public ::testing::TestWithParam<char> { };

// Also with a frame requested by the key before it and not yet drawn.
TEST_P(Quit, EndsAtOnceWithStatusZeroAfterAStateChangingKey)
{
    auto v = launch();
    v->send(std::vector<Key>{right, xh::key(GetParam())});
    int status = v->wait_exit(5000);
    ASSERT_NE(status, -1) << "still running";
    EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(v->err(), help) << "standard error to its end";
}
INSTANTIATE_TEST_SUITE_P(Window, Quit, ::testing::Values('\x1b', 'q', 'Q'), [](const auto& info) {
    return std::string(info.param == 27 ? "Escape" : info.param == 'q' ? "q" : "ShiftQ");
});

TEST(Window, ClosedByTheWindowSystemEndsWithoutACrash)
{
    auto v = launch();
    Display* d = xh::dpy();
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = v->window();
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, v->window(), False, NoEventMask, &e);
    XSync(d, False);
    int status = v->wait_exit(5000);
    ASSERT_NE(status, -1) << "still running";
    EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(v->err(), help);
}

class NoDisplay : public ::testing::TestWithParam<std::string> { };

// ThreadSanitizer's checks of every memory access take the colorimetry before the help past a
// second on their own.
const int quick_exit_ms = linked_sanitizer() == Sanitizer::thread ? 5000 : 1000;

// Without a display the help is written, then freeglut's own error, and the program ends.
TEST_P(NoDisplay, WritesTheHelpThenFreeglutsErrorAndExitsNonZeroWithinASecond)
{
    double start = xh::now_ms();
    Viewer v({GetParam()}, false);
    int status = v.wait_exit(quick_exit_ms);
    ASSERT_NE(status, -1) << "still running after " << quick_exit_ms << " ms";
    EXPECT_LT(xh::now_ms() - start, quick_exit_ms);
    EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_NE(WEXITSTATUS(status), 0);
    const std::string& err = v.err();
    ASSERT_EQ(err.substr(0, std::strlen(help)), help);
    std::string rest = err.substr(std::strlen(help));
    EXPECT_NE(rest.find("freeglut"), std::string::npos) << rest;
    EXPECT_EQ(rest.find("Sanitizer"), std::string::npos) << rest;
    EXPECT_EQ(v.flushes(), 0);
}
INSTANTIATE_TEST_SUITE_P(Window, NoDisplay, ::testing::Values("DISPLAY", "DISPLAY=:4711"),
    [](const auto& info) { return std::string(info.param == "DISPLAY" ? "Unset" : "Absent"); });

// The key rules applied to a look, as the viewer applies them.
bool apply(Look& l, const Key& k)
{
    Look before = l;
    switch (k.sym) {
    case XK_1:
    case XK_2:
    case XK_3:
    case XK_4:
    case XK_5: l.model = (int)(k.sym - XK_0); break;
    case XK_s: l.surface = 1; break;
    case XK_w: l.surface = 0; break;
    case XK_Up: l.theta = std::min(90, l.theta + 1); break;
    case XK_Down: l.theta = std::max(0, l.theta - 1); break;
    case XK_Left: l.phi = (l.phi + 1) % 360; break;
    case XK_Right: l.phi = (l.phi + 359) % 360; break;
    default: break;
    }
    return !(l == before);
}

TEST(Window, KeyStormLeavesTheViewerAliveWithoutGrowthShowingTheFinalState)
{
    std::vector<Key> handled = keys("12345sSwW") + std::vector<Key>{up, down, left, right};
    std::vector<Key> unhandled = keys("06789 aBzZeEtTpPmM");
    for (KeySym s : {XK_Return, XK_Tab, XK_Prior, XK_Next, XK_Home, XK_End, XK_Insert})
        unhandled.push_back({s});
    for (int f = 0; f < 12; f++) unhandled.push_back({(KeySym)(XK_F1 + f)});

    // A seeded mix, with runs of arrows that push theta past both ends and phi round both ways.
    std::mt19937 rng(20240601);
    std::vector<Key> storm;
    const Key runs[] = {up, down, left, right};
    while (storm.size() < 2000) {
        unsigned r = rng() % 100;
        if (r < 2) {
            Key k = runs[rng() % 4];
            storm = storm + times(60 + (int)(rng() % 120), k);
        } else if (r < 70) {
            storm.push_back(handled[rng() % handled.size()]);
        } else {
            storm.push_back(unhandled[rng() % unhandled.size()]);
        }
    }
    Look l;
    std::set<std::string> seen;
    for (const Key& k : storm) {
        int th = l.theta, ph = l.phi;
        apply(l, k);
        if (k.sym == XK_Up && th == 90) seen.insert("theta past 90");
        if (k.sym == XK_Down && th == 0) seen.insert("theta past 0");
        if (k.sym == XK_Left && ph == 359) seen.insert("phi past 359");
        if (k.sym == XK_Right && ph == 0) seen.insert("phi past 0");
    }
    ASSERT_EQ(seen.size(), 4u) << "the storm does not reach every limit";
    const Look once = l;
    for (const Key& k : storm) apply(l, k);
    const Look twice = l;
    for (const Key& k : storm) apply(l, k);
    [[maybe_unused]] const Look thrice = l;

    // The GL rasteriser, Xlib and the C library keep memory of their own once they have served
    // each kind of frame and the longest event queue: Mesa's threaded rasteriser (llvmpipe) bins
    // every point and its resident size swings by tens of megabytes from frame to frame, so the
    // storm runs on the simple one (softpipe), which draws the same pixels and holds still. The
    // first storm brings every library's memory to its working size; the same storm again may
    // then not push the resident size more than 1 MB beyond that peak. A leak of a few hundred
    // bytes a key or a frame would.
    auto v = launch({"GALLIUM_DRIVER=softpipe"});
    long first = v->rss_kb();
    ASSERT_GT(first, 0);
    long n = 2;
    for (const char* k :
        {"s", "2", "3", "4", "5", "w", "4", "3", "2", "1"}) { // every solid, both densities
        v->send(keys(k));
        ASSERT_EQ(v->wait_flushes(++n), n);
    }
    // Xlib keeps the memory of its event queue at its longest: a storm of keys that change
    // nothing, twice as long as the real one, queued behind a surface frame.
    std::vector<Key> idle_storm = keys("s");
    while (idle_storm.size() <= 2 * storm.size())
        idle_storm.push_back(unhandled[rng() % unhandled.size()]);
    v->send(idle_storm);
    ASSERT_EQ(v->wait_flushes(++n), n);
    xh::settle(300);
    v->send(keys("w"));
    ASSERT_EQ(v->wait_flushes(++n), n);
    auto blow = [&] {
        // In bursts, so that keys also arrive while frames are being drawn.
        for (size_t i = 0; i < storm.size(); i += 50) {
            v->send(std::vector<Key>(
                storm.begin() + (long)i, storm.begin() + (long)std::min(i + 50, storm.size())));
            xh::sleep_ms(5);
        }
    };
    blow();
    expect_shows(*v, once, 60000);
    xh::settle(100);
    long peak = v->rss_kb("VmHWM:");
    blow();
    expect_shows(*v, twice, 60000);
    EXPECT_EQ(v->wait_exit(0), -1) << "the viewer has ended";
    long after = v->rss_kb();
    std::printf(
        "storm of %zu keys, twice, ending at model %d, surface %d, theta %d, phi %d: resident %ld "
        "kB "
        "after the first frame, peak %ld kB after the first storm, %ld kB after the second\n",
        storm.size(), twice.model, twice.surface, twice.theta, twice.phi, first, peak, after);
    // Not under AddressSanitizer or ThreadSanitizer, which hold freed blocks back and map shadow
    // memory as the heap is touched: the resident size says nothing about the program there.
    Look last = twice;
    if (linked_sanitizer() == Sanitizer::none) {
        // On a machine busy with other work the viewer can fall further behind the keys in one storm
        // than in the one before, and Xlib's queue and the rasteriser's bins grow once more; a leak
        // grows with every storm. So a growth past the peak is measured again over a third storm.
        long growth = after - peak;
        if (growth > 1024) {
            const long again = v->rss_kb("VmHWM:");
            blow();
            expect_shows(*v, thrice, 60000);
            last = thrice;
            const long third = v->rss_kb();
            std::printf("a third storm: peak %ld kB before it, %ld kB after\n", again, third);
            growth = std::min(growth, third - again);
        }
        EXPECT_LE(growth, 1024) << "resident memory grew beyond its peak of " << peak << " kB";
    }

    // Still responsive: one more key, one more frame.
    xh::settle(100);
    n = v->flushes();
    Look next = last;
    apply(next, left);
    v->send(left);
    EXPECT_EQ(v->wait_flushes(n + 1), n + 1);
    expect_shows(*v, next);
    EXPECT_EQ(v->err(), help);
}

} // namespace
