#include "app/window.h"

#include "render/winners.h"

#include <GL/freeglut.h>

void init()
{
    glClearColor(0.3125, 0.3125, 0.3125, 1.0);
    glOrtho(0, 800, 600, 0, -1, 1);
}

void resize(int width, int height)
{
    // Integer vertex (x, y) lands on the centre of window pixel (x, y) from the top-left,
    // one unit per pixel whatever the window size.
    glViewport(0, 0, width, height);
    window_rows = height;
    glLoadIdentity();
    glOrtho(-0.5, width - 0.5, height - 0.5, -0.5, -1, 1);
}

void idle() { glutPostRedisplay(); }
