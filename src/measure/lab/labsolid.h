#pragma once
// CIELAB and XYZ volumes of exact convex solids, of the intersection of two, of the part
// between two lightnesses, and of any closed surface.
//
// A solid is held in the normalized adapted frame of CIELAB (color/lab.h, lab_frame()) and
// measured by the fluxes of measure/labflux.h over its surface. The surface of A and B
// together is the part of A's surface inside B and the part of B's surface inside A. Where a
// face of each lies in one plane, facing the same way, the part is counted once; facing
// opposite ways, both count and cancel. A solid of many facets (the optimal solid) is gone
// through once for its volume and its intersections with any number of solids of few facets;
// the faces of those are cut by its sections.
//
// Error bounds and how they are established:
// - Every CIELAB figure carries its own bound (LabVolume::bound): the sum of the proven bounds
//   of its pieces (see labflux.h). With the default tolerance it is below 1e-6 of each of the
//   five gamuts' CIELAB volumes and of their pairwise intersections; the tests check that and
//   compare the figures with what is worked out otherwise: boxes of the frame in closed form
//   (1.16e7 times the product of f(high) - f(low)), nested Gauss integration of parallelepipeds
//   in their own RGB coordinates cut at the kinks, slices of the optimal solid and of its
//   intersections integrated by Green's theorem around each section, the flux through another
//   axis, and halves cut by a plane adding up to the whole. They agree within the bounds.
// - XYZ figures are exact up to rounding (the flux of a linear field); the zonotope's matches
//   the closed form, the sum of |det(g_i, g_j, g_k)| over all triples, to rounding.
// - A coverage or a ratio is a quotient of two figures: its error is at most the sum of their
//   relative bounds.

#include <array>
#include <vector>

#include "measure/lab/labflux.h"
#include "measure/lab/labsurface.h"
#include "measure/geometry/polytope.h"

namespace measure {

struct LabVolume {
    double lab;   // in CIELAB units cubed (delta E*ab ^ 3)
    double bound; // proven bound of lab's error
    double xyz;   // in the frame's XYZ, exact up to rounding
};

class LabSolid {
public:
    // The zonotope of XYZ generators with its origin at black, in the CIELAB frame t
    // (lab_frame()). Throws std::invalid_argument as Zonotope does.
    LabSolid(const std::vector<Vec3>& xyz_generators, const double (&t)[3][3],
        double tolerance = lab::default_tolerance);
    // The unit cube under m (rows X, Y, Z; columns R, G, B).
    static LabSolid parallelepiped(const double (&m)[3][3], const double (&t)[3][3],
        double tolerance = lab::default_tolerance);
    // A zonotope given in the frame itself.
    LabSolid(Zonotope framed, const double (&t)[3][3], double tolerance);

    // Worked out on first use (one pass over the facets) unless a table has done so.
    LabVolume volume() const;

    // The solid in the frame, and the frame.
    const Zonotope& shape() const { return shape_; }
    const double (&frame() const)[3][3] { return t_; }
    // Few facets: measured face by face, and the cheap side of an intersection.
    bool small() const { return shape_.size() <= 8; }
    // The same generators and origin.
    bool same(const LabSolid& other) const;
    // The part where dot(n, x) >= d: its facets and facets' pieces there and the cut face; for
    // a solid of many facets, few of which lie beyond the plane.
    LabVolume beyond(Vec3 n, double d) const;

private:
    friend std::vector<std::vector<LabVolume>> intersection_table(
        const std::vector<const LabSolid*>&);
    friend std::vector<LabVolume> intersections(
        const LabSolid&, const std::vector<const LabSolid*>&);
    struct Slab {
        Vec3 n; // unit
        double lo, hi;
    };
    LabVolume figures(const lab::Flux& f) const;
    // One pass over a solid of many facets: its own flux, and for each cutter the flux through
    // the part of its surface inside the cutter.
    void pass(const std::vector<const LabSolid*>& cutters, lab::Flux& own,
        std::vector<lab::Flux>& inside) const;
    // Flux through the part of this solid's surface inside other (a solid of few facets, or
    // of many: then by its sections).
    void faces_inside(
        const LabSolid& other, bool skip_twins, const lab::Field& field, lab::Flux& acc) const;
    // With a solid of few facets, both of few facets.
    LabVolume with_few(const LabSolid& other) const;
    // Of many facets: the intersections with solids of few facets, and its own volume, in one
    // pass over its facets.
    std::vector<LabVolume> cut_by(const std::vector<const LabSolid*>& cutters) const;

    Zonotope shape_;
    double t_[3][3];
    double det_;
    double tolerance_;
    lab::Field field_;
    std::vector<Slab> slabs_; // few facets only: the facets' planes, in pairs
    mutable bool known_ = false;
    mutable lab::Flux total_;
};

// The volumes of a and b together for every pair of the solids, all in one frame: entry
// [i][j] is that of solids i and j, the diagonal each one's own volume. Solids of many
// facets meet only themselves: std::invalid_argument for two different ones.
std::vector<std::vector<LabVolume>> intersection_table(const std::vector<const LabSolid*>& solids);
// The volumes of a together with each of others: one pass over a's facets when a has many.
std::vector<LabVolume> intersections(const LabSolid& a, const std::vector<const LabSolid*>& others);
LabVolume intersection(const LabSolid& a, const LabSolid& b);

// The part of the solid with L* between l0 and l1.
LabVolume between(const LabSolid& s, double l0, double l1);

struct Coverage {
    double covers; // |A and B| / |B|: "A covers B"
    double ratio;  // |A| / |B|
};
struct PairFigures {
    Coverage lab, xyz;
};
PairFigures compare(const LabSolid& a, const LabSolid& b);
// Row a, column b: a against b, from a table's volumes.
std::vector<std::vector<PairFigures>> compare_all(const std::vector<const LabSolid*>& solids);

// Any closed surface of triangles (indices into xyz_vertices) counter-clockwise seen from
// outside, convex or not.
LabVolume surface_volume(const std::vector<Vec3>& xyz_vertices,
    const std::vector<std::array<int, 3>>& triangles, const double (&t)[3][3],
    double tolerance = lab::default_tolerance);
// The part of a closed surface's solid with L* between l0 and l1: the flux through its
// triangles' parts in that slab (the field has no part across the planes of constant L*).
LabVolume surface_between(
    const LabSurface& surface, double l0, double l1, double tolerance = lab::default_tolerance);

} // namespace measure
