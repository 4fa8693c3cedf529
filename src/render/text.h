#pragma once
// Bitmap text in the 9 x 15 font at raster position (x, y), in the current colour.
void render_string(int x, int y, const char* s);
