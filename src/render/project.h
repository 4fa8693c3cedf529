#pragma once
// Orthographic projection of XYZ points onto the 800 x 600 canvas.

#include "render/view.h"

inline constexpr double scale = 200.0; // pixels per unit of X, Y and Z
inline constexpr int ixc = 480;        // canvas column of the XYZ origin
inline constexpr int iyc = 300;        // canvas row of the XYZ origin

// Canvas pixel of an XYZ point; may lie outside the canvas. Screen right is (cp, 0, -sp),
// screen up (-ct sp, st, -ct cp); adding 0.5 before the truncation rounds to the nearest
// pixel for every sum of -0.5 and more. Inline: the renderers call it for every sample.
inline void proj(const View& v, double X, double Y, double Z, int& ix, int& iy)
{
    double u = X * v.cp - Z * v.sp;
    ix = (int)((ixc + u * scale) + 0.5);
    double w = Y * v.st - (X * v.sp + Z * v.cp) * v.ct;
    iy = (int)((iyc - w * scale) + 0.5);
}

// Depth toward the viewer; larger is nearer.
inline double getz(const View& v, double X, double Y, double Z)
{
    return Y * v.ct + (X * v.sp + Z * v.cp) * v.st;
}
