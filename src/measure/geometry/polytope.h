#pragma once
// Exact convex solids as zonotopes: origin plus the Minkowski sum of the segments [0, g_k].
// A parallelepiped is the zonotope of its three edge vectors; the optimal colour solid of
// sampled spectral data is the zonotope of its samples' colours.
//
// The facets that have g_i as an edge form a belt around the solid. Seen along g_i, the other
// generators' projections sorted by angle over half a turn, then the same negated, give the
// belt's facets in order: entry j (generator k, sign s) is the parallelogram
// base + [0, 1] g_i + [0, 1] g_k of outward area vector s (g_i x g_k), whose base is the sum
// of the forward-pointing generators among the next half turn of entries. n generators in
// general position make n (n - 1) parallelograms, each in two belts. Only the sorted half
// turns are kept (two bytes an entry): the facets are listed again belt by belt when needed,
// and a section by a plane is found by walking from facet to facet across the edges it cuts.

#include <cstdint>
#include <functional>
#include <vector>

#include "measure/geometry/vec3.h"

namespace measure {

class Zonotope {
public:
    // Generators of zero length are dropped. Fewer than three independent ones make no solid,
    // more than 32767 are not taken: std::invalid_argument. Parallel ones (within rounding) are
    // joined into one, the origin moved where one points back. Generators in one plane (sampled
    // spectra have many: z-bar is zero over a range) are taken as if shifted by infinitesimals
    // out of it, so that every facet is a parallelogram: a flat face is tiled by them.
    explicit Zonotope(const std::vector<Vec3>& generators, Vec3 origin = {0, 0, 0});

    // The parallelogram base + [0, 1] g_i + [0, 1] g_k, of outward area vector
    // sign * (g_i x g_k).
    struct Facet {
        Vec3 base;
        int i, k;
        double sign;
    };
    Vec3 area_vector(const Facet& f) const { return f.sign * cross(g_[f.i], g_[f.k]); }
    // Corners counter-clockwise seen from outside.
    void corners(const Facet& f, Vec3 (&p)[4]) const;

    int size() const { return static_cast<int>(g_.size()); }
    // Belt i's facets (i, k) with k > i, 2 (n - 1 - i) of them, in turning order: every facet
    // once over all belts.
    void belt(int i, std::vector<Facet>& out) const;
    // Calls visit(i, facets of belt i) for every belt, belts spread over the workers of
    // measure/parallel.h.
    void for_each_belt(const std::function<void(int, const std::vector<Facet>&)>& visit) const;

    const std::vector<Vec3>& generators() const { return g_; }
    Vec3 origin() const { return origin_; }
    // The vertex opposite the origin: origin plus all generators.
    Vec3 top() const { return top_; }
    Vec3 centre() const { return 0.5 * (origin_ + top_); }
    // The box around the solid.
    Vec3 low() const { return low_; }
    Vec3 high() const { return high_; }

    // The section by the plane dot(n, x) = d: a convex polygon, counter-clockwise seen from
    // the side n points to, or empty when the plane misses the solid or only touches it. Through
    // a vertex (within rounding) it is the section of a plane moved by 1e-12 of the solid's
    // size, put back onto this one.
    std::vector<Vec3> section(Vec3 n, double d) const;

private:
    struct Axes {
        Vec3 u, v; // across g_i, (u, v, g_i) right-handed, |u| = |v|
    };
    double key(int i, int k, double& sign) const;
    // Position of entry (k, sign) in belt i's whole turn.
    int position(int i, int k, double sign) const;
    int entry(int i, int j, double& sign) const;
    // The sign of det(g_i, g_k, g_l), read alike from every belt: where the three lie in one
    // plane within rounding, that of a fixed infinitesimal shift of each along a skew direction.
    double orient(int i, int k, int l) const;
    std::vector<Vec3> walk(Vec3 n, double d, double guard, int attempt, bool& clear) const;
    std::vector<Vec3> hull_section(Vec3 n, double d) const;

    std::vector<Vec3> g_;
    std::vector<double> length_;
    Vec3 origin_, top_, low_, high_;
    std::vector<Axes> axes_;
    std::vector<std::uint16_t> order_; // belt i's half turn at i * (n - 1): k, bit 15 for -
};

} // namespace measure
