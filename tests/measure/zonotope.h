#pragma once
// The exact solids around the one the measurements approximate, for checking them.
//
// The optimal solid is computed on a circle of 801 samples joined by 801 trapezoid steps (the
// last from 780 nm back to 380 nm); a band's colour integrates the spectrum interpolated
// linearly between samples. Its surface is that of the set of all reflectances in [0, 1]
// applied to that interpolated spectrum. Two zonotopes hold it between them:
// - around it, the 0.5 nm data's own: one generator per sample, every sample weighted by the
//   two half steps it ends, g_m = h * 0.01 * dd65[m] * (x-bar, y-bar, z-bar)[m] / yy0;
//   reflectances that are one value per sample. Its facets touch the surface; its vertices
//   stand out of it by up to half a generator (about 0.0015).
// - inside it, one generator per step, the mean of the step's two samples' generators;
//   reflectances that are one value per step. Its vertices that sum whole bands of steps are
//   the computed solid's own points where a band ends on a sample: on the surface.

#include "measure/measure.h"

namespace zonotope {

// After measure::prepare().
void load();

// Sum over all triples i < j < k of |det(g_i, g_j, g_k)|: of the samples' zonotope, or of the
// steps' one.
double volume(bool steps = false);

// Centre: half the sum of all generators.
measure::Point centre();

// Where the ray from the centre in direction d leaves the zonotope: centre + t * d.
struct Exit {
    double t;
    bool proven; // the point was shown to lie on the facet that attains the minimum
};
Exit exit(measure::Point d);

// The vertex of the steps' zonotope that sums the band of len steps from sample start on,
// around the circle: the computed solid's band of those steps.
measure::Point band(int start, int len);
// Whether that point is shown to lie on the computed solid's surface: the plane through black
// and the generators of the band's two end samples is positive on the band and negative off
// it. Where a plane through black cuts the generators' curve more than twice, a band can lie
// inside.
bool onsurface(int start, int len);

// Euclidean distance from a point outside to the zonotope, from below: the best separating
// plane among facet normals near the nearest one and directions near the hint.
double distancebelow(measure::Point p, measure::Point hint);

// Euclidean distance from a point inside to the zonotope's surface, from above: the least
// distance to the plane of a facet among facet normals near the nearest one.
double depthabove(measure::Point p);

} // namespace zonotope
