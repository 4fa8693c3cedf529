#pragma once
// Chromatic adaptation by the Bradford cone response: the linear map that carries colours seen
// under one white to the corresponding colours under another.

// The Bradford cone matrix (rows: long, medium, short cone response of X, Y, Z).
extern const double bradford_cone[3][3];

// The ICC profile connection space white, D50, with Y = 1.
extern const double d50_white[3];

// m = B^-1 diag(B dst / B src) B, with B the cone matrix: m src = dst exactly up to rounding.
// Both whites are XYZ with Y > 0.
void bradford(const double src[3], const double dst[3], double m[3][3]);

// The inverse of a 3 x 3 matrix by its adjugate; false (and inv untouched) when the
// determinant is 0 or not finite.
bool invert3(const double m[3][3], double inv[3][3]);
