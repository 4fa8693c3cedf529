// Time from a key press or a mouse motion sent to the real viewer's window (XTest, on a private
// Xvfb) until the frame it asks for has returned from glFlush and from a glFinish after it,
// counted by the preloaded glFlush of the window tests. Keys, per model, mode and view: the
// arrow keys left and right in turn, each a new frame, median of the presses. Mouse, for the
// surfaces of sRGB and of the optimal solid at the start view: one motion of 2 pixels (one step
// of phi) in a left-button drag, median of the drags. Written as rows name,count,median_ms to
// the file given as argument. Built on the window tests' harness, which runs under GoogleTest.
// Models 6 to 8 are the user's own, given to the viewer as the other benchmarks take them
// (own_solids.h).
#include <gtest/gtest.h>

#include "own_solids.h"
#include "views.h"
#include "xharness.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* out_path = nullptr;
constexpr int presses = 21;
constexpr int drags = 25;

// Waits until no frame has been flushed for ms milliseconds; returns the count then.
long quiet(const xh::Viewer& v, int ms)
{
    long n = v.flushes();
    for (;;) {
        xh::sleep_ms(ms);
        long m = v.flushes();
        if (m == n) return n;
        n = m;
    }
}

// Milliseconds from sending the key until the flush count has grown.
double press(const xh::Viewer& v, KeySym sym)
{
    long before = v.flushes();
    double t0 = xh::now_ms();
    v.send(xh::Key{sym});
    while (v.flushes() <= before) {
        usleep(100);
        if (xh::now_ms() - t0 > 20000) return -1;
    }
    return xh::now_ms() - t0;
}

// Milliseconds from a motion of 2 pixels to the right in a left-button drag from (x, 300) until
// the flush count has grown.
double drag_step(const xh::Viewer& v, int x)
{
    v.point(x, 300);
    v.button(1, true);
    long before = v.flushes();
    double t0 = xh::now_ms();
    v.point(x + 2, 300);
    while (v.flushes() <= before) {
        usleep(100);
        if (xh::now_ms() - t0 > 20000) return -1;
    }
    double ms = xh::now_ms() - t0;
    v.button(1, false);
    return ms;
}

double median(std::vector<double> t)
{
    std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
    return t[t.size() / 2];
}

// One viewer, started with the benchmarks' three profiles and the arguments given: at each view,
// per model and mode, the median of `count` presses, written as rows "NAME/model:.../phi:...".
void time_keys(FILE* out, const std::string& name, std::vector<std::string> args, int count)
{
    args.insert(args.end(),
        {"--profile", bench::matrix_profile(BENCH_TMP_DIR), "--profile",
            bench::table_profile(BENCH_TMP_DIR), "--profile", bench::press_profile(BENCH_TMP_DIR)});
    xh::Viewer v({"FRAMECOUNT_FINISH=1"}, true, args);
    ASSERT_TRUE(v.find_window());
    ASSERT_GE(v.wait_flushes(2, 60000), 2); // the waiting screen and the first frame
    int theta = 55, phi = 45;
    for (const auto& [view_theta, view_phi] : bench::views) {
        // wireframe on the way, so that the frames in between are quick; phi the shorter way
        std::vector<xh::Key> keys = {xh::key('w')};
        for (; theta > view_theta; theta--) keys.push_back({XK_Down});
        for (; theta < view_theta; theta++) keys.push_back({XK_Up});
        const bool up = (view_phi - phi + 360) % 360 <= 180;
        for (; phi != view_phi; phi = (phi + (up ? 1 : 359)) % 360)
            keys.push_back({KeySym(up ? XK_Left : XK_Right)});
        v.send(keys);
        quiet(v, 300);
        for (int m = 1; m <= 8; m++)
            for (int s = 0; s <= 1; s++) {
                v.send({xh::key((char)('0' + m)), xh::key(s ? 's' : 'w')});
                quiet(v, 300);
                std::vector<double> t;
                for (int i = 0; i < count; i++) {
                    // left turns phi up by one degree, right back down
                    double ms = press(v, i % 2 == 0 ? XK_Left : XK_Right);
                    ASSERT_GE(ms, 0) << "no frame after a key";
                    t.push_back(ms);
                }
                std::fprintf(out, "\"%s/model:%d/surface:%d/theta:%d/phi:%d\",%d,%.3f\n",
                    name.c_str(), m, s, view_theta, view_phi, count, median(t));
            }
    }
}

TEST(KeyFrame, ArrowKeysToFlushedFrame)
{
    ASSERT_NE(out_path, nullptr);
    FILE* out = std::fopen(out_path, "w");
    ASSERT_NE(out, nullptr);
    std::fprintf(out, "name,keys,real\n");
    time_keys(out, "keyframe", {}, presses);
    std::fclose(out);
}

// The same in the other spaces, nine presses a case, each space's viewer started with --space.
TEST(KeyFrame, ArrowKeysToFlushedFrameInOtherSpaces)
{
    ASSERT_NE(out_path, nullptr);
    FILE* out = std::fopen(out_path, "a");
    ASSERT_NE(out, nullptr);
    for (const char* space : {"xyy", "lab", "cam16ucs"})
        time_keys(out, std::string("keyframe_space/space:") + space, {"--space", space}, 9);
    std::fclose(out);
}

TEST(DragFrame, MotionToFlushedFrame)
{
    ASSERT_NE(out_path, nullptr);
    FILE* out = std::fopen(out_path, "a");
    ASSERT_NE(out, nullptr);
    xh::Viewer v({"FRAMECOUNT_FINISH=1"});
    ASSERT_TRUE(v.find_window());
    ASSERT_GE(v.wait_flushes(2, 60000), 2);
    for (int m : {1, 5}) {
        v.send({xh::key((char)('0' + m)), xh::key('s')});
        quiet(v, 300);
        std::vector<double> t;
        for (int i = 0; i < drags; i++) {
            double ms = drag_step(v, 100 + 4 * i);
            ASSERT_GE(ms, 0) << "no frame after a motion";
            t.push_back(ms);
        }
        std::fprintf(out, "\"drag/model:%d/surface:1\",%d,%.3f\n", m, drags, median(t));
        quiet(v, 300);
    }
    std::fclose(out);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output.csv\n", argv[0]);
        return 2;
    }
    out_path = argv[1];
    return RUN_ALL_TESTS();
}
