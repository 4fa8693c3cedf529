#pragma once
// Mouse callbacks: dragging with the left button held turns the view as the arrow keys do.

// Left button pressed: a drag starts at (x, y); released: it ends. Other buttons and the
// wheel are ignored. Neither changes the view.
void mouse(int button, int state, int x, int y);
// Pointer moved with a button held: while the left one is, every 2 pixels from the press point
// count as one arrow-key step, right as Right, left as Left, up as Up, down as Down.
void motion(int x, int y);
