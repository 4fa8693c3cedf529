#pragma once
// 3 x 3 matrices of doubles, rows by columns, and their action on XYZ. Each sum runs left to
// right in the order written, so that every caller gets the same bits from the same operands.

#include "color/xyz.h"

struct Matrix3 {
    double m[3][3];

    // Where the matrix takes the c-th unit vector.
    Xyz column(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
};

inline Xyz apply(const Matrix3& a, const Xyz& p)
{
    return {a.m[0][0] * p.x + a.m[0][1] * p.y + a.m[0][2] * p.z,
        a.m[1][0] * p.x + a.m[1][1] * p.y + a.m[1][2] * p.z,
        a.m[2][0] * p.x + a.m[2][1] * p.y + a.m[2][2] * p.z};
}

// The matrix whose rows are those of a.
inline Matrix3 matrix3(const double (&a)[3][3])
{
    return {{{a[0][0], a[0][1], a[0][2]}, {a[1][0], a[1][1], a[1][2]}, {a[2][0], a[2][1], a[2][2]}}};
}

// a b
Matrix3 multiply(const Matrix3& a, const Matrix3& b);

// By the cofactors of the first row.
double determinant(const Matrix3& m);

// Whether the columns of m span no volume, to the rounding of the numbers that made them: the
// determinant against the product of the columns' lengths (1 for orthogonal columns) is below
// 1e-9, or not a finite number.
bool singular(const Matrix3& m);

// The inverse by the adjugate over determinant(m); false (and inv untouched) when the
// determinant is 0 or not finite.
bool invert(const Matrix3& m, Matrix3& inv);
