#pragma once
// Draws the RGB unit cube of a colour space as a depth-tested point solid: ngrid + 1 lines of
// each family, the stepped values (k dgrid)^1.5.

#include "color/colorspace.h"
#include "render/view.h"

// The cube of the current colour space (the matrices loaded by setmatrix), each dot in its own
// display colour.
void rgbsolid(const View& view, int ngrid, double dgrid);
// The wireframe dots of another space's cube (ngrid 10, dgrid 0.1), all white, through the same
// depth test: a cage around or through what is drawn already.
void rgbcage(const View& view, const Matrices& m);
