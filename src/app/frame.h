#pragma once
// The display callback: composes one frame on request.

#include "render/view.h"

void display();

// The three axes from the origin pixel, in the order X, Z, Y; in another space its own axes.
void draw_axes();
// The letter glyphs around proj of the points 1.1 along each axis, X, Y, Z; in another space
// the names of its axes.
void draw_glyphs();
// The Y axis and its glyph again, over an optimal solid that hides them.
void draw_yaxis();
// Legend rows 15 to 90 (the modes, then the built-in solids) and 165 to 210 (the user's own
// solids, keys 6 to 9, when there are any), in the current colour; outside XYZ row 240 names
// the space.
void draw_legend();

// Whether a frame draws the comparison solid: one is chosen, and it is not the solid shown.
bool cage_shown();

// The shown solid and the cage seen in the space chosen (not XYZ): their samples, made once for
// each solid, space and mode, drawn through the depth test.
void in_space(const View& view);
// Makes the next frame in another space make its samples again (as after a change of space).
void forget_space_samples();

// Readout texts; buf must hold at least 16 bytes.
void format_theta(char* buf, int degrees);
void format_phi(char* buf, int degrees);
