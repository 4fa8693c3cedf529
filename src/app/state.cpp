/*
 * Holds the state the callbacks share; settheta and setphi keep each angle's degrees, radians,
 * cosine and sine in step.
 */
#include "app/state.h"

#include <cmath>

int ith;
int iph;
double th;
double ph;
double ct;
double st;
double cp;
double sp;

int model;
int surface = 0;
int cmp = 0;
// Starts at 1 so that the first display call draws.
int go = 1;
int kj = 0;
Space space = Space::xyz;

int ngrid;
double dgrid;

void settheta(int degrees)
{
    ith = degrees;
    th = ith * 3.14159265 / 180;
    ct = std::cos(th);
    st = std::sin(th);
}

void setphi(int degrees)
{
    iph = degrees;
    ph = iph * 3.14159265 / 180;
    cp = std::cos(ph);
    sp = std::sin(ph);
}
