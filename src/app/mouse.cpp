#include "app/mouse.h"

#include "app/keys.h"

#include <GL/freeglut.h>

namespace {

bool dragging = false;
int pressx, pressy; // window pixel of the press
int across, upward; // steps taken so far in this drag: Right minus Left, Up minus Down

} // namespace

void mouse(int button, int state, int x, int y)
{
    if (button != GLUT_LEFT_BUTTON) return;
    // A remainder under 2 pixels dies with the drag: the next one counts from its own press.
    dragging = state == GLUT_DOWN;
    pressx = x;
    pressy = y;
    across = 0;
    upward = 0;
}

void motion(int x, int y)
{
    if (!dragging) return;
    // Counted from the press rather than from the last motion, so that a drag takes the same
    // steps however freeglut splits it into motions. Integer division truncates toward zero:
    // one pixel either side of the press takes no step.
    int h = (x - pressx) / 2;
    int v = (pressy - y) / 2; // window rows grow downward
    // Horizontal steps first, then vertical. They turn different angles, so the order leaves
    // the same state, and all of them end in one frame.
    for (; across < h; across++) step_right();
    for (; across > h; across--) step_left();
    for (; upward < v; upward++) step_up();
    for (; upward > v; upward--) step_down();
}
