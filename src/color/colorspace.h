#pragma once
// RGB colour-space matrices and the conversion of XYZ to an 8-bit display colour.

// One colour space: linear RGB to XYZ row by row, then XYZ to linear RGB row by row.
struct Matrices {
    double xr, xg, xb, yr, yg, yb, zr, zg, zb;
    double rx, ry, rz, gx, gy, gz, bx, by, bz;
};

// linear RGB to XYZ, row by row
extern double xr, xg, xb, yr, yg, yb, zr, zg, zb;
// XYZ to linear RGB, row by row
extern double rx, ry, rz, gx, gy, gz, bx, by, bz;

// Loads both matrices of a colour space into the eighteen globals.
void loadmatrices(const Matrices& m);
// Display code values 0..255 of an XYZ value, each channel clipped by itself.
void rgb(double X, double Y, double Z, int& r, int& g, int& b);
