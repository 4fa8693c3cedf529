#include "render/project.h"

#include "app/state.h"

const double scale = 200.0;
const int ixc = 480;
const int iyc = 300;

void proj(double X, double Y, double Z, int& ix, int& iy)
{
    // Screen right is (cp, 0, -sp), screen up (-ct sp, st, -ct cp); adding 0.5 before the
    // truncation rounds to the nearest pixel for every sum of -0.5 and more.
    double u = X * cp - Z * sp;
    ix = (int)((ixc + u * scale) + 0.5);
    double w = Y * st - (X * sp + Z * cp) * ct;
    iy = (int)((iyc - w * scale) + 0.5);
}

double getz(double X, double Y, double Z) { return Y * ct + (X * sp + Z * cp) * st; }

Projector projector() { return {st, ct, sp, cp, scale, (double)ixc, (double)iyc}; }
