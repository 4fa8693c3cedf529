/*
 * Builds the right-button menu and routes its choices to setters that report whether they
 * requested a frame. Each entry's value is a base for its submenu plus an index, which menu takes
 * apart again. The flag changed links the callbacks: menustatus clears it on opening, menu raises
 * it, and menustatus reads it on closing.
 */
#include "app/menu.h"

#include "app/frame.h"
#include "app/keys.h"
#include "app/state.h"
#include "color/solids.h"

#include <GL/freeglut.h>

namespace {

bool changed; // a choice in the menu now open has requested a frame

} // namespace

bool set_compare(int n)
{
    if (n < 0 || n > solid_count() || n == cmp) return false;
    // Taken before cmp changes: going from a visible cage to none still needs a frame, while
    // choosing the shown solid when there was no cage stores cmp but draws nothing new.
    const bool before = cage_shown();
    cmp = n;
    if (!before && !cage_shown()) return false;
    request_frame();
    return true;
}

void menu(int value)
{
    bool requested = false;
    // Bases are tested from the highest down, so a lower bound is enough for the rest: 302 fails
    // both space tests and compares with solid 2.
    if (value >= menu_space && value < menu_space + 4)
        requested = set_space(all_spaces[value - menu_space]);
    else if (value >= menu_space)
        requested = false;
    else if (value >= menu_compare)
        requested = set_compare(value - menu_compare);
    else if (value >= menu_mode)
        requested = set_surface(value - menu_mode);
    else if (value > menu_solid)
        requested = set_model(value - menu_solid);
    changed = changed || requested;
}

void menustatus(int status, int, int)
{
    if (status == GLUT_MENU_IN_USE) {
        changed = false;
        return;
    }
    if (!changed) request_frame();
}

void makemenu()
{
    const int solids = glutCreateMenu(menu);
    for (int n = 1; n <= solid_count(); n++)
        glutAddMenuEntry(solid(n).legend.c_str(), menu_solid + n);
    const int modes = glutCreateMenu(menu);
    glutAddMenuEntry("Wireframe", menu_mode + 0);
    glutAddMenuEntry("Surface", menu_mode + 1);
    const int compare = glutCreateMenu(menu);
    glutAddMenuEntry("None", menu_compare);
    for (int n = 1; n <= solid_count(); n++)
        glutAddMenuEntry(solid(n).legend.c_str(), menu_compare + n);
    const int spaces = glutCreateMenu(menu);
    for (int k = 0; k < 4; k++) glutAddMenuEntry(space_name(all_spaces[k]), menu_space + k);
    // The main menu comes last because glutAddSubMenu needs the submenus' identifiers, and entries
    // go to the menu created most recently.
    glutCreateMenu(menu);
    glutAddSubMenu("Solid", solids);
    glutAddSubMenu("Mode", modes);
    glutAddSubMenu("Compare with", compare);
    glutAddSubMenu("Space", spaces);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    glutMenuStatusFunc(menustatus);
}
