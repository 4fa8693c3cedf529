#pragma once
// RGB colour-space matrices and the conversion of XYZ to an 8-bit display colour.

// linear RGB to XYZ, row by row
extern double xr, xg, xb, yr, yg, yb, zr, zg, zb;
// XYZ to linear RGB, row by row
extern double rx, ry, rz, gx, gy, gz, bx, by, bz;

// Loads both matrices of the current model (5 uses Rec. 2020).
void setmatrix();
// Loads both matrices of model 1..5 whatever the current model is.
void loadmatrices(int which);
// Display code values 0..255 of an XYZ value, each channel clipped by itself.
void rgb(double X, double Y, double Z, int& r, int& g, int& b);
