#include <algorithm>
#include <cmath>
#include <limits>

#include "measure/sections/slices.h"
#include "measure/geometry/vec3.h"

namespace measure {

using namespace detail;

namespace {

// Squared distance from p to the triangle a, b, c: the closest point by the Voronoi regions of
// the triangle's vertices, edges and face.
double triangle2(Vec3 p, Vec3 a, Vec3 b, Vec3 c)
{
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const double d1 = dot(ab, ap), d2 = dot(ac, ap);
    Vec3 q;
    if (d1 <= 0 && d2 <= 0) {
        q = a;
    } else {
        const Vec3 bp = p - b;
        const double d3 = dot(ab, bp), d4 = dot(ac, bp);
        const Vec3 cp = p - c;
        const double d5 = dot(ab, cp), d6 = dot(ac, cp);
        const double vc = d1 * d4 - d3 * d2, vb = d5 * d2 - d1 * d6, va = d3 * d6 - d5 * d4;
        if (d3 >= 0 && d4 <= d3) {
            q = b;
        } else if (d6 >= 0 && d5 <= d6) {
            q = c;
        } else if (vc <= 0 && d1 >= 0 && d3 <= 0) {
            q = a + (d1 / (d1 - d3)) * ab;
        } else if (vb <= 0 && d2 >= 0 && d6 <= 0) {
            q = a + (d2 / (d2 - d6)) * ac;
        } else if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
            q = b + ((d4 - d3) / ((d4 - d3) + (d5 - d6))) * (c - b);
        } else {
            const double den = 1 / (va + vb + vc);
            q = a + (vb * den) * ab + (vc * den) * ac;
        }
    }
    const Vec3 d = p - q;
    return dot(d, d);
}

// Distances are taken in each slicing's own frame: its slice's two components, then the sliced
// one; a cyclic order of X, Y and Z, so lengths are those in XYZ.
Vec3 inframe(int sl, Point p)
{
    return {comp(p, firstcomp(sl)), comp(p, secondcomp(sl)), comp(p, slicedcomp[sl])};
}

// Point k of a slice in the frame.
Vec3 slicepoint(int, const Slice& g, int k) { return {g.a[k], g.b[k], g.level}; }

// Calls emit(a, b, c) with the corners of each triangle of band s of slicing sl's mesh: -1 the
// fan to black, 0..299 the strip above level s, 300 the fan to the top vertex.
template <class Emit> void forband(int sl, int s, Emit emit)
{
    if (s < 0 || s == nlevel - 1) {
        const Slice& g = slices[sl][s < 0 ? 0 : nlevel - 1];
        const Vec3 apex = s < 0 ? Vec3{0, 0, 0} : inframe(sl, topvertex());
        Vec3 prev = slicepoint(sl, g, slicepoints - 1);
        for (int k = 0; k < slicepoints; k++) {
            const Vec3 cur = slicepoint(sl, g, k);
            emit(apex, prev, cur);
            prev = cur;
        }
        return;
    }
    const Slice& lo = slices[sl][s];
    const Slice& hi = slices[sl][s + 1];
    auto at = [&](int v) {
        return v < slicepoints ? slicepoint(sl, lo, v) : slicepoint(sl, hi, v - slicepoints);
    };
    forstrip(lo, hi, [&](int a, int b, int c) { emit(at(a), at(b), at(c)); });
}

double bandbottom(int sl, int s) { return s < 0 ? 0 : slices[sl][s].level; }
double bandtop(int sl, int s)
{
    return s == nlevel - 1 ? comp(topvertex(), slicedcomp[sl]) : slices[sl][s + 1].level;
}

// Longest edge of band s, for the bound below; measured when first needed.
double longestedge(int sl, int s)
{
    static double longest[3][nlevel + 1];
    double& e = longest[sl][s + 1];
    if (e == 0) {
        double e2 = 0;
        forband(sl, s, [&](Vec3 pa, Vec3 pb, Vec3 pc) {
            e2 =
                std::max({e2, dot(pb - pa, pb - pa), dot(pc - pb, pc - pb), dot(pa - pc, pa - pc)});
        });
        e = std::sqrt(e2);
    }
    return e;
}

// Distance from p to slicing sl's mesh, the ends of the Z slicing left open. Bands are visited
// outward from p's level; a band whose levels lie farther from p than the best distance so far
// cannot hold a nearer point. No point of a triangle lies farther from one of its vertices than
// its longest edge, so a band is skipped when the nearest of its vertices, less its longest
// edge, is already farther, and within a band each triangle the same way. Looks no farther
// than within: returns that if nothing is nearer.
double meshdistance(int sl, Point p, double within)
{
    static int stamp[3][nlevel], queries[3];
    static double nearest[3][nlevel];
    const int query = ++queries[sl];
    const Vec3 q = inframe(sl, p);
    const double pc = q.z;
    auto d2 = [&](Vec3 v) { return dot(q - v, q - v); };
    // Distance from p to the nearest point of slice i.
    auto slicenearest = [&](int i) {
        if (stamp[sl][i] != query) {
            const Slice& g = slices[sl][i];
            double least = INFINITY;
            for (int k = 0; k < slicepoints; k++) least = std::min(least, d2(slicepoint(sl, g, k)));
            nearest[sl][i] = std::sqrt(least);
            stamp[sl][i] = query;
        }
        return nearest[sl][i];
    };
    const double dblack = std::sqrt(dot(q, q));
    const double dtop = std::sqrt(d2(inframe(sl, topvertex())));
    double best = within;
    auto visit = [&](int s) {
        double least;
        if (s < 0)
            least = std::min(dblack, slicenearest(0));
        else if (s == nlevel - 1)
            least = std::min(dtop, slicenearest(s));
        else
            least = std::min(slicenearest(s), slicenearest(s + 1));
        const double e = longestedge(sl, s);
        if (least - e >= best) return;
        const double reach2 = (best + e) * (best + e);
        forband(sl, s, [&](Vec3 a, Vec3 b, Vec3 c) {
            if (std::min({d2(a), d2(b), d2(c)}) >= reach2) return;
            best = std::min(best, std::sqrt(triangle2(q, a, b, c)));
        });
    };
    auto gap = [&](int s) { return std::max({0.0, bandbottom(sl, s) - pc, pc - bandtop(sl, s)}); };
    const int first = sl == 2 ? 0 : -1, last = sl == 2 ? nlevel - 2 : nlevel - 1;
    int s = first;
    while (s < last && bandtop(sl, s) < pc) s++;
    int down = s, up = s + 1;
    for (;;) {
        const double gd = down >= first ? gap(down) : INFINITY;
        const double gu = up <= last ? gap(up) : INFINITY;
        if (!(std::min(gd, gu) < best)) break;
        if (gd <= gu)
            visit(down--);
        else
            visit(up++);
    }
    return best;
}

} // namespace

// Each slicing's mesh lies inside the exact solid and falls short of it where the surface runs
// nearly along its planes (see inside.cpp). Outside, the exact distance is at most that to any
// of them: the least of the three. Inside, it is at least the depth below the surface of any
// closed one that holds p: the most of the Y and X slicings' (the Z slicing's is open at its
// flat ends).
double distance_to_optimal(Point p)
{
    if (!insideoptimal(p)) {
        // The other two can only be nearer than the first within a thin shell, near its
        // nearest point: told how near to look, they pass over the rest quickly.
        const double y = meshdistance(0, p, INFINITY);
        return std::min({y, meshdistance(1, p, y), meshdistance(2, p, y)});
    }
    double d = 0;
    for (int sl = 0; sl < 2; sl++)
        if (insidesliced(sl, p)) d = std::max(d, meshdistance(sl, p, INFINITY));
    return d;
}

} // namespace measure
