#pragma once
// Orthographic projection of XYZ points onto the 800 x 600 canvas.

extern const double scale; // pixels per unit of X, Y and Z
extern const int ixc;      // canvas column of the XYZ origin
extern const int iyc;      // canvas row of the XYZ origin

// Canvas pixel of an XYZ point; may lie outside the canvas.
void proj(double X, double Y, double Z, int& ix, int& iy);
// Depth toward the viewer; larger is nearer.
double getz(double X, double Y, double Z);
