#include "color/refwhite.h"

#include "color/spectra.h"

double h;
double yy0;
double xxn;
double zzn;

void refwhite()
{
    // 0.5 nm divided by the trapezoid integral of ybar over the 5 nm table; kept as a
    // constant so that it is the same double everywhere.
    h = 0.004679172535128887;

    double sx = 0.0, sy = 0.0, sz = 0.0;
    for (int j = 0; j < nmax10; j++) {
        double w = dd65[j] / 100;
        // the trapezoid rule puts half weight on the end samples
        if (j == 0 || j == nmax10 - 1) w = w * 0.5;
        sx = sx + xxbar[j] * w;
        sy = sy + yybar[j] * w;
        sz = sz + zzbar[j] * w;
    }
    yy0 = sy * h;
    xxn = (sx * h) / yy0;
    zzn = (sz * h) / yy0;
}
