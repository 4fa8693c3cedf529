#pragma once
// Integration constant and the D65 white on its scale.

extern double h;   // turns a trapezoid sum over the 0.5 nm grid into a tristimulus value
extern double yy0; // Y of D65 (1.0 at 560 nm) on that scale
extern double xxn; // X/Y of D65
extern double zzn; // Z/Y of D65

void refwhite();
