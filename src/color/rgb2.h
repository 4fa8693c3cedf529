#pragma once
// Display colours of two XYZ values at once: the same codes as two calls of rgb, with the two
// values' channels side by side in one register, each lane going through rgb's operations in
// rgb's order.

// Codes of (X[0], Y[0], Z[0]) go to r[0], g[0], b[0], those of (X[1], Y[1], Z[1]) to r[1], g[1],
// b[1].
void rgb2(const double X[2], const double Y[2], const double Z[2], int r[2], int g[2], int b[2]);
