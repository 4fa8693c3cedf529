#pragma once
// Chromaticity diagrams: the region each solid's colours cover in CIE 1931 (x, y) or in CIE 1976
// (u', v'), its area, and how much of one region another covers.
//
// An RGB solid's region is the triangle of its three primaries; the optimal solid's is the convex
// hull of the chromaticities of the spectral samples, which holds the chromaticity of every
// object colour. The projective map from (x, y) to (u', v') carries straight lines to straight
// lines, so both diagrams have convex regions with the same corners.

#include <vector>

#include "measure/measure.h"

namespace measure {

enum class Diagram { xy, uv };

// (x, y) in the xy diagram, (u', v') in the uv one.
struct Chromaticity {
    double x, y;
};

// A convex polygon, its corners counter-clockwise.
using Region = std::vector<Chromaticity>;

// Of a colour with X + Y + Z > 0 (for uv, X + 15 Y + 3 Z > 0).
Chromaticity chromaticity(Point xyz, Diagram d);

// The triangle of the primaries: the columns of m (rows X, Y, Z; columns R, G, B).
Region primaries_region(const double (&m)[3][3], Diagram d);

// The convex hull of the colours' chromaticities.
Region hull_region(const std::vector<Point>& colours, Diagram d);
// The convex hull of points; points on a straight stretch of its edge are left out.
Region convex_hull(std::vector<Chromaticity> points);

// The colour-matching functions at the 801 samples, 380 nm to 780 nm in 0.5 nm, in that order:
// the spectral locus. Their resampling must have run (prepare() runs it).
std::vector<Point> spectral_samples();

// The region of a solid of the table of solids: its primaries' triangle, the hull of the
// spectral samples for the optimal solid, the hull of its samples' chromaticities for a sampled
// surface. After prepare().
Region solid_region(int model, Diagram d);

double area(const Region& r);

// The part of a inside b, a convex polygon (empty when they do not overlap).
Region intersection(const Region& a, const Region& b);

// How much of b lies in a: area(a and b) / area(b).
double covers(const Region& a, const Region& b);

} // namespace measure
