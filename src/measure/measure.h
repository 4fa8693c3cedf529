#pragma once
// Measurements of the solids in XYZ, with the D65 white at Y = 1: volumes, shares of the
// optimal solid, inside tests, distances to the optimal solid's surface, closed triangle meshes.
// Solids are numbered as in the table of solids (color/solids.h); "RGB solid" and "the optimal
// solid" are kinds of that table, and a "sampled surface" is its surface kind, a table-based
// profile's image of the RGB cube. "Cube image" means either an RGB solid or a sampled surface.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace measure {

struct Point {
    double x, y, z;
};

// The exact solid. The optimal solid is computed on a circle of 801 samples (380 to 780 nm in
// 0.5 nm) joined by 801 trapezoid steps, the last from 780 nm back to 380 nm; a band's colour
// integrates the spectrum interpolated linearly between samples. The computed points lie on the
// surface of the set of all reflectances in [0, 1] applied to that interpolated spectrum. It
// lies inside the zonotope of the 0.5 nm data (one generator per sample, each weighted by the
// two half steps it ends: h * 0.01 * dd65 * (x-bar, y-bar, z-bar) / yy0), whose volume has a
// closed form, and touches its facets.
//
// Every section, mesh and sampled solid below is built from means of computed points, so it
// lies inside the exact solid: inside() of the optimal solid is never true for a point outside
// it, and the error is all on one side.
//
// Error bounds and how the tests establish them (measure_tests print what they measure):
// Relative error of the optimal solid's volume, from each of its three slicings, against the
// zonotope's closed-form volume (the sum of |det| over all triples of generators).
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
// Error of covers_optimal and outside_optimal (fractions, not percent). The clipped sections
// lie inside the exact ones, so the intersection falls short by at most the volume's shortfall;
// Simpson's rule in Y adds far less, which half-spaces through the centre (holding exactly half)
// and a cube wholly inside check.
constexpr double share_bound = 1e-4;

// A sampled surface is measured as the closed triangle mesh of its samples: its volume as the
// mesh's (a sum over its triangles), inside() by the mesh's winding number along a ray, its
// shares from the optimal solid's Y sections clipped by the mesh's sections (Green's theorem),
// integrated as the RGB solids' shares are. Against the profile's own solid they are right to
// this: the volume relative, the shares as fractions, inside() for every point farther than this
// from the profile's surface. The tests hold it to tables whose solids have closed forms: a
// surface sampling a matrix exactly has the RGB solid's volume to 1e-12, its shares to 1e-9 and
// its inside test for every point farther than 1e-9 in RGB; a squared table (curved faces) comes
// out 4.7e-5 short in volume against its Jacobian integrated exactly, and puts every point 1e-3
// off its exact surface on the right side; the shares from the three slicings of the optimal
// solid agree to 1.5e-5 for it and to 1e-6 for a Lab table (within the test's 1e-4).
constexpr double surface_bound = 1e-3;

// Resamples the spectral tables, computes the reference white and the optimal solid, and builds
// what the queries below need. Call once before any of them.
void prepare();
// Only what volume(), inside(), corner() and mesh() of the cube images need, without the optimal
// solid: for a program that asks nothing of it, such as a cube image's mesh, or of the CIELAB
// figures and chromaticities, which hold the optimal solid exactly on their own.
void prepare_cube_images();

// Volume in XYZ of a solid.
double volume(int model);
// Volume of the optimal solid from its slicing 0, 1 or 2 (Y, X or Z: curve families 1-2, 3-4
// or 5-6) alone; volume() gives the Y slicing's. Three independent computations of one number.
double slicing_volume(int slicing);
// Of a cube image: volume of (the solid and the optimal solid) / volume of the optimal solid.
double covers_optimal(int model);
// Of a cube image: volume of the part of the solid outside the optimal solid / its volume.
double outside_optimal(int model);
// Of a sampled surface: volume of (the solid and the optimal solid) from the sections of the
// optimal solid's slicing 0, 1 or 2 (Y, X or Z) alone; covers_optimal uses the Y slicing's.
double slicing_intersection(int model, int slicing);

// Volume of the part of the optimal solid inside the parallelepiped that the linear map m (rows
// X, Y, Z; columns R, G, B) makes of the unit cube; covers_optimal and outside_optimal are
// this for the RGB solids' matrices.
double intersection_volume(const double (&m)[3][3]);

// Whether p lies inside (or on) a solid.
bool inside(int model, Point p);
// Euclidean distance from p to the optimal solid's surface (0 on it), whichever side p is on.
double distance_to_optimal(Point p);

// The coloured corners of a cube image at full intensity, in this order.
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
