#pragma once
// Measurements of the five solids in XYZ, with the D65 white at Y = 1: volumes, shares of the
// optimal solid, inside tests, distances to the optimal solid's surface, closed triangle meshes.
// Models are numbered as in the viewer: 1 sRGB, 2 P3-D65, 3 Adobe RGB, 4 Rec. 2020, 5 optimal.

#include <array>
#include <cstdint>
#include <vector>

namespace measure {

struct Point {
    double x, y, z;
};

// Error bounds, against the exact solid of the 0.5 nm data: the set of all reflectances in
// [0, 1] on the 801 samples of the computed solid's sample circle (the zonotope spanned by one
// XYZ vector per sample, each sample weighted by the two half trapezoid steps it ends).
// Relative error of volume(5).
constexpr double volume_bound = 1e-4;
// Largest distance between the surface that inside(5, p) tests against and the exact surface:
// every point farther than this from the exact surface is classified right.
constexpr double inside_bound = 2e-4;
// Error of distance_to_optimal.
constexpr double distance_bound = 2e-4;
// Error of covers_optimal and outside_optimal (fractions, not percent).
constexpr double share_bound = 1e-4;

// Resamples the spectral tables, computes the reference white and the optimal solid, and builds
// what the queries below need. Call once before any of them.
void prepare();

// Volume in XYZ of solid 1..5.
double volume(int model);
// Volume of the optimal solid from its slicing 0, 1 or 2 (Y, X or Z: curve families 1-2, 3-4
// or 5-6) alone; volume(5) is the Y slicing's. Three independent computations of one number.
double slicing_volume(int slicing);
// Of an RGB solid 1..4: volume of (RGB solid and optimal solid) / volume of the optimal solid.
double covers_optimal(int model);
// Of an RGB solid 1..4: volume of the part of the RGB solid outside the optimal solid / its volume.
double outside_optimal(int model);

// Volume of the part of the optimal solid inside the parallelepiped that the linear map m (rows
// X, Y, Z; columns R, G, B) makes of the unit cube; covers_optimal and outside_optimal are
// this for the RGB solids' matrices.
double intersection_volume(const double (&m)[3][3]);

// Whether p lies inside (or on) solid 1..5.
bool inside(int model, Point p);
// Euclidean distance from p to the optimal solid's surface (0 on it), whichever side p is on.
double distance_to_optimal(Point p);

// The coloured corners of an RGB solid 1..4 at full intensity, in this order.
enum Corner { red, green, blue, cyan, magenta, yellow };
Point corner(int model, Corner c);

// A closed surface: every edge in exactly two triangles, triangles counter-clockwise seen from
// outside, a display colour per vertex as the viewer draws that point.
struct Mesh {
    std::vector<Point> vertex;
    std::vector<std::array<std::uint8_t, 3>> colour;
    std::vector<std::array<int, 3>> triangle;
};
Mesh mesh(int model);

} // namespace measure
