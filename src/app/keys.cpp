/*
 * Turns key presses into changes of the shared view state and asks for a redraw. The setters
 * compare first and touch the state only when the value differs. request_frame just raises go, and
 * display draws once and clears it. The menu and the mouse go through the same setters and steps.
 */
#include "app/keys.h"

#include "app/state.h"
#include "app/window.h"
#include "color/solids.h"

#include <GL/freeglut.h>

#include <cstdlib>

void request_frame()
{
    go = 1;
    glutIdleFunc(idle);
}

bool set_model(int m)
{
    // A digit past the last solid does nothing.
    if (m > solid_count() || model == m) return false;
    model = m;
    request_frame();
    return true;
}

bool set_surface(int s)
{
    if (surface == s) return false;
    surface = s;
    request_frame();
    return true;
}

bool set_space(Space s)
{
    if (space == s) return false;
    space = s;
    request_frame();
    return true;
}

void keyboard(unsigned char key, int, int)
{
    switch (key) {
    case 27:
    case 'Q':
    case 'q': std::exit(0);
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    // The character codes of the digits are consecutive, so '7' - '0' gives 7; set_model drops a
    // number past the table.
    case '9': set_model(key - '0'); break;
    case 'S':
    case 's': set_surface(1); break;
    case 'W':
    case 'w': set_surface(0); break;
    default: break;
    }
}

void step_up()
{
    if (ith == 90) return;
    settheta(ith + 1);
    request_frame();
}

void step_down()
{
    if (ith == 0) return;
    settheta(ith - 1);
    request_frame();
}

void step_left()
{
    // Wraps by hand so that iph stays within 0..359: from 359 a step left gives 0.
    setphi(iph == 359 ? 0 : iph + 1);
    request_frame();
}

void step_right()
{
    setphi(iph == 0 ? 359 : iph - 1);
    request_frame();
}

void specialkey(int key, int, int)
{
    switch (key) {
    case GLUT_KEY_UP: step_up(); break;
    case GLUT_KEY_DOWN: step_down(); break;
    case GLUT_KEY_LEFT: step_left(); break;
    case GLUT_KEY_RIGHT: step_right(); break;
    default: break;
    }
}
