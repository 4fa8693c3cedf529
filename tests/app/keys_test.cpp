/*
 * Feeds key presses straight to keyboard and specialkey and checks the global view state and
 * whether a redraw was asked for. Each test starts from the start view with go cleared and the
 * double's call record empty. After a press, requested or nothing_requested judges the outcome and
 * empties the record, so the next press is judged alone. Model and angles carry over between
 * presses within a test, so the order of the tables matters.
 */
#include "app/keys.h"

#include "app/state.h"
#include "app/window.h"
#include "scene.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Keys : ::testing::Test {
    void SetUp() override
    {
        scene::startup();
        // Start-up's own calls, and any request it left, would otherwise count towards the first
        // press.
        go = 0;
        gld::reset();
    }
    // A frame was requested: go set and the idle callback armed, exactly once per change.
    bool requested()
    {
        // A count alone is not enough: the idle callback is also withdrawn through IdleFunc, with
        // a null pointer.
        bool armed = gld::count(gld::Op::IdleFunc) > 0 && gld::st.idle == idle;
        bool r = go == 1 && armed;
        go = 0;
        gld::reset();
        return r;
    }
    bool nothing_requested()
    {
        bool r = go == 0 && gld::st.calls.empty();
        gld::reset();
        return r;
    }
};

TEST_F(Keys, DigitsChooseTheSolidOnlyWhenItChanges)
{
    // Rows run in sequence from model 1: the second '2' finds model 2 already chosen and asks for
    // no frame, and '0', '6' and '9' leave model at 1.
    const struct {
        unsigned char key;
        int model;
        bool frame;
    } presses[] = {{'1', 1, false}, {'2', 2, true}, {'2', 2, false}, {'5', 5, true}, {'3', 3, true},
        {'4', 4, true}, {'1', 1, true}, {'0', 1, false}, {'6', 1, false}, {'9', 1, false}};
    for (auto p : presses) {
        keyboard(p.key, 0, 0);
        EXPECT_EQ(model, p.model) << p.key;
        EXPECT_EQ(p.frame ? requested() : nothing_requested(), true) << p.key;
    }
}

TEST_F(Keys, SAndWSwitchTheDensityInEitherCase)
{
    const struct {
        unsigned char key;
        int surface;
        bool frame;
    } presses[] = {{'w', 0, false}, {'W', 0, false}, {'s', 1, true}, {'S', 1, false},
        {'s', 1, false}, {'W', 0, true}, {'S', 1, true}, {'w', 0, true}};
    for (auto p : presses) {
        keyboard(p.key, 3, 4);
        EXPECT_EQ(surface, p.surface) << p.key;
        EXPECT_EQ(p.frame ? requested() : nothing_requested(), true) << p.key;
    }
}

TEST_F(Keys, OtherKeysDoNothing)
{
    const unsigned char others[] = {' ', '\r', '\t', 'a', 'x', 'Z', '0', '7', 8, 127, 0xB0};
    for (unsigned char k : others) {
        keyboard(k, 0, 0);
        EXPECT_TRUE(nothing_requested()) << (int)k;
    }
    const int special[] = {GLUT_KEY_F1, GLUT_KEY_F12, GLUT_KEY_PAGE_UP, GLUT_KEY_PAGE_DOWN,
        GLUT_KEY_HOME, GLUT_KEY_END, GLUT_KEY_INSERT};
    for (int k : special) {
        specialkey(k, 0, 0);
        EXPECT_TRUE(nothing_requested()) << k;
    }
    // Catches a key that changed the state without requesting a frame.
    EXPECT_EQ(ith, 55);
    EXPECT_EQ(iph, 45);
    EXPECT_EQ(model, 1);
    EXPECT_EQ(surface, 0);
}

TEST_F(Keys, ThetaIsClampedAndRecomputedFromWholeDegrees)
{
    double ph0 = ph, cp0 = cp, sp0 = sp;
    for (int i = 0; i < 90; i++) {
        // Read before the press, which may change ith: from 55 the first 55 presses move the
        // angle, the other 35 must request nothing.
        bool changes = ith > 0;
        specialkey(GLUT_KEY_DOWN, 0, 0);
        EXPECT_EQ(changes ? requested() : nothing_requested(), true) << i;
    }
    EXPECT_EQ(ith, 0);
    EXPECT_EQ(th, 0.0);
    EXPECT_EQ(ct, 1.0);
    EXPECT_EQ(st, 0.0);
    for (int i = 0; i < 100; i++) specialkey(GLUT_KEY_UP, 0, 0);
    EXPECT_EQ(ith, 90);
    // Equality is exact, so the shortened pi and the order of operations must match the viewer's.
    EXPECT_EQ(th, 90 * 3.14159265 / 180);
    EXPECT_EQ(ct, std::cos(90 * 3.14159265 / 180));
    EXPECT_EQ(st, std::sin(90 * 3.14159265 / 180));
    // The loop above left go set and calls recorded, which would fail the check of one more press
    // at 90.
    gld::reset();
    go = 0;
    specialkey(GLUT_KEY_UP, 0, 0);
    EXPECT_TRUE(nothing_requested());
    // phi untouched throughout
    EXPECT_EQ(ph, ph0);
    EXPECT_EQ(cp, cp0);
    EXPECT_EQ(sp, sp0);
}

TEST_F(Keys, PhiWrapsAround)
{
    double th0 = th, ct0 = ct, st0 = st;
    specialkey(GLUT_KEY_LEFT, 0, 0);
    EXPECT_TRUE(requested());
    EXPECT_EQ(iph, 46);
    EXPECT_EQ(ph, 46 * 3.14159265 / 180);
    EXPECT_EQ(cp, std::cos(46 * 3.14159265 / 180));
    EXPECT_EQ(sp, std::sin(46 * 3.14159265 / 180));
    // 46 steps bring 46 down to 0; the next one wraps to 359.
    for (int i = 0; i < 46; i++) specialkey(GLUT_KEY_RIGHT, 0, 0);
    EXPECT_EQ(iph, 0);
    specialkey(GLUT_KEY_RIGHT, 0, 0);
    EXPECT_EQ(iph, 359);
    EXPECT_TRUE(requested());
    specialkey(GLUT_KEY_LEFT, 0, 0);
    EXPECT_EQ(iph, 0);
    EXPECT_TRUE(requested());
    EXPECT_EQ(ph, 0.0);
    EXPECT_EQ(cp, 1.0);
    EXPECT_EQ(th, th0);
    EXPECT_EQ(ct, ct0);
    EXPECT_EQ(st, st0);
}

TEST_F(Keys, StartViewMatchesWhatTheKeysCompute)
{
    EXPECT_EQ(th, 0.9599310875);
    EXPECT_EQ(ph, 0.7853981624999999);
    EXPECT_EQ(ct, 0.5735764372495586);
    EXPECT_EQ(st, 0.8191520436598465);
    // cp and sp differ from the ninth decimal because the shortened pi puts 45 degrees just below
    // a quarter of pi.
    EXPECT_EQ(cp, 0.7071067818211394);
    EXPECT_EQ(sp, 0.7071067805519557);
}

TEST_F(Keys, SeveralChangesBeforeTheFrameAddUp)
{
    keyboard('3', 0, 0);
    specialkey(GLUT_KEY_UP, 0, 0);
    keyboard('s', 0, 0);
    EXPECT_EQ(go, 1);
    EXPECT_EQ(model, 3);
    EXPECT_EQ(ith, 56);
    EXPECT_EQ(surface, 1);
    // With kj at 0 the waiting screen would add a second flush and break the count below.
    kj = 1; // the frame itself need not compute the optimal solid here
    gld::reset();
    scene::frame();
    EXPECT_EQ(gld::count(gld::Op::Flush), 1u); // one frame shows all three changes
    EXPECT_EQ(go, 0);
}

} // namespace
