#pragma once
// The CIELAB volume of a solid as a sum over its surface.
//
// In the normalized adapted frame (lab_frame()), L*a*b* is a linear map of determinant
// 116 * 500 * 200 = 1.16e7 applied to (f(x), f(y), f(z)), one coordinate each. The CIELAB
// volume of a solid is therefore 1.16e7 times the integral over it of
// J = f'(x) f'(y) f'(z), and by the divergence theorem 1.16e7 times the flux out of its
// surface of the field ((f(x) - c) f'(y) f'(z), 0, 0), whose divergence is J for any constant
// c. (c is taken at the solid's centre: the flux through each face is then of the size of the
// face's share.) Its XYZ volume is likewise the flux of (x - x0, 0, 0), exactly.
//
// f is smooth on either side of the kink planes x, y or z = lab_kink, where f'' jumps. A face is
// cut along them; on each piece every factor is a polynomial (the straight branch) or a power
// of a coordinate that stays at least lab_kink from 0.
//
// Error bound of each piece, and how it is established:
// - A triangle is integrated by the collapsed-square rule (Gauss-Legendre of q points in both
//   directions, q from 2 to 8). Its error is at most the Gauss-Legendre remainder
//   (q!)^4 / ((2q+1) ((2q)!)^2) times bounds of the 2q-th (and, for the collapse's Jacobian,
//   2q-1-th) directional derivatives along the triangle's edges. These bounds come from the
//   Taylor coefficients of each factor, which are closed forms (binomial coefficients of 1/3
//   and -2/3) largest at the piece's smallest coordinate, multiplied out like a product of
//   power series. A triangle whose bound exceeds tolerance times its area is cut in four.
// - A parallelogram is integrated by tensor Gauss-Legendre, its error at most the same remainder
//   times the bounds of the 2q-th derivatives along its two edges, cut in four while that
//   exceeds tolerance times its area; one that a kink plane crosses, when small beside the
//   kink, is cut along it into polygons.
// - A small parallelogram (a zonotope's facet) is first tried by its centre value plus the
//   second-derivative correction, exact for cubics; its error is the mean of the Taylor
//   remainder of order 4, at most the order-4 coefficient bound / 80. A small polygon (a
//   clipped facet, a cap of a large polygon's boundary) likewise with its second and third
//   moments about its centroid, its error at most the order-4 coefficient bound. When that
//   exceeds tolerance times the area, it goes the ways above. A polygon is cut at the kink
//   planes and into triangles over halves of its boundary.
// The bound of a sum is the sum of its pieces' bounds: every figure carries its own proven
// bound (up to rounding, some 1e-15 of the figure). The tests compare the figures with
// independent integrations and closed forms and find them well inside it.

#include "measure/geometry/vec3.h"

namespace measure::lab {

// Integrals accumulated over a surface, all in the normalized adapted frame: lab is the
// flux of the CIELAB field (times 1.16e7: the CIELAB volume), bound the proven bound of its
// error, xyz the flux of (x - x0, 0, 0) (the frame's volume).
struct Flux {
    double lab = 0, bound = 0, xyz = 0;
    Flux& operator+=(const Flux& o)
    {
        lab += o.lab;
        bound += o.bound;
        xyz += o.xyz;
        return *this;
    }
};

// 116 * 500 * 200: the determinant of L*a*b* in (f(x), f(y), f(z)).
constexpr double jacobian = 1.16e7;

// The field: x0 and c = f(x0).
struct Field {
    double x0, c;
    explicit Field(double x0);
};

// Flux out through a convex polygon whose points run counter-clockwise seen from outside.
// Each piece's bound is at most tolerance times its area.
void polygon_flux(const Field& field, const Vec3* p, int n, double tolerance, Flux& acc);

// Flux out through the parallelogram base + [0, 1] a + [0, 1] b, of outward area vector
// area (= +-(a x b)).
void parallelogram_flux(
    const Field& field, Vec3 base, Vec3 a, Vec3 b, Vec3 area, double tolerance, Flux& acc);

// As polygon_flux, for a small polygon (a piece of a zonotope's facet): first by the centre
// value with the corrections of the second and third moments, exact for cubics, whose error
// is at most the order-4 coefficient bound over the polygon.
void small_polygon_flux(const Field& field, const Vec3* p, int n, double tolerance, Flux& acc);

// The default tolerance per unit area of the frame. The gamuts' surfaces are some 2 to 6
// units, their integrals 0.07 to 0.2: a bound below 1e-6 of each volume.
constexpr double default_tolerance = 2e-8;

} // namespace measure::lab
