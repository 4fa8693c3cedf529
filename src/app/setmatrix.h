#pragma once
// Loads both colour-space matrices of the solid shown (color/colorspace.h): the solid's own for
// an RGB solid, those of the space it is shown in otherwise.
void setmatrix();
