#pragma once
// Three-component vectors for the geometry of the exact solids.

#include "color/xyz.h"

#include <cmath>

namespace measure {

using Vec3 = Xyz;

inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double norm(Vec3 a) { return std::sqrt(dot(a, a)); }
inline Vec3 absolute(Vec3 a) { return {std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)}; }
inline double component(Vec3 a, int c) { return c == 0 ? a.x : c == 1 ? a.y : a.z; }

// The image of a under the matrix m (rows).
inline Vec3 apply(const double (&m)[3][3], Vec3 a)
{
    return {m[0][0] * a.x + m[0][1] * a.y + m[0][2] * a.z,
        m[1][0] * a.x + m[1][1] * a.y + m[1][2] * a.z,
        m[2][0] * a.x + m[2][1] * a.y + m[2][2] * a.z};
}

} // namespace measure
