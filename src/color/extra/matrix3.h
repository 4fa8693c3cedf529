#pragma once
// 3 x 3 matrices of doubles, rows by columns.

namespace extra {

// Whether the columns of m span no volume, to the rounding of the numbers that made them: the
// determinant against the product of the columns' lengths (1 for orthogonal columns) is below
// 1e-9, or not a finite number.
bool singular(const double m[3][3]);

double determinant(const double m[3][3]);

// out = a b; out may be b.
void multiply(const double a[3][3], const double b[3][3], double out[3][3]);

} // namespace extra
