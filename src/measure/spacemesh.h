#pragma once
// A solid's surface in the units of a space it can be seen in (color/view_space.h): the XYZ mesh
// of mesh() carried through the space, its triangles split where the space bends them.

#include "color/view_space.h"
#include "measure/measure.h"

namespace measure {

// How far the mesh may lie from the solid's curved surface, as a fraction of the solid's size in
// the space (the diagonal of its bounding box there): edges are halved in XYZ, the new points
// carried through the space, until each edge's midpoint and each triangle's centre lie that close
// to their triangle's plane. The volumes come out within 4e-4 of the solid's (the tests measure
// the built-in solids and two profiles' in every space against exact figures, the space's volume
// element integrated over the RGB cube, and the meshes refined eight times finer).
constexpr double space_mesh_tolerance = 1e-4;

// The mesh of solid model in space's own units (X Y Z, x y Y, L* a* b*, J' a' b'), closed and
// facing outward as mesh() is, coloured as the viewer draws each point; in XYZ, mesh() itself.
// xyY has no place for black: the triangles around it end at Y = 0 in the chromaticities that
// the colours near black approach along them, and a flat bottom there closes the mesh. Throws
// std::domain_error when xyY cannot hold the solid: colours other than black with
// X + Y + Z <= 1e-12, as primaries outside the spectrum locus can give.
Mesh space_mesh(int model, Space space, double tolerance = space_mesh_tolerance);

} // namespace measure
