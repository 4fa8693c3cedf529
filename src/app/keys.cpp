#include "app/keys.h"

#include "app/state.h"
#include "app/window.h"

#include <GL/freeglut.h>

#include <cstdlib>

namespace {

// Several keys before the next idle call add up to one frame.
void request_frame()
{
    go = 1;
    glutIdleFunc(idle);
}

void set_model(int m)
{
    if (model == m) return;
    model = m;
    request_frame();
}

void set_surface(int s)
{
    if (surface == s) return;
    surface = s;
    request_frame();
}

void set_theta(int degrees)
{
    settheta(degrees);
    request_frame();
}

void set_phi(int degrees)
{
    setphi(degrees);
    request_frame();
}

} // namespace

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
    case '5': set_model(key - '0'); break;
    case 'S':
    case 's': set_surface(1); break;
    case 'W':
    case 'w': set_surface(0); break;
    default: break;
    }
}

void specialkey(int key, int, int)
{
    switch (key) {
    case GLUT_KEY_UP:
        if (ith < 90) set_theta(ith + 1);
        break;
    case GLUT_KEY_DOWN:
        if (ith > 0) set_theta(ith - 1);
        break;
    case GLUT_KEY_LEFT: set_phi(iph == 359 ? 0 : iph + 1); break;
    case GLUT_KEY_RIGHT: set_phi(iph == 0 ? 359 : iph - 1); break;
    default: break;
    }
}
