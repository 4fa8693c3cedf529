#pragma once
// Orthographic projection of XYZ points onto the 800 x 600 canvas.

extern const double scale; // pixels per unit of X, Y and Z
extern const int ixc;      // canvas column of the XYZ origin
extern const int iyc;      // canvas row of the XYZ origin

// Canvas pixel of an XYZ point; may lie outside the canvas.
void proj(double X, double Y, double Z, int& ix, int& iy);
// Depth toward the viewer; larger is nearer.
double getz(double X, double Y, double Z);

// proj and getz for a renderer's inner loop: the current view and the projection constants
// copied into one local value once per frame, so that they stay in registers across the GL
// calls. The arithmetic is that of proj and getz, operation for operation.
struct Projector {
    double st, ct, sp, cp, scale, xc, yc;

    void proj(double X, double Y, double Z, int& ix, int& iy) const
    {
        double u = X * cp - Z * sp;
        ix = (int)((xc + u * scale) + 0.5);
        double w = Y * st - (X * sp + Z * cp) * ct;
        iy = (int)((yc - w * scale) + 0.5);
    }
    double getz(double X, double Y, double Z) const { return Y * ct + (X * sp + Z * cp) * st; }
};

// The projector of the current view.
Projector projector();
