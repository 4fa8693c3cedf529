#include <algorithm>
#include <cmath>
#include <limits>

#include "measure/ymesh.h"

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

V3 vertex(int v)
{
    const Point p = ymeshvertex(v);
    return {p.x, p.y, p.z};
}

// Band s of the mesh: -1 the fan to black, 0..299 the strip above level s, 300 the fan to the
// top vertex. Calls emit(u, v, w) with mesh vertex numbers.
template <class Emit> void forband(int s, Emit emit)
{
    auto v = [](int i, int k) { return 2 + i * ringpoints + k; };
    if (s < 0 || s == nlevel - 1) {
        const int i = s < 0 ? 0 : nlevel - 1;
        for (int k = 0; k < ringpoints; k++)
            emit(s < 0 ? 0 : 1, v(i, k), v(i, k + 1 < ringpoints ? k + 1 : 0));
        return;
    }
    const int lo = v(s, 0), hi = v(s + 1, 0) - ringpoints;
    forstrip(yring[s], yring[s + 1], [&](int a, int b, int c) {
        emit(a < ringpoints ? lo + a : hi + a, b < ringpoints ? lo + b : hi + b,
            c < ringpoints ? lo + c : hi + c);
    });
}

double bandbottom(int s) { return s < 0 ? 0 : yring[s].level; }
double bandtop(int s) { return s == nlevel - 1 ? top.y : yring[s + 1].level; }

// Longest edge of each band, for the bound below.
double longest[nlevel + 1];

void measureedges()
{
    for (int s = -1; s < nlevel; s++) {
        double e2 = 0;
        forband(s, [&](int a, int b, int c) {
            const V3 pa = vertex(a), pb = vertex(b), pc = vertex(c);
            e2 =
                std::max({e2, dot(pb - pa, pb - pa), dot(pc - pb, pc - pb), dot(pa - pc, pa - pc)});
        });
        longest[s + 1] = std::sqrt(e2);
    }
}

} // namespace

// Nearest point on the mesh. Bands are visited outward from p's level; a band whose levels lie
// farther from p in Y than the best distance so far cannot hold a nearer point. Within a band,
// a triangle is skipped when its nearest vertex, less the band's longest edge, is already
// farther: no point of a triangle lies farther from a vertex than its longest edge.
double distance_to_optimal(Point p)
{
    static bool measured = false;
    if (!measured) {
        measureedges();
        measured = true;
    }
    const V3 q = {p.x, p.y, p.z};
    double best2 = std::numeric_limits<double>::infinity();
    auto gap = [&](int s) { return std::max({0.0, bandbottom(s) - p.y, p.y - bandtop(s)}); };
    auto visit = [&](int s) {
        const double e = longest[s + 1];
        forband(s, [&](int a, int b, int c) {
            const V3 pa = vertex(a), pb = vertex(b), pc = vertex(c);
            const double near =
                std::sqrt(
                    std::min({dot(q - pa, q - pa), dot(q - pb, q - pb), dot(q - pc, q - pc)})) -
                e;
            if (near > 0 && near * near >= best2) return;
            best2 = std::min(best2, triangle2(q, pa, pb, pc));
        });
    };
    int s = -1;
    while (s < nlevel - 1 && bandtop(s) < p.y) s++;
    int down = s, up = s + 1;
    for (;;) {
        const double gd = down >= -1 ? gap(down) : INFINITY;
        const double gu = up <= nlevel - 1 ? gap(up) : INFINITY;
        const double g = std::min(gd, gu);
        if (!(g * g < best2)) break;
        if (gd <= gu)
            visit(down--);
        else
            visit(up++);
    }
    return std::sqrt(best2);
}

} // namespace measure
