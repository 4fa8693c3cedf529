#pragma once
// The right-button menu: the solid, the mode, the comparison solid drawn as a cage and the space.

// Builds the menu and its four submenus for the current window and attaches it to the right
// button; registers menustatus.
void makemenu();

// Menu values: what each entry does.
constexpr int menu_solid = 100;   // + n: show solid n, as its digit key does
constexpr int menu_mode = 200;    // + 0 wireframe, + 1 surface, as W and S do
constexpr int menu_compare = 300; // + n: compare with solid n; + 0: no comparison
constexpr int menu_space = 400;   // + k: see the solids in all_spaces[k]

// The menu callback. A choice that changes what is drawn requests one frame.
void menu(int value);
// Menu opened or closed. A menu that closes without a change has covered part of the canvas,
// which nothing else redraws: one frame repairs it.
void menustatus(int status, int x, int y);
// Compare with solid n (0: none); a frame is requested only when that changes what is drawn, and
// the answer is whether it was.
bool set_compare(int n);
