#pragma once
// The gamut rings of a solid: ten lightness slices L* 0-10, ..., 90-100 drawn as nested rings
// whose enclosed areas are the CIELAB volumes of the solid below each slice's top.
//
// For a hue angle h, S(L*, h) is, along the ray from the neutral point (a* = b* = 0) at angle h
// in the solid's cross-section at L*, the sum over the chroma intervals [c_in, c_out] inside
// the cross-section of c_out^2 - c_in^2. Ring k's radius is
// R_k(h) = sqrt(sum over slices i <= k of the integral of S(L*, h) dL* over slice i), so the
// area it encloses, half the integral of R_k(h)^2 dh, is the CIELAB volume between L* 0 and 10k.
//
// A cross-section at constant L* is a plane of constant adapted Y' (y in the normalized adapted
// frame): the solid's section there, a convex polygon in (x, z). In (f(x), f(z)) its edges are
// curves, on which a* and b* are cubic (or linear) in the chroma along a ray: each crossing is
// a root of a polynomial of degree three at most, found to rounding.
//
// The rings are drawn through 360 hue samples, and the area such a ring encloses, half the sum
// of their squares times one degree, misses the slice volume where the section has sharp
// corners between the samples (by up to 7.2e-4 for the optimal solid's innermost ring, whose
// section near black has the spectrum's ends). So each ring's radii are the rays' values scaled
// by one factor, the volume over that sampled area, where the volume is the same integral over
// L* of each section's exact area in (a*, b*) (Green's theorem around it, LabSection::area): the
// ring as drawn encloses the volume.
//
// Error bounds and how they are established: S(L*, h) is integrated by Gauss-Legendre on panels
// of each slice, cut at L* = 8 (where f changes branch in y) and, for a solid of few
// generators, at the lightness of every vertex and where a facet's plane meets the neutral axis.
// S is smooth in L* but where the ray's exit point passes a vertex of the section or a kink
// plane of f; there the rule's error falls with the square of the panel's width. Each ray's value
// is within 3e-4 of itself, and the ring's scale moves it by at most 3.6e-4: the tests compare
// the five gamuts' radii at hues past their corners and between them with ten times finer
// panels (within 8e-4), and boxes of the frame around the neutral axis with their rectangles' S
// in closed form integrated adaptively. The area every ring of the five gamuts encloses as drawn
// is within 1e-6 of the exact volume between L* 0 and its top (measure::between, by fluxes).

#include <array>
#include <vector>

#include "measure/lab/labsolid.h"
#include "measure/lab/labsurface.h"

namespace measure {

struct GamutRings {
    static constexpr int hues = 360;
    static constexpr int rings = 10;
    // Hue of sample j: j + 0.5 degrees.
    static double hue_deg(int j) { return j + 0.5; }
    // radius[k][j]: ring k + 1 (L* 0 to 10 (k + 1)) at hue j.
    std::array<std::array<double, hues>, rings> radius;
    // The exact CIELAB volume between L* 0 and 100, and its bound.
    double volume_lab_0_100, volume_bound;
};

GamutRings gamut_rings(const LabSolid& solid);
// The rings of a closed surface (a profile's sampled cube image), its sections cut from its
// triangles: the same rays, panels broken also at its corners' lightnesses.
GamutRings gamut_rings(const LabSurface& surface);

// S(L*, h) of the solid's section at lightness l (radians for h), every edge tried: for the
// tests, and for hues other than the rings'.
double chroma_moment(const LabSolid& solid, double l, double h);
std::vector<double> chroma_moments(const LabSolid& solid, double l, const std::vector<double>& h);
std::vector<double> chroma_moments(
    const LabSurface& surface, double l, const std::vector<double>& h);

} // namespace measure
