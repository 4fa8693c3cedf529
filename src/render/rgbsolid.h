#pragma once
// Draws the RGB unit cube of the current colour space as a depth-tested point solid: ngrid + 1
// lines of each family, the stepped values (k dgrid)^1.5.

#include "render/view.h"

void rgbsolid(const View& view, int ngrid, double dgrid);
