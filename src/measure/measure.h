#pragma once
// Measurements of the solids in XYZ, with the D65 white at Y = 1: volumes, shares of the
// optimal solid, inside tests, distances to the optimal solid's surface, closed triangle meshes.
// Solids are numbered as in the table of solids (color/solids.h): RGB solids, the optimal solid
// and sampled surfaces (a table-based profile's image of the RGB cube).

#include "color/xyz.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace measure {

using Point = Xyz;

// The exact solid. The optimal solid is computed on a circle of 801 samples (380 to 780 nm in
// 0.5 nm) joined by 801 trapezoid steps, the last from 780 nm back to 380 nm; a band's colour
// integrates the spectrum interpolated linearly between samples. The computed points lie on the
// surface of the set of all reflectances in [0, 1] applied to that interpolated spectrum. It
// lies inside the zonotope of the 0.5 nm data (one generator per sample, each weighted by the
// two half steps it ends: h * 0.01 * dd65 * (x-bar, y-bar, z-bar) / yy0), whose volume has a
// closed form, and touches its facets.
//
// Two measurements of the optimal solid, each the right tool for its figures:
// - The volumes and shares (volume, covers_optimal, outside_optimal) describe the exact solids:
//   an RGB solid's parallelepiped and, for the optimal solid, the zonotope of the 0.5 nm samples
//   with the two end samples at half weight, as in the reference white's trapezoid sum
//   (measure/labtable.h), whose volumes and intersections the fluxes of measure/labsolid.h give
//   exact up to rounding. Its volume is 7.9e-6 below that of the zonotope above; the computed
//   solid's is within volume_bound of both, so a share of the zonotope is within share_bound of
//   that of the computed solid.
// - The inside tests, distances and meshes describe the computed solid through its slices in
//   Y, X and Z (measure/slices.h). Every slice, mesh and sampled solid is built from means of
//   computed points, so it lies inside the exact solid: inside() of the optimal solid is never
//   true for a point outside it, and the error is all on one side.
//
// Error bounds and how the tests establish them (measure_tests print what they measure):
// Relative error of the optimal solid's volume from each of its three slicings against the
// zonotope's closed-form volume (the sum of |det| over all triples of generators), and so of the
// computed solid's volume against the zonotope's.
constexpr double volume_bound = 1e-4;
// Farthest a point of the exact surface lies from the surface that inside() of the optimal solid
// tests against: it is right for every point farther than this from the surface. Checked at the
// band vertices of the computed solid shown to lie on the exact surface by a supporting plane,
// and along rays from the centre against the zonotope's exact exit. The worst place is the blue
// flank (bands from about 383 nm to 523 nm), where all three slicings fall short alike: the
// computed solid's bands themselves lie inside there, where reflectances with more than two
// transitions reach a little farther.
constexpr double inside_bound = 1e-3;
// Error of distance_to_optimal: at most the same (outside, it is never below the exact
// distance). Checked at the coloured corners of the RGB solids, with the zonotope bounding the
// exact distance from the other side.
constexpr double distance_bound = 1e-3;
// How far covers_optimal and outside_optimal of an RGB solid (fractions, not percent), which are
// the zonotope's, lie from those of the computed solid: the two solids differ by less than the
// volume's shortfall. The tests clip the optimal solid's Y slices by each parallelepiped and
// integrate the areas (Simpson's rule in Y) as the independent computation of the computed
// solid's shares.
constexpr double share_bound = 1e-4;

// A sampled surface is measured as the closed triangle mesh of its samples: its volume as the
// mesh's (by fluxes through its triangles, exact up to rounding), its shares by rays from the
// neutral axis (measure/rayvolumes.h, which states 1e-3), inside() by the mesh's winding number
// along a ray. Against the profile's own solid they are right to this: the volume relative, the
// shares as fractions, inside() for every point farther than this from the profile's surface.
// The tests hold it to tables whose solids have closed forms: a surface sampling a matrix
// exactly has the RGB solid's volume to 1e-12, its shares to 2e-4 and its inside test for every
// point farther than 1e-9 in RGB; a squared table (curved faces) comes out 4.7e-5 short in
// volume against its Jacobian integrated exactly, and puts every point 1e-3 off its exact surface
// on the right side.
constexpr double surface_bound = 1e-3;

// Resamples the spectral tables, computes the reference white and the optimal solid's slices,
// and builds each solid's form. Call once before any of the queries below.
void prepare();
// Only each solid's form, without the optimal solid's slices: enough for everything but
// inside(), distance_to_optimal() and mesh() of a solid that uses_slices().
void prepare_forms();

// The number of the optimal solid in the table, 0 if none.
int optimal_solid();
// Whether the solid is the image of an RGB cube, with coloured corners (corner() answers).
bool has_corners(int model);
// Whether inside() and mesh() of the solid need the optimal solid's slices (prepare()).
bool uses_slices(int model);

// Volume in XYZ of a solid: of the exact solid, or of a sampled surface's mesh.
double volume(int model);
// Volume of the optimal solid's slices of slicing 0, 1 or 2 (Y, X or Z: curve families 1-2,
// 3-4 or 5-6) alone: the computed solid's volume, three independent computations.
double slicing_volume(int slicing);
// Of a solid with corners: volume of (the solid and the optimal solid) / volume of the optimal
// solid.
double covers_optimal(int model);
// Of a solid with corners: volume of the part of the solid outside the optimal solid / its
// volume.
double outside_optimal(int model);

// Whether p lies inside (or on) a solid.
bool inside(int model, Point p);
// Euclidean distance from p to the optimal solid's surface (0 on it), whichever side p is on.
double distance_to_optimal(Point p);

// The coloured corners of a solid with corners at full intensity, in this order; the optimal
// solid has none (std::invalid_argument).
enum Corner { red, green, blue, cyan, magenta, yellow };
Point corner(int model, Corner c);
inline std::string_view corner_name(Corner c)
{
    constexpr std::string_view name[6] = {"red", "green", "blue", "cyan", "magenta", "yellow"};
    return name[c];
}

// A closed surface: every edge in exactly two triangles, triangles counter-clockwise seen from
// outside, a display colour per vertex as the viewer draws that point. No two vertices lie within
// 2.5e-7 in every coordinate, so that a file's floats or 1e-7 decimals keep every one apart.
struct Mesh {
    std::vector<Point> vertex;
    std::vector<std::array<std::uint8_t, 3>> colour;
    std::vector<std::array<int, 3>> triangle;
};
Mesh mesh(int model);

} // namespace measure
