/*
 * Adapts one white to another by scaling in cone space: both whites go through the cone matrix,
 * the ratios of their responses form a diagonal scale, and the inverse matrix leads back to XYZ.
 */
#include "color/bradford.h"

// clang-format off
const Matrix3 bradford_cone = {{
    { 0.8951,  0.2664, -0.1614},
    {-0.7502,  1.7135,  0.0367},
    { 0.0389, -0.0685,  1.0296},
}};
// clang-format on

const Xyz d50_white = {0.9642, 1.0, 0.8249};

Matrix3 bradford(const Xyz& src, const Xyz& dst)
{
    // The components of s become divisors below, so src must have no zero cone response.
    const Xyz s = apply(bradford_cone, src), d = apply(bradford_cone, dst);
    Matrix3 binv;
    invert(bradford_cone, binv);
    // diag(d / s) B, then B^-1 times that
    const double scale[3] = {d.x / s.x, d.y / s.y, d.z / s.z};
    Matrix3 db;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) db.m[r][c] = scale[r] * bradford_cone.m[r][c];
    return multiply(binv, db);
}
