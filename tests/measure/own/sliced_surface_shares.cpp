#include <algorithm>
#include <cmath>
#include <vector>

#include "measure/sections/slices.h"
#include "sliced_surface_shares.h"

namespace sliced {

using namespace measure::detail;

namespace {

// A point in a level's plane, in the slice's components, from the slice's centre.
struct P2 {
    double a, b;
};
P2 operator-(P2 u, P2 v) { return {u.a - v.a, u.b - v.b}; }
double cross(P2 u, P2 v) { return u.a * v.b - u.b * v.a; }

// The surface's triangles that cross each level of a slicing: some vertex below the level, some
// at or above it. Level i's are items[at[i]] to items[at[i + 1] - 1].
struct Crossing {
    std::vector<int> at, items;
};

Crossing crossing(const SampledSurface& s, int sl)
{
    const int c = slicedcomp[sl];
    double level[nlevel];
    for (int i = 0; i < nlevel; i++) level[i] = slices[sl][i].level;
    Crossing x;
    x.at.assign(nlevel + 1, 0);
    std::vector<std::array<int, 2>> span(s.triangle.size());
    for (std::size_t t = 0; t < s.triangle.size(); t++) {
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (int v : s.triangle[t]) {
            const double u = comp({s.vertex[v].x, s.vertex[v].y, s.vertex[v].z}, c);
            lo = std::min(lo, u);
            hi = std::max(hi, u);
        }
        // The levels in (lo, hi].
        span[t] = {static_cast<int>(std::upper_bound(level, level + nlevel, lo) - level),
            static_cast<int>(std::upper_bound(level, level + nlevel, hi) - level)};
        for (int i = span[t][0]; i < span[t][1]; i++) x.at[i + 1]++;
    }
    for (int i = 0; i < nlevel; i++) x.at[i + 1] += x.at[i];
    x.items.resize(static_cast<std::size_t>(x.at[nlevel]));
    std::vector<int> next(x.at.begin(), x.at.end() - 1);
    for (std::size_t t = 0; t < s.triangle.size(); t++)
        for (int i = span[t][0]; i < span[t][1]; i++) x.items[next[i]++] = static_cast<int>(t);
    return x;
}

// One level: the slice of the optimal solid's section, and the surface's section as directed
// segments with the surface's inside on their left.
class Level {
public:
    Level(const Slice& g, int sl)
        : g_(g)
        , sl_(sl)
    {
        // Twice the area swept from the centre by the slice's edges from k to its end.
        suffix_[slicepoints] = 0;
        for (int k = slicepoints - 1; k >= 0; k--)
            suffix_[k] = suffix_[k + 1] + cross(point(k), point(k + 1));
    }

    // The segment of triangle t (vertices counter-clockwise seen from outside).
    void add(const SampledSurface& s, const std::array<int, 3>& t)
    {
        const int c = slicedcomp[sl_];
        bool above[3];
        for (int k = 0; k < 3; k++) above[k] = height(s, t[k], c) >= g_.level;
        // The vertex on its own side of the level, and the edges from it.
        const int lone = above[0] == above[1] ? 2 : above[0] == above[2] ? 1 : 0;
        const int v0 = t[lone], v1 = t[(lone + 1) % 3], v2 = t[(lone + 2) % 3];
        const P2 p = cut(s, v0, v1), q = cut(s, v0, v2);
        if (above[lone])
            segments_.push_back({p, q});
        else
            segments_.push_back({q, p});
    }

    // Twice the area of the surface's section inside the slice.
    double area2() const
    {
        // Green's theorem over the region of the slice where the section's winding number w is
        // not 0, weighted by w: the section's segments inside the slice, plus the slice's edges
        // weighted by w, which is w0 at slice point 0 and changes by one where a segment crosses
        // the slice. Each change of w at x adds the rest of the slice from x on, T(x).
        double sum = winding_at_start() * suffix_[0];
        for (const auto& seg : segments_) {
            const P2 s = seg[0], e = seg[1];
            const bool in_s = inside(s), in_e = inside(e);
            if (in_s && in_e) {
                sum += cross(s, e);
            } else if (in_s != in_e) {
                int k;
                const P2 x = meet(s, e, k);
                // Leaving the slice, the section turns w up along the slice (its inside lies to
                // the left of it, the slice's outside to the right of the slice's edges).
                if (in_s) {
                    sum += cross(s, x) + rest(x, k);
                } else {
                    sum += cross(x, e) - rest(x, k);
                }
            } else {
                P2 x[2];
                int k[2];
                if (meet_twice(s, e, x, k))
                    sum += cross(x[0], x[1]) - rest(x[0], k[0]) + rest(x[1], k[1]);
            }
        }
        return sum;
    }

private:
    static double height(const SampledSurface& s, int v, int c)
    {
        const Xyz& p = s.vertex[v];
        return c == 0 ? p.x : c == 1 ? p.y : p.z;
    }

    // Where the edge from vertex u to w meets the level, worked out from the lower-numbered end,
    // so that the two triangles on the edge put it at the same place.
    P2 cut(const SampledSurface& s, int u, int w) const
    {
        if (u > w) std::swap(u, w);
        const Xyz &pu = s.vertex[u], &pw = s.vertex[w];
        const measure::Point a{pu.x, pu.y, pu.z}, b{pw.x, pw.y, pw.z};
        const int c = slicedcomp[sl_], ca = firstcomp(sl_), cb = secondcomp(sl_);
        const double f = (g_.level - comp(a, c)) / (comp(b, c) - comp(a, c));
        return {(comp(a, ca) + f * (comp(b, ca) - comp(a, ca))) - g_.ca,
            (comp(a, cb) + f * (comp(b, cb) - comp(a, cb))) - g_.cb};
    }

    P2 point(int k) const
    {
        if (k >= slicepoints) k -= slicepoints;
        return {g_.a[k] - g_.ca, g_.b[k] - g_.cb};
    }

    // The slice's edge from point k to k + 1 in the direction of x.
    int edge(P2 x) const
    {
        double t = pseudoangle(x.a, x.b);
        if (t < g_.ang[0]) t += 4;
        return static_cast<int>(std::upper_bound(g_.ang + 1, g_.ang + slicepoints, t) - g_.ang) - 1;
    }

    bool inside(P2 x) const
    {
        const int k = edge(x);
        return cross(point(k + 1) - point(k), x - point(k)) >= 0;
    }

    // Twice the area swept from the centre along the slice from x on edge k to its end.
    double rest(P2 x, int k) const { return cross(x, point(k + 1)) + suffix_[k + 1]; }

    // Where segment s-e meets edge k: t along the segment, u along the edge; false if parallel.
    bool along(P2 s, P2 e, int k, double& t, double& u) const
    {
        const P2 d = e - s, p = point(k), q = point(k + 1) - p;
        const double den = cross(d, q);
        if (den == 0) return false;
        t = cross(p - s, q) / den;
        u = cross(p - s, d) / den;
        return true;
    }

    // The slice's edges from the one towards s to the one towards e, the way the segment turns
    // around the centre; f(k) for each, until it returns true.
    template <class F> void sweep(P2 s, P2 e, F f) const
    {
        const int ks = edge(s), ke = edge(e);
        const int dir = cross(s, e) >= 0 ? 1 : slicepoints - 1;
        for (int k = ks, n = 0; n < slicepoints; k = (k + dir) % slicepoints, n++)
            if (f(k) || k == ke) return;
    }

    // The one place where a segment with one end inside crosses the slice: on the edge it misses
    // least, to the rounding of the numbers.
    P2 meet(P2 s, P2 e, int& where) const
    {
        double best = HUGE_VAL, best_t = 0;
        where = edge(s);
        sweep(s, e, [&](int k) {
            double t, u;
            if (!along(s, e, k, t, u)) return false;
            const double miss = std::max({0.0, -t, t - 1, -u, u - 1});
            if (miss < best) {
                best = miss;
                best_t = std::clamp(t, 0.0, 1.0);
                where = k;
            }
            return miss == 0;
        });
        return {s.a + best_t * (e.a - s.a), s.b + best_t * (e.b - s.b)};
    }

    // Where a segment with both ends outside enters and leaves the slice, if it does.
    bool meet_twice(P2 s, P2 e, P2 x[2], int k[2]) const
    {
        double t[4];
        int on[4], hits = 0;
        sweep(s, e, [&](int edge_k) {
            double tt, u;
            if (along(s, e, edge_k, tt, u) && tt >= 0 && tt <= 1 && u >= 0 && u <= 1) {
                // A corner of the slice is met on both its edges once.
                bool seen = false;
                for (int h = 0; h < hits; h++) seen = seen || std::abs(t[h] - tt) <= 1e-12;
                if (!seen && hits < 4) {
                    t[hits] = tt;
                    on[hits++] = edge_k;
                }
            }
            return false;
        });
        if (hits != 2) return false;
        const int first = t[0] <= t[1] ? 0 : 1;
        for (int h = 0; h < 2; h++) {
            const int i = h == 0 ? first : 1 - first;
            x[h] = {s.a + t[i] * (e.a - s.a), s.b + t[i] * (e.b - s.b)};
            k[h] = on[i];
        }
        return true;
    }

    // The section's winding number around slice point 0, counted along the ray from it in the
    // direction of the first component.
    int winding_at_start() const
    {
        const P2 p = point(0);
        int w = 0;
        for (const auto& seg : segments_) {
            const P2 s = seg[0], e = seg[1];
            if ((s.b > p.b) == (e.b > p.b)) continue;
            const double a = s.a + (p.b - s.b) * (e.a - s.a) / (e.b - s.b);
            if (a > p.a) w += e.b > s.b ? 1 : -1;
        }
        return w;
    }

    const Slice& g_;
    int sl_;
    double suffix_[slicepoints + 1];
    std::vector<std::array<P2, 2>> segments_;
};

} // namespace

double surface_intersection(const SampledSurface& s, int sl)
{
    const Crossing x = crossing(s, sl);
    static double a[nlevel];
    for (int i = 0; i < nlevel; i++) {
        Level level(slices[sl][i], sl);
        for (int k = x.at[i]; k < x.at[i + 1]; k++) level.add(s, s.triangle[x.items[k]]);
        a[i] = level.area2() / 2;
    }
    return integrateareas(sl, a);
}

} // namespace sliced
