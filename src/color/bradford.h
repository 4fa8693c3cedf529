#pragma once
// Chromatic adaptation by the Bradford cone response: the linear map that carries colours seen
// under one white to the corresponding colours under another.

#include "color/matrix3.h"

// The Bradford cone matrix (rows: long, medium, short cone response of X, Y, Z).
extern const Matrix3 bradford_cone;

// The ICC profile connection space white, D50, with Y = 1.
extern const Xyz d50_white;

// B^-1 diag(B dst / B src) B, with B the cone matrix: it takes src to dst exactly up to
// rounding. Both whites are XYZ with Y > 0.
Matrix3 bradford(const Xyz& src, const Xyz& dst);
