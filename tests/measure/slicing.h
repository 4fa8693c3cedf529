#pragma once
// CIELAB volumes computed another way than measure/labsolid.h does: by integrating over
// slices of constant y in the normalized adapted frame (Gauss-Legendre over y, cut where f
// changes branch and at the given levels), each slice's integral of f'(x) f'(z) turned by
// Green's theorem into f(x) f'(z) dz around its polygon, and by nested integration over a
// parallelepiped in its own coordinates, cut exactly where f changes branch.

#include <vector>

#include "measure/lab/labsolid.h"

namespace slicing {

// Adaptive Gauss-Kronrod (7 and 15 points) of fn over [a, b]: each piece halved until its two
// rules agree within tolerance times the piece's integral.
double integrate(const std::function<double(double)>& fn, double a, double b, double tolerance);

// The CIELAB volume of a solid, or of a and b together (b of few facets), by slices: panels
// of 8 Gauss points between consecutive levels among the solid's extent, the kink and breaks.
double volume_by_slices(const measure::LabSolid& a, const measure::LabSolid* b, int panels,
    const std::vector<double>& breaks = {});

// The CIELAB volume of the unit cube under m (rows X, Y, Z), by nested integration in RGB,
// each level to the relative tolerance.
double volume_in_rgb(const double (&m)[3][3], const double (&frame)[3][3], double tolerance);

} // namespace slicing
