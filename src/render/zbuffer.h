#pragma once
// Depth buffer: the depth toward the viewer of what each pixel of the canvas shows.

#include <array>

constexpr int canvas_w = 800;
constexpr int canvas_h = 600;

// depth toward the viewer per pixel, larger is nearer; [column][row], cell column * 600 + row
extern double zbuf[canvas_w * canvas_h];

// colour component of code c, 0..255: the quotient c / 255 in double precision, as a float
extern const std::array<float, 256> unit_of_code;

// Every cell back to -1000.0, farther than anything drawn.
void zclear();
