#pragma once
// Convex polygons in space: clipping by a half-space, area vector, the convex hull of points
// in a plane.

#include <vector>

#include "measure/geometry/vec3.h"

namespace measure {

// Keeps the part of the convex polygon in[0..n) where dot(normal, p) - offset <= slack, in
// the same turning order; points within slack of the plane count as inside. Writes at most
// n + 1 points to out and returns their number.
int clip(const Vec3* in, int n, Vec3 normal, double offset, double slack, Vec3* out);

// Half the sum of the cross products around the polygon: its normal times its area, by the
// right-hand rule.
Vec3 area_vector(const Vec3* p, int n);

// The convex hull of points lying in a plane with normal n, counter-clockwise seen from the
// side n points to; points in its edges are left out.
std::vector<Vec3> hull_in_plane(const std::vector<Vec3>& points, Vec3 n);

} // namespace measure
