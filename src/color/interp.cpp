#include "color/spectra.h"

namespace {

// Weights of the interpolating polynomials at x = k/10 of a 5 nm step, k = 0..9.
// They are the Lagrange basis values written out as decimals, so that every run and every
// compiler uses the same doubles; row 0 reproduces the node itself.

// straight line through i, i+1 (illuminant)
// clang-format off
const double wlin[10][2] = {
    {1.0, 0.0},  {0.9, 0.1}, {0.8, 0.2}, {0.7, 0.3}, {0.6, 0.4},
    {0.5, 0.5},  {0.4, 0.6}, {0.3, 0.7}, {0.2, 0.8}, {0.1, 0.9},
};

// quadratic through samples 0, 1, 2, evaluated in the first interval
const double wfirst[10][3] = {
    {1.0, 0.0, 0.0},        {0.855, 0.19, -0.045}, {0.72, 0.36, -0.08},
    {0.595, 0.51, -0.105},  {0.48, 0.64, -0.12},   {0.375, 0.75, -0.125},
    {0.28, 0.84, -0.12},    {0.195, 0.91, -0.105}, {0.12, 0.96, -0.08},
    {0.055, 0.99, -0.045},
};

// cubic through i-1, i, i+1, i+2, evaluated between i and i+1
const double wcubic[10][4] = {
    {0.0, 1.0, 0.0, 0.0},
    {-0.0285, 0.9405, 0.1045, -0.0165},
    {-0.048, 0.864, 0.216, -0.032},
    {-0.0595, 0.7735, 0.3315, -0.0455},
    {-0.064, 0.672, 0.448, -0.056},
    {-0.0625, 0.5625, 0.5625, -0.0625},
    {-0.056, 0.448, 0.672, -0.064},
    {-0.0455, 0.3315, 0.7735, -0.0595},
    {-0.032, 0.216, 0.864, -0.048},
    {-0.0165, 0.1045, 0.9405, -0.0285},
};

// quadratic through the last three samples, evaluated in the last interval
const double wlast[10][3] = {
    {0.0, 1.0, 0.0},        {-0.045, 0.99, 0.055}, {-0.08, 0.96, 0.12},
    {-0.105, 0.91, 0.195},  {-0.12, 0.84, 0.28},   {-0.125, 0.75, 0.375},
    {-0.12, 0.64, 0.48},    {-0.105, 0.51, 0.595}, {-0.08, 0.36, 0.72},
    {-0.045, 0.19, 0.855},
};
// clang-format on

void linear(const double* s, double* out)
{
    for (int i = 0; i < nmax - 1; i++) {
        out[10 * i] = s[i];
        for (int k = 1; k < 10; k++) {
            out[10 * i + k] = wlin[k][0] * s[i] + wlin[k][1] * s[i + 1];
        }
    }
    out[nmax10 - 1] = s[nmax - 1];
}

// Quadratic in the first and last interval, cubic in between.
void lagrange(const double* s, double* out)
{
    const int last = nmax - 2; // index of the last interval
    for (int i = 0; i <= last; i++) {
        out[10 * i] = s[i];
        for (int k = 1; k < 10; k++) {
            double v;
            if (i == 0) {
                v = wfirst[k][0] * s[0] + wfirst[k][1] * s[1] + wfirst[k][2] * s[2];
            } else if (i == last) {
                v = wlast[k][0] * s[i - 1] + wlast[k][1] * s[i] + wlast[k][2] * s[i + 1];
            } else {
                v = wcubic[k][0] * s[i - 1] + wcubic[k][1] * s[i] + wcubic[k][2] * s[i + 1] +
                    wcubic[k][3] * s[i + 2];
            }
            out[10 * i + k] = v;
        }
    }
    out[nmax10 - 1] = s[nmax - 1];
}

} // namespace

void interp()
{
    linear(d65, dd65);
    lagrange(xbar, xxbar);
    lagrange(ybar, yybar);
    lagrange(zbar, zzbar);
}
