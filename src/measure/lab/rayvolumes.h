#pragma once
// CIELAB and XYZ volumes of solids of any kind (exact convex solids and closed surfaces) and of
// their pairwise intersections, by rays from the neutral axis.
//
// In cylindrical CIELAB coordinates (L*, h, c) the volume element is c dc dh dL*. At each
// lightness and hue the rays of measure/labsection.h give each solid's chroma intervals; the
// intersection's are where both have them. A solid's CIELAB volume is then the integral over h
// and L* of the sum over its intervals of (c_out^2 - c_in^2) / 2, its XYZ volume the integral of
// the frame's volume element along them, c f^-1'(fy) f^-1'(fx) f^-1'(fz) / 1.16e7 dc: on each
// piece between f's kinks a polynomial of degree five in c, which three Gauss-Legendre points
// integrate exactly. Hues are the midpoints of equal steps; lightnesses Gauss-Legendre points on
// panels (measure/lightness.h) cut at every solid's breaks.
//
// Error and how it is established: the chroma intervals are exact to rounding; the error is the
// quadrature's in h and L*, where S turns sharply at a section's vertices, where two solids'
// surfaces cross and where the neutral point crosses a face. The tests compare every pair of the
// five built-in solids with the exact figures of measure/labsolid.h (within 5e-5 relative), a
// non-convex surface (a box with a tunnel and a step) and its intersection with a box with
// closed forms (within 2e-4), and surfaces sampling parallelepipeds with those (coverages within
// 2e-4): all well within the 1e-3 stated for the volumes, intersections and coverages.

#include <variant>
#include <vector>

#include "measure/lab/labsolid.h"
#include "measure/lab/labsurface.h"

namespace measure {

// One of the two: an exact convex solid or a closed surface, in the same frame.
using RaySolid = std::variant<const LabSolid*, const LabSurface*>;

struct RayVolume {
    double lab; // CIELAB units cubed
    double xyz; // in the XYZ the frame was made from
};

// Hue steps of the integrations: one degree.
constexpr int ray_hues = 360;

// Entry [i][j]: the volume of solids i and j together, the diagonal each one's own; all from
// one set of rays, so that no intersection exceeds either solid.
std::vector<std::vector<RayVolume>> ray_volumes(
    const std::vector<RaySolid>& solids, int hues = ray_hues);

} // namespace measure
