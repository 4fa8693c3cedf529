#include "app/state.h"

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
int go = 1;
int kj = 0;

int ngrid;
double dgrid;

double deg2rad(int degrees) { return degrees * 3.14159265 / 180; }
