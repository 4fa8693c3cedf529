#pragma once
// Keyboard callbacks: choose the solid, the density and the view.

void keyboard(unsigned char key, int x, int y);
void specialkey(int key, int x, int y);
