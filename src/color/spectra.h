#pragma once
// CIE 1931 2-degree colour-matching functions and illuminant D65, 380..780 nm.

extern int nmax;   // number of 5 nm samples, 81
extern int nmax10; // number of 0.5 nm samples, 801

// 5 nm tables: element i at 380 + 5 i nm
extern const double xbar[81];
extern const double ybar[81];
extern const double zbar[81];
extern const double d65[81];

// 0.5 nm resamplings: element j at 380 + 0.5 j nm
extern double xxbar[801];
extern double yybar[801];
extern double zzbar[801];
extern double dd65[801];

// Fills the 0.5 nm arrays from the 5 nm tables.
void interp();
