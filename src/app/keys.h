#pragma once
// Keyboard callbacks: choose the solid, the density and the view.

void keyboard(unsigned char key, int x, int y);
void specialkey(int key, int x, int y);

// One press of an arrow key: theta up or down (stopping at 90 and 0), phi up (left) or down
// (right), wrapping round. A step that changes the view requests a frame; one at a limit does
// nothing. A drag with the mouse takes the same steps, so keys and mouse cannot disagree.
void step_up();
void step_down();
void step_left();
void step_right();
