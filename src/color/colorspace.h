#pragma once
// RGB colour-space matrices and the conversion of XYZ to an 8-bit display colour.

#include "color/matrix3.h"

// One colour space: linear RGB to XYZ row by row, then XYZ to linear RGB row by row.
struct Matrices {
    double xr, xg, xb, yr, yg, yb, zr, zg, zb;
    double rx, ry, rz, gx, gy, gz, bx, by, bz;

    // Rows X, Y, Z; columns R, G, B.
    Matrix3 to_xyz() const { return {{{xr, xg, xb}, {yr, yg, yb}, {zr, zg, zb}}}; }
    // Rows R, G, B; columns X, Y, Z.
    Matrix3 to_rgb() const { return {{{rx, ry, rz}, {gx, gy, gz}, {bx, by, bz}}}; }
};

inline Matrices matrices_of(const Matrix3& to_xyz, const Matrix3& to_rgb)
{
    const auto &a = to_xyz.m, &b = to_rgb.m;
    return {a[0][0], a[0][1], a[0][2], a[1][0], a[1][1], a[1][2], a[2][0], a[2][1], a[2][2],
        b[0][0], b[0][1], b[0][2], b[1][0], b[1][1], b[1][2], b[2][0], b[2][1], b[2][2]};
}

// linear RGB to XYZ, row by row
extern double xr, xg, xb, yr, yg, yb, zr, zg, zb;
// XYZ to linear RGB, row by row
extern double rx, ry, rz, gx, gy, gz, bx, by, bz;

// Loads both matrices of a colour space into the eighteen globals.
void loadmatrices(const Matrices& m);
// The matrices in the globals.
inline Matrices loaded_matrices()
{
    return {xr, xg, xb, yr, yg, yb, zr, zg, zb, rx, ry, rz, gx, gy, gz, bx, by, bz};
}
// Display code values 0..255 of an XYZ value, each channel clipped by itself.
void rgb(double X, double Y, double Z, int& r, int& g, int& b);
