#pragma once
// Keyboard callbacks: choose the solid, the density and the view.

#include "color/view_space.h"

// Several keys, drag steps or menu choices before the next idle call add up to one frame:
// go = 1 and the idle callback installed.
void request_frame();
// Show solid m (1 .. solid_count()) or the surface (1) or the wireframe (0); a frame is requested
// only when that changes what is shown, and the answer is whether it was. What the digit keys
// and S and W do.
bool set_model(int m);
bool set_surface(int s);
// See the solids in space s; a frame only when that changes.
bool set_space(Space s);

void keyboard(unsigned char key, int x, int y);
void specialkey(int key, int x, int y);

// One press of an arrow key: theta up or down (stopping at 90 and 0), phi up (left) or down
// (right), wrapping round. A step that changes the view requests a frame; one at a limit does
// nothing. A drag with the mouse takes the same steps, so keys and mouse cannot disagree.
void step_up();
void step_down();
void step_left();
void step_right();
