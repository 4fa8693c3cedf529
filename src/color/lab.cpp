/*
 * Converts frame XYZ to L*a*b* in two steps, a linear one and a curved one. lab_frame folds the
 * adaptation and the division by the white into one matrix, and lab_of_frame applies lab_f to each
 * coordinate. The matrix reads the global white, so that must be set first.
 */
#include "color/lab.h"

#include <cmath>

#include "color/bradford.h"
#include "color/cube_root.h"
#include "color/refwhite.h"

double lab_f(double t)
{
    if (t > lab_kink) return cube_root(t);
    // At t = lab_kink the line gives (8 + 16) / 116 = 6/29, the cube root of the kink, so the
    // branches meet.
    return (24389.0 / 27.0 * t + 16) / 116;
}

double lab_finv(double v)
{
    if (v > lab_fkink) return v * v * v;
    return (116 * v - 16) * 27.0 / 24389.0;
}

Matrix3 lab_adaptation() { return bradford({xxn, 1.0, zzn}, d50_white); }

void lab_frame(double t[3][3])
{
    const Matrix3 m = lab_adaptation();
    const double n[3] = {d50_white.x, d50_white.y, d50_white.z};
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) t[r][c] = m.m[r][c] / n[r];
}

void lab_of_frame(const double p[3], double lab[3])
{
    const double fx = lab_f(p[0]), fy = lab_f(p[1]), fz = lab_f(p[2]);
    // The white, (1, 1, 1), gives 116 - 16 = 100 with a* = b* = 0.
    lab[0] = 116 * fy - 16;
    lab[1] = 500 * (fx - fy);
    lab[2] = 200 * (fy - fz);
}

void xyz_to_lab(const double xyz[3], double lab[3])
{
    double t[3][3];
    // The matrix is rebuilt on each call; for many colours, call lab_frame once and reuse its
    // result with lab_of_frame.
    lab_frame(t);
    double p[3];
    for (int r = 0; r < 3; r++) p[r] = t[r][0] * xyz[0] + t[r][1] * xyz[1] + t[r][2] * xyz[2];
    lab_of_frame(p, lab);
}
