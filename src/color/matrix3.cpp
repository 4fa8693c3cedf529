/*
 * Arithmetic on Matrix3 for composing transforms, testing them for degeneracy and inverting them.
 * determinant feeds both singular and invert, but the two judge it differently: singular weighs it
 * against the size of the columns, while invert refuses only a zero or non-finite value.
 */
#include "color/matrix3.h"

#include <cmath>

namespace {

double column_length(const Matrix3& a, int c)
{
    const auto& m = a.m;
    return std::sqrt(m[0][c] * m[0][c] + m[1][c] * m[1][c] + m[2][c] * m[2][c]);
}

} // namespace

Matrix3 multiply(const Matrix3& a, const Matrix3& b)
{
    Matrix3 p;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            p.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c];
    return p;
}

double determinant(const Matrix3& a)
{
    const auto& m = a.m;
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
        m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
        m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

bool singular(const Matrix3& m)
{
    const double det = determinant(m);
    // Scaling a column scales both sides alike, so the test ignores units: diag(1, 2, 3) has
    // determinant 6 and lengths' product 6, ratio 1. A zero column gives 0 > 0, hence singular.
    const double scale = column_length(m, 0) * column_length(m, 1) * column_length(m, 2);
    return !std::isfinite(det) || !std::isfinite(scale) || !(std::abs(det) > 1e-9 * scale);
}

bool invert(const Matrix3& a, Matrix3& inv)
{
    // A reference, not a copy: inv must be a different object from a, or later cofactors would
    // read overwritten entries.
    const auto& m = a.m;
    const double det = determinant(a);
    if (!(det != 0) || !std::isfinite(det)) return false;
    inv.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    inv.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    inv.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    inv.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    inv.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    inv.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    inv.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    inv.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    inv.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return true;
}
