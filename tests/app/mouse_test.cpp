/*
 * Replays scripted mouse events through mouse() and motion() and checks, after each one, the view
 * angles ith and iph and whether the event asked for a frame. A left drag turns the view one
 * degree for every two pixels between the pointer and the press point: rightward lowers phi,
 * upward raises theta. A table of drags runs as a parameterized test, each drag from its own
 * starting view; a separate test plays several motions before display() and expects one frame from
 * them. Both rely on the go flag and the call record in gld, which have to be cleared before
 * whatever is measured next.
 */
#include "app/mouse.h"

#include "app/frame.h"
#include "app/state.h"
#include "app/window.h"
#include "scene.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// One mouse event: a button going down or up, or a motion (button -1).
struct Event {
    int button, state, x, y;
};
Event press(int x, int y) { return {GLUT_LEFT_BUTTON, GLUT_DOWN, x, y}; }
Event release(int x, int y) { return {GLUT_LEFT_BUTTON, GLUT_UP, x, y}; }
Event to(int x, int y) { return {-1, 0, x, y}; }

// An event and what it must leave: the view, and whether it requested a frame.
struct Step {
    Event e;
    // Absolute angles in degrees after the event, not changes.
    int theta, phi;
    // A request, not a visible change: 720 pixels in one motion are 360 steps, which leave phi at
    // 45 and still ask for a frame.
    bool frame;
};

struct Drag {
    // Becomes part of the gtest name, so it has to be unique and without spaces; prose goes in
    // `what`.
    const char* name; // of the test
    const char* what;
    int theta, phi; // at the start
    std::vector<Step> steps;
};

const int middle = GLUT_MIDDLE_BUTTON, right = GLUT_RIGHT_BUTTON;
const int wheel_up = 3, wheel_down = 4; // freeglut reports the wheel as buttons 3 and 4

// Steps are counted from the press point, truncated toward zero, and the difference from the steps
// already taken is added to the angle. With the press at x = 100, x = 107 gives 7 / 2 = 3 steps,
// so phi is 45 - 3 = 42. In ThetaHeldAt90, y = 480 is 10 steps and y = 486 is 7, so theta falls by
// 3 from the held 90 to 87.
const Drag drags[] = {
    {"RightPixelByPixel", "rightward, one pixel at a time: every second pixel is one Right", 55, 45,
        {{press(100, 100), 55, 45, false}, {to(101, 100), 55, 45, false},
            {to(102, 100), 55, 44, true}, {to(103, 100), 55, 44, false},
            {to(107, 100), 55, 42, true}, {to(108, 100), 55, 41, true},
            {release(108, 100), 55, 41, false}}},
    {"LeftAndBack", "leftward and back to the press point", 55, 45,
        {{press(300, 200), 55, 45, false}, {to(291, 200), 55, 49, true},
            {to(290, 200), 55, 50, true}, {to(300, 200), 55, 45, true},
            {to(299, 200), 55, 45, false}, {release(299, 200), 55, 45, false}}},
    {"UpAndDown", "upward raises theta, downward lowers it, truncated toward zero both ways", 55,
        45,
        {{press(400, 300), 55, 45, false}, {to(400, 299), 55, 45, false},
            {to(400, 298), 56, 45, true}, {to(400, 290), 60, 45, true},
            {to(400, 302), 54, 45, true}, {to(400, 303), 54, 45, false},
            {to(400, 305), 53, 45, true}, {release(400, 305), 53, 45, false}}},
    {"Diagonal", "diagonal: both angles in one motion", 55, 45,
        {{press(10, 10), 55, 45, false}, {to(16, 4), 58, 42, true}, {to(13, 13), 54, 44, true},
            {to(12, 12), 54, 44, false}, {to(10, 10), 55, 45, true},
            {release(10, 10), 55, 45, false}}},
    {"RemainderDroppedAtRelease",
        "a remainder is dropped at release: the next drag counts from its own press", 55, 45,
        {{press(100, 100), 55, 45, false}, {to(103, 99), 55, 44, true},
            {release(103, 99), 55, 44, false}, {press(103, 99), 55, 44, false},
            {to(104, 98), 55, 44, false}, {to(105, 97), 56, 43, true},
            {release(105, 97), 56, 43, false}}},
    {"ReleaseWithoutMotion", "the release point takes no step, and no drag follows it", 55, 45,
        {{press(100, 100), 55, 45, false}, {release(140, 60), 55, 45, false},
            {to(150, 50), 55, 45, false}}},
    {"ThetaHeldAt90",
        "theta held at 90 while the drag goes on; the way back counts from the pointer", 88, 45,
        {{press(0, 500), 88, 45, false}, {to(0, 496), 90, 45, true}, {to(0, 480), 90, 45, false},
            {to(0, 486), 87, 45, true}, {release(0, 486), 87, 45, false}}},
    {"ThetaHeldAt0", "theta held at 0", 1, 45,
        {{press(0, 0), 1, 45, false}, {to(0, 10), 0, 45, true}, {to(0, 30), 0, 45, false},
            {to(0, 27), 2, 45, true}, {release(0, 27), 2, 45, false}}},
    {"PhiWraps", "phi wraps both ways", 55, 1,
        {{press(0, 0), 55, 1, false}, {to(6, 0), 55, 358, true}, {to(-4, 0), 55, 3, true},
            {release(-4, 0), 55, 3, false}}},
    {"FullTurn",
        "a full turn in one motion comes back to the same phi, with a frame as 360 keys give", 55,
        45,
        {{press(0, 0), 55, 45, false}, {to(720, 1), 55, 45, true}, {to(722, 1), 55, 44, true},
            {release(722, 1), 55, 44, false}}},
    {"OtherButtonsAndWheel", "other buttons, the wheel and motion without the left button", 55, 45,
        {{{middle, GLUT_DOWN, 0, 0}, 55, 45, false}, {to(20, 20), 55, 45, false},
            {{middle, GLUT_UP, 20, 20}, 55, 45, false}, {{right, GLUT_DOWN, 20, 20}, 55, 45, false},
            {to(0, 60), 55, 45, false}, {{right, GLUT_UP, 0, 60}, 55, 45, false},
            {{wheel_up, GLUT_DOWN, 0, 60}, 55, 45, false},
            {{wheel_up, GLUT_UP, 0, 60}, 55, 45, false},
            {{wheel_down, GLUT_DOWN, 0, 60}, 55, 45, false},
            {{wheel_down, GLUT_UP, 0, 60}, 55, 45, false}, {to(90, 90), 55, 45, false}}},
    {"OtherButtonDuringDrag", "another button during a left drag neither ends nor restarts it", 55,
        45,
        {{press(0, 0), 55, 45, false}, {{right, GLUT_DOWN, 1, 1}, 55, 45, false},
            {to(4, 0), 55, 43, true}, {{right, GLUT_UP, 4, 0}, 55, 43, false},
            {{wheel_down, GLUT_DOWN, 4, 0}, 55, 43, false},
            {{wheel_down, GLUT_UP, 4, 0}, 55, 43, false}, {to(6, 0), 55, 42, true},
            {release(6, 0), 55, 42, false}, {to(8, 0), 55, 42, false}}},
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Drag;
// without it a failing parameter is printed as raw bytes.
void PrintTo(const Drag& d, std::ostream* os) { *os << d.what; }

// Serves both TEST_P and TEST_F, so SetUp must not call GetParam(): the TEST_F has no parameter.
struct Mouse : ::testing::TestWithParam<Drag> {
    void SetUp() override
    {
        scene::startup();
        mouse(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0); // no drag left over from another test
        // Cleared last, so that nothing done by the startup or the release counts toward the first
        // event.
        go = 0;
        gld::reset();
    }
};

TEST_P(Mouse, DragLeavesTheViewAndRequestsFramesAsTheArrowKeysWould)
{
    const Drag& d = GetParam();
    scene::view(d.theta, d.phi);
    for (size_t i = 0; i < d.steps.size(); i++) {
        const Step& s = d.steps[i];
        SCOPED_TRACE("event " + std::to_string(i) + " at (" + std::to_string(s.e.x) + ", " +
            std::to_string(s.e.y) + ")");
        if (s.e.button < 0)
            motion(s.e.x, s.e.y);
        else
            mouse(s.e.button, s.e.state, s.e.x, s.e.y);
        EXPECT_EQ(ith, s.theta);
        EXPECT_EQ(iph, s.phi);
        if (s.frame) {
            EXPECT_EQ(go, 1);
            // The count shows that the idle callback was registered since the last reset, the
            // pointer which function it was.
            EXPECT_GT(gld::count(gld::Op::IdleFunc), 0u);
            EXPECT_EQ(gld::st.idle, idle);
        } else {
            EXPECT_EQ(go, 0);
            // Stricter than checking the idle callback: the event may make no recorded call at
            // all. front() is evaluated only on failure, when the list has an entry.
            EXPECT_TRUE(gld::st.calls.empty()) << gld::describe(gld::st.calls.front());
        }
        // Each angle and its sines and cosines stay as a key would have left them.
        EXPECT_EQ(th, ith * 3.14159265 / 180);
        // Exact equality for both angles, so the constant and the order of multiplying and
        // dividing matter.
        EXPECT_EQ(ph, iph * 3.14159265 / 180);
        go = 0;
        gld::reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Drags, Mouse, ::testing::ValuesIn(drags),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mouse, MotionsBeforeTheFrameAddUpToOneFrame)
{
    kj = 1; // the frame itself need not compute the optimal solid here
    mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 200, 200);
    motion(204, 200);
    motion(210, 194);
    motion(211, 190);
    EXPECT_EQ(go, 1);
    // The last motion is 11 right and 10 up from the press: 11 / 2 = 5 steps take phi from 45 to
    // 40, and 10 / 2 = 5 take theta from 55 to 60.
    EXPECT_EQ(iph, 40);
    EXPECT_EQ(ith, 60);
    gld::reset();
    display();
    EXPECT_EQ(gld::count(gld::Op::Flush), 1u);
    // Drawing uses up the request and disarms the idle callback.
    EXPECT_EQ(go, 0);
    EXPECT_EQ(gld::st.idle, nullptr);
    // Released and moved again: nothing more to draw.
    mouse(GLUT_LEFT_BUTTON, GLUT_UP, 211, 190);
    motion(300, 100);
    gld::reset();
    display();
    EXPECT_EQ(gld::count(gld::Op::Flush), 0u);
}

} // namespace
