#pragma once
// The form each solid of the table is measured in, built once per solid by prepare_forms(): an
// RGB solid's parallelepiped, the optimal solid, or a profile's sampled surface. Every
// measurement that depends on the kind of solid is a std::visit of this variant in form.cpp, and
// only there: a kind added to the variant is a compile error at each visit that lacks it.
// Internal to the measurements.

#include <variant>

#include "color/matrix3.h"
#include "color/sampled_surface.h"
#include "measure/measure.h"
#include "measure/sections/surfaces.h"

namespace measure::detail {

// An RGB solid: the cube's image under its RGB-to-XYZ matrix, and that matrix's exact inverse
// (the stored XYZ-to-RGB matrix is a rounding of it and would tilt the faces).
struct Box {
    Matrix3 m;
    Matrix3 inv;
    double det;
    // How far past 0 and 1 each RGB component of a colour may lie that is within surface_slack of
    // the face's plane: the inverse's rounding puts the cube's own corners 1e-16 outside.
    double slack[3];
};

// A colour this near a solid's surface, in XYZ, counts as inside.
constexpr double surface_slack = 1e-9;

// The optimal solid: its slices (measure/slices.h), built by prepare(), for the inside tests,
// distances and mesh; the zonotope of the 0.5 nm samples (measure/labtable.h) for its volumes.
struct Optimal { };

// A profile's sampled surface, its triangles filed for rays along +X.
struct Sampled {
    const SampledSurface* surface;
    RayGrid grid;
};

using Form = std::variant<Box, Optimal, Sampled>;

// Solid model's form; after prepare_forms().
const Form& form(int model);

// Inside or on the parallelepiped, or within surface_slack of a face's plane.
bool insidebox(const Box& b, Point p);
// The coloured corner of the cube's image.
Point boxcorner(const Box& b, Corner c);
Point sampledcorner(const SampledSurface& s, Corner c);

// Colours every vertex as the viewer draws that point of solid model.
void paint(Mesh& m, int model);
// The meshes of measure::mesh(), coloured as the viewer draws solid model.
Mesh boxmesh(const Box& b, int model);
Mesh optimalmesh(int model);
Mesh sampledmesh(const SampledSurface& s, int model);

} // namespace measure::detail
