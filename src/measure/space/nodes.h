#pragma once
// The mesh on its way into a space (measure/spacemesh.h). Internal to the measurements.

#include "color/view_space.h"
#include "measure/measure.h"

#include <array>
#include <string>
#include <vector>

namespace measure::detail {

// A point of the surface as XYZ = t d. The triangles around black in xyY are spanned as
// t ((1 - s) P + s Q) over the square of s and t, so that t = 0 stands for black approached along
// d, which xyY places at the chromaticity of d and Y = 0; everywhere else t = 1 and d is the point.
struct Node {
    Point d;
    double t;
};
// Where a node lies in the space's units.
using Place = std::array<double, 3>;

struct NodeMesh {
    std::vector<Node> node;
    std::vector<Place> at; // of each node
    std::vector<std::array<int, 3>> triangle;
};

Place place(const SpaceMap& map, const Node& n);

// The XYZ mesh as nodes of t = 1, placed in map's space.
NodeMesh as_nodes(const Mesh& m, const SpaceMap& map);
// The same for xyY, with each black vertex (X + Y + Z <= 1e-12) opened: each of its triangles
// (B, P, Q) becomes the quadrilateral (P at t = 0, P, Q, Q at t = 0), whose edge from Q's node of
// t = 0 back to P's lies at Y = 0 and bounds the bottom. Throws std::domain_error, naming the
// solid by name, for colours xyY cannot hold.
NodeMesh opened_at_black(const Mesh& m, const SpaceMap& map, const std::string& name);
// Splits edges at their midpoints in s, t and d (in XYZ where t = 1) until every edge's midpoint
// and every triangle's centre lies within tolerance times the mesh's size of the triangle's
// plane; edges longer than an eighth of the size are split too, and none shorter than 1e-6 of it.
void refine(NodeMesh& m, const SpaceMap& map, double tolerance);
// Collapses every edge whose ends lie within 2.5e-7 of each other in every coordinate (or that
// much relative to coordinates above 1), so that a file's floats or seven decimals keep its
// vertices apart and its triangles with area: the optimal solid's computed points, 2.5e-7 apart in
// XYZ, come closer than that in xyY near the white and the spectrum's violet end.
void weld(NodeMesh& m);
// Closes each loop of edges at t = 0 with a flat face: a fan from a new node at the loop's
// centroid. Throws std::domain_error, naming the solid, when the loop is not star-shaped from
// there.
void close_bottom(NodeMesh& m, const std::string& name);

} // namespace measure::detail
