/*
 * Basic 3 x 3 matrix arithmetic, with a singularity test built on the determinant.
 */
#include "color/extra/matrix3.h"

#include <cmath>

namespace extra {

static double column_length(const double m[3][3], int c)
{
    return std::sqrt(m[0][c] * m[0][c] + m[1][c] * m[1][c] + m[2][c] * m[2][c]);
}

double determinant(const double m[3][3])
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
        m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
        m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

bool singular(const double m[3][3])
{
    // Scaling a column multiplies det and scale alike, so the verdict does not depend on the units
    // of the columns.
    const double det = determinant(m);
    const double scale = column_length(m, 0) * column_length(m, 1) * column_length(m, 2);
    // The negated comparison also refuses a zero column, where det and scale are both 0.
    return !std::isfinite(det) || !std::isfinite(scale) || !(std::abs(det) > 1e-9 * scale);
}

void multiply(const double a[3][3], const double b[3][3], double out[3][3])
{
    // The product is completed in p before out is written, so out may be a or b.
    double p[3][3];
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            p[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c];
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) out[r][c] = p[r][c];
}

} // namespace extra
