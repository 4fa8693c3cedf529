#pragma once
// Draws the level curves of the optimal colour solid.

extern double ikk[21]; // level indices drawn in the wireframe

void optsolid();
