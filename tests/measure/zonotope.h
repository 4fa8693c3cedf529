#pragma once
// The exact solid the measurements approximate, for checking them.
//
// The optimal solid is computed on a circle of 801 samples joined by 801 trapezoid steps (the
// last from 780 nm back to 380 nm), so every sample enters with the weight of two half steps.
// The set of all reflectances in [0, 1] on those samples is the zonotope with one generator per
// sample, g_m = h * 0.01 * dd65[m] * (x-bar, y-bar, z-bar)[m] / yy0: its vertices sum subsets
// of the generators, its facets are spanned by two of them. The computed surface points are
// integrals over bands of the spectrum interpolated linearly between samples, convex
// combinations of such subset sums: they lie in the zonotope, and so does every mesh built
// from them.

#include "measure/measure.h"

namespace zonotope {

// After measure::prepare().
void load();

// Sum over all triples i < j < k of |det(g_i, g_j, g_k)|.
double volume();

// Centre: half the sum of all generators.
measure::Point centre();

// Where the ray from the centre in direction d leaves the zonotope: centre + t * d.
struct Exit {
    double t;
    bool proven; // the point was shown to lie on the facet that attains the minimum
};
Exit exit(measure::Point d);

// Euclidean distance from a point outside to the zonotope, from below: the best separating
// plane among facet normals near the nearest one.
double distancebelow(measure::Point p);

// Euclidean distance from a point inside to the zonotope's surface, from above: the least
// distance to the plane of a facet among facet normals near the nearest one.
double depthabove(measure::Point p);

} // namespace zonotope
