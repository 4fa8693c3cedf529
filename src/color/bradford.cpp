#include "color/bradford.h"

#include <cmath>

// clang-format off
const double bradford_cone[3][3] = {
    { 0.8951,  0.2664, -0.1614},
    {-0.7502,  1.7135,  0.0367},
    { 0.0389, -0.0685,  1.0296},
};
// clang-format on

const double d50_white[3] = {0.9642, 1.0, 0.8249};

bool invert3(const double m[3][3], double inv[3][3])
{
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    if (!(det != 0) || !std::isfinite(det)) return false;
    inv[0][0] = c00 / det;
    inv[1][0] = c01 / det;
    inv[2][0] = c02 / det;
    inv[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    inv[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    inv[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    inv[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    inv[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    inv[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return true;
}

void bradford(const double src[3], const double dst[3], double m[3][3])
{
    const auto& b = bradford_cone;
    double s[3], d[3];
    for (int r = 0; r < 3; r++) {
        s[r] = b[r][0] * src[0] + b[r][1] * src[1] + b[r][2] * src[2];
        d[r] = b[r][0] * dst[0] + b[r][1] * dst[1] + b[r][2] * dst[2];
    }
    double binv[3][3];
    invert3(b, binv);
    // diag(d / s) B, then B^-1 times that
    double db[3][3];
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) db[r][c] = d[r] / s[r] * b[r][c];
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            m[r][c] = binv[r][0] * db[0][c] + binv[r][1] * db[1][c] + binv[r][2] * db[2][c];
}
