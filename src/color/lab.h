#pragma once
// CIE 1976 L*a*b* of the frame's colours. The frame is XYZ with the D65 white of the spectral
// data, W = (xxn, 1, zzn), at Y = 1. A colour is first carried to the ICC D50 white by the
// Bradford adaptation M (W onto d50_white), then L* = 116 fy - 16, a* = 500 (fx - fy),
// b* = 200 (fy - fz), with fx = f(X'/Xn), fy = f(Y'/Yn), fz = f(Z'/Zn) for (X', Y', Z') = M XYZ
// and (Xn, Yn, Zn) = d50_white. f is the cube root above lab_kink and the straight line that
// meets it with the same slope below, for negative arguments too: nothing is clipped.

#include "color/matrix3.h"

// (6/29)^3: where f changes from the straight line to the cube root.
constexpr double lab_kink = 216.0 / 24389.0;
// Slope of the straight branch, 24389 / 27 / 116 = (29/6)^2 / 3: the cube root's slope at the
// kink.
constexpr double lab_slope = 24389.0 / 27.0 / 116.0;
// f at the kink: 6/29.
constexpr double lab_fkink = 6.0 / 29.0;

double lab_f(double t);
// The inverse of f, for any real value.
double lab_finv(double v);

// M, from the frame's white to the ICC D50 white. After refwhite().
Matrix3 lab_adaptation();

// The normalized adapted frame: rows of M divided by (Xn, Yn, Zn), so that W goes to (1, 1, 1)
// and L*a*b* depends on each of its coordinates through f alone.
void lab_frame(double t[3][3]);

// L*, a*, b* of a point given in the normalized adapted frame.
void lab_of_frame(const double p[3], double lab[3]);

// L*, a*, b* of an XYZ colour of the frame. After refwhite().
void xyz_to_lab(const double xyz[3], double lab[3]);
