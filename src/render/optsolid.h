#pragma once
// Draws the level curves of the optimal colour solid: every level for the surface, the levels
// of ikk for the wireframe.

#include "render/view.h"

extern double ikk[21]; // level indices drawn in the wireframe

void optsolid(const View& view, bool surface);
// The wireframe's dots, all white, through the same depth test: a cage around or through what is
// drawn already.
void optcage(const View& view);

// The samples' display colours, worked out with the colour matrices loaded now: once, as the
// curves never change after optcompute. The first coloured frame does it if nobody has, and
// again if other colour matrices are loaded.
void make_sample_colours();
// Whoever changes the curves anyway calls this before the next frame.
void forget_sample_colours();
