#pragma once
// Draws the RGB unit cube of the current colour space as a depth-tested point solid.
void rgbsolid(int ngrid, double dgrid);
