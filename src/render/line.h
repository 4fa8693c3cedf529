#pragma once
// Pixel-by-pixel line, clipped to the canvas; opens its own GL_POINTS batch.
void gline(int x1, int y1, int x2, int y2);
