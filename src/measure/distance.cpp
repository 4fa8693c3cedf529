#include <algorithm>
#include <cmath>
#include <limits>

#include "measure/rings.h"

namespace measure {

using namespace detail;

namespace {

struct V3 {
    double x, y, z;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator*(double s, V3 a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Squared distance from p to the triangle a, b, c: the closest point by the Voronoi regions of
// the triangle's vertices, edges and face.
double triangle2(V3 p, V3 a, V3 b, V3 c)
{
    const V3 ab = b - a, ac = c - a, ap = p - a;
    const double d1 = dot(ab, ap), d2 = dot(ac, ap);
    V3 q;
    if (d1 <= 0 && d2 <= 0) {
        q = a;
    } else {
        const V3 bp = p - b;
        const double d3 = dot(ab, bp), d4 = dot(ac, bp);
        const V3 cp = p - c;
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
    const V3 d = p - q;
    return dot(d, d);
}

// Vertex v of slicing sl's mesh: 0 black, 1 the top vertex, 2 + i * ringpoints + k point k of
// level i.
V3 vertex(int sl, int v)
{
    if (v == 0) return {0, 0, 0};
    if (v == 1) return {top.x, top.y, top.z};
    const int i = (v - 2) / ringpoints, k = (v - 2) - i * ringpoints;
    const Ring& g = rings[sl][i];
    double o[3];
    o[slicedcomp[sl]] = g.level;
    o[firstcomp(sl)] = g.a[k];
    o[secondcomp(sl)] = g.b[k];
    return {o[0], o[1], o[2]};
}

// Band s of slicing sl's mesh: -1 the fan to black, 0..299 the strip above level s, 300 the fan
// to the top vertex. Calls emit(u, v, w) with mesh vertex numbers.
template <class Emit> void forband(int sl, int s, Emit emit)
{
    auto v = [](int i, int k) { return 2 + i * ringpoints + k; };
    if (s < 0 || s == nlevel - 1) {
        const int i = s < 0 ? 0 : nlevel - 1;
        for (int k = 0; k < ringpoints; k++)
            emit(s < 0 ? 0 : 1, v(i, k), v(i, k + 1 < ringpoints ? k + 1 : 0));
        return;
    }
    const int lo = v(s, 0), hi = v(s + 1, 0) - ringpoints;
    forstrip(rings[sl][s], rings[sl][s + 1], [&](int a, int b, int c) {
        emit(a < ringpoints ? lo + a : hi + a, b < ringpoints ? lo + b : hi + b,
            c < ringpoints ? lo + c : hi + c);
    });
}

double bandbottom(int sl, int s) { return s < 0 ? 0 : rings[sl][s].level; }
double bandtop(int sl, int s)
{
    return s == nlevel - 1 ? comp(top, slicedcomp[sl]) : rings[sl][s + 1].level;
}

// Longest edge of band s, for the bound below; measured when first needed.
double longestedge(int sl, int s)
{
    static double longest[3][nlevel + 1];
    double& e = longest[sl][s + 1];
    if (e == 0) {
        double e2 = 0;
        forband(sl, s, [&](int a, int b, int c) {
            const V3 pa = vertex(sl, a), pb = vertex(sl, b), pc = vertex(sl, c);
            e2 =
                std::max({e2, dot(pb - pa, pb - pa), dot(pc - pb, pc - pb), dot(pa - pc, pa - pc)});
        });
        e = std::sqrt(e2);
    }
    return e;
}

// Distances from the query point to the points of each ring, filled when first needed.
struct RingDistances {
    int query[nlevel];
    double least[nlevel];
    double d2[nlevel][ringpoints]; // squared
};

// Distance from p to slicing sl's mesh, the ends of the Z slicing left open. Bands are visited
// outward from p's level; a band whose levels lie farther from p than the best distance so far
// cannot hold a nearer point. No point of a triangle lies farther from one of its vertices than
// its longest edge, so a band is skipped when the nearest of its vertices, less its longest
// edge, is already farther, and within a band each triangle the same way.
double meshdistance(int sl, Point p)
{
    static RingDistances rdall[3];
    static int queries[3];
    RingDistances& rd = rdall[sl];
    const int query = ++queries[sl];
    const V3 q = {p.x, p.y, p.z};
    const int c = slicedcomp[sl], ca = firstcomp(sl), cb = secondcomp(sl);
    const double pc = comp(p, c), pa = comp(p, ca), pb = comp(p, cb);
    auto ring = [&](int i) {
        if (rd.query[i] != query) {
            const Ring& g = rings[sl][i];
            const double dc = g.level - pc, dc2 = dc * dc;
            double least = INFINITY;
            for (int k = 0; k < ringpoints; k++) {
                const double da = g.a[k] - pa, db = g.b[k] - pb;
                const double d2 = da * da + dc2 + db * db;
                rd.d2[i][k] = d2;
                least = std::min(least, d2);
            }
            rd.least[i] = std::sqrt(least);
            rd.query[i] = query;
        }
    };
    const V3 t = {top.x, top.y, top.z};
    const double dblack = std::sqrt(dot(q, q)), dtop = std::sqrt(dot(q - t, q - t));
    // Squared distance from p to mesh vertex v, from the rings' tables.
    auto dist2 = [&](int v) {
        if (v < 2) return v == 0 ? dblack * dblack : dtop * dtop;
        const int i = (v - 2) / ringpoints;
        return rd.d2[i][(v - 2) - i * ringpoints];
    };
    double best = INFINITY;
    auto visit = [&](int s) {
        const double e = longestedge(sl, s);
        double least;
        if (s < 0) {
            ring(0);
            least = std::min(dblack, rd.least[0]);
        } else if (s == nlevel - 1) {
            ring(s);
            least = std::min(dtop, rd.least[s]);
        } else {
            ring(s);
            ring(s + 1);
            least = std::min(rd.least[s], rd.least[s + 1]);
        }
        if (least - e >= best) return;
        const double reach2 = (best + e) * (best + e);
        forband(sl, s, [&](int a, int b, int c) {
            if (std::min({dist2(a), dist2(b), dist2(c)}) >= reach2) return;
            best = std::min(
                best, std::sqrt(triangle2(q, vertex(sl, a), vertex(sl, b), vertex(sl, c))));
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
    if (!inside(5, p))
        return std::min({meshdistance(0, p), meshdistance(1, p), meshdistance(2, p)});
    double d = 0;
    for (int sl = 0; sl < 2; sl++)
        if (insidesliced(sl, p)) d = std::max(d, meshdistance(sl, p));
    return d;
}

} // namespace measure
