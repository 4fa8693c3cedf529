#include "zonotope.h"

#include <cmath>
#include <utility>

#include "color/refwhite.h"
#include "color/spectra.h"

namespace zonotope {

namespace {

constexpr int n = 801;
double g[n][3];
double step[n][3]; // step m: from sample m to sample m + 1 around the circle

struct V {
    double x, y, z;
};
V cross(const double* a, const double* b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(V u, const double* a) { return u.x * a[0] + u.y * a[1] + u.z * a[2]; }
double dot(V u, V v) { return u.x * v.x + u.y * v.y + u.z * v.z; }
double dot(V u, measure::Point p) { return u.x * p.x + u.y * p.y + u.z * p.z; }

// Support function: the largest u . q over the zonotope.
double support(V u)
{
    double s = 0;
    for (int m = 0; m < n; m++) {
        const double v = dot(u, g[m]);
        if (v > 0) s += v;
    }
    return s;
}

// Searches the facet normals g_i x g_j for the best value of score (larger is better): every
// step-th pair, then ever smaller windows around the best pair until it stays.
template <class Score> void bestpair(Score score, int& bi, int& bj)
{
    double best = -INFINITY;
    auto tryp = [&](int i, int j) {
        if (i < 0 || j < 0 || i >= n || j >= n || i == j) return;
        const V u = cross(g[i], g[j]);
        for (double s : {1.0, -1.0}) {
            const double v = score(V{s * u.x, s * u.y, s * u.z});
            if (v > best) {
                best = v;
                bi = s > 0 ? i : j;
                bj = s > 0 ? j : i;
            }
        }
    };
    const int step = 8;
    for (int i = 0; i < n; i += step)
        for (int j = i + step; j < n; j += step) tryp(i, j);
    for (int w : {step, 3, 1}) {
        for (int again = 0; again < 20; again++) {
            const int i0 = bi, j0 = bj;
            for (int i = i0 - w; i <= i0 + w; i++)
                for (int j = j0 - w; j <= j0 + w; j++) tryp(i, j);
            if (bi == i0 && bj == j0) break;
        }
    }
}

} // namespace

void load()
{
    for (int m = 0; m < n; m++) {
        const double s = h * 0.01 * dd65[m] / yy0;
        g[m][0] = s * xxbar[m];
        g[m][1] = s * yybar[m];
        g[m][2] = s * zzbar[m];
    }
    for (int m = 0; m < n; m++)
        for (int c = 0; c < 3; c++) step[m][c] = (g[m][c] + g[(m + 1) % n][c]) / 2;
}

double volume(bool steps)
{
    const double(*const q)[3] = steps ? step : g;
    double v = 0;
    for (int i = 0; i < n; i++) {
        for (int j = i + 1; j < n; j++) {
            const V u = cross(q[i], q[j]);
            for (int k = j + 1; k < n; k++) v += std::fabs(dot(u, q[k]));
        }
    }
    return v;
}

measure::Point centre()
{
    double c[3] = {0, 0, 0};
    for (int m = 0; m < n; m++)
        for (int k = 0; k < 3; k++) c[k] += g[m][k];
    return {c[0] / 2, c[1] / 2, c[2] / 2};
}

// The exit is the least (h(u) - u.c) / (u.d) over u with u.d > 0, attained at the normal of
// the facet it lies on. It is proven when it lies on the facet spanned by g_i and g_j at the
// best normal: base + a g_i + b g_j = c + t d with a and b in [0, 1].
Exit exit(measure::Point d)
{
    const measure::Point c = centre();
    auto t = [&](V u) {
        const double ud = dot(u, d);
        return ud > 0 ? (support(u) - dot(u, c)) / ud : INFINITY;
    };
    int i = 0, j = 1;
    bestpair([&](V u) { return -t(u); }, i, j);
    const V u = cross(g[i], g[j]);
    const double tu = t(u);
    double base[3] = {0, 0, 0};
    for (int m = 0; m < n; m++) {
        if (m == i || m == j || !(dot(u, g[m]) > 0)) continue;
        for (int k = 0; k < 3; k++) base[k] += g[m][k];
    }
    // a g_i + b g_j = c + t d - base; solved in the facet's plane by Cramer's rule.
    const double r[3] = {
        c.x + tu * d.x - base[0], c.y + tu * d.y - base[1], c.z + tu * d.z - base[2]};
    const V gij = cross(g[i], g[j]);
    const double nn = gij.x * gij.x + gij.y * gij.y + gij.z * gij.z;
    const double a = dot(cross(r, g[j]), gij) / nn;
    const double b = dot(cross(g[i], r), gij) / nn;
    const double tol = 1e-9;
    return {tu, a >= -tol && a <= 1 + tol && b >= -tol && b <= 1 + tol};
}

measure::Point band(int start, int len)
{
    double s[3] = {0, 0, 0};
    for (int k = 0; k < len; k++)
        for (int c = 0; c < 3; c++) s[c] += step[(start + k) % n][c];
    return {s[0], s[1], s[2]};
}

bool onsurface(int start, int len)
{
    // The band runs from sample start to sample start + len; the interpolated spectrum is
    // linear between samples, so the plane through black and the two end samples' generators
    // is positive on the whole band and negative off it when it is so at every other sample.
    const int a = start % n, b = (start + len) % n;
    const V u = cross(g[a], g[b]);
    for (double sgn : {1.0, -1.0}) {
        bool ok = true;
        for (int k = 1; k < n && ok; k++) {
            const int m = (start + k) % n;
            if (m == b) continue;
            const double v = sgn * dot(u, g[m]);
            ok = k < len ? v > 0 : v < 0;
        }
        if (ok) return true;
    }
    return false;
}

double distancebelow(measure::Point p, measure::Point hint)
{
    auto sep = [&](V u) {
        const double len = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
        return (dot(u, p) - support(u)) / len;
    };
    int i = 0, j = 1;
    bestpair(sep, i, j);
    V u = cross(g[i], g[j]);
    double best = sep(u);
    const V uh = {hint.x, hint.y, hint.z};
    if (sep(uh) > best) {
        u = uh;
        best = sep(uh);
    }
    // The nearest point may lie on an edge or at a vertex, where the best direction lies
    // between facet normals: a pattern search from the best normal. The separation is concave
    // in the direction, so the search climbs to its maximum.
    const double len = std::sqrt(dot(u, u));
    u = {u.x / len, u.y / len, u.z / len};
    const V e1 = std::fabs(u.x) < 0.9 ? V{0, -u.z, u.y} : V{-u.y, u.x, 0};
    const double l1 = std::sqrt(dot(e1, e1));
    const V a = {e1.x / l1, e1.y / l1, e1.z / l1};
    const V b = {u.y * a.z - u.z * a.y, u.z * a.x - u.x * a.z, u.x * a.y - u.y * a.x};
    double sa = 0, sb = 0;
    for (double step = 0.05; step > 1e-9; step /= 2) {
        for (bool moved = true; moved;) {
            moved = false;
            for (const auto& [da, db] :
                {std::pair{step, 0.0}, {-step, 0.0}, {0.0, step}, {0.0, -step}}) {
                const V w = {u.x + (sa + da) * a.x + (sb + db) * b.x,
                    u.y + (sa + da) * a.y + (sb + db) * b.y,
                    u.z + (sa + da) * a.z + (sb + db) * b.z};
                const double v = sep(w);
                if (v > best) {
                    best = v;
                    sa += da;
                    sb += db;
                    moved = true;
                }
            }
        }
    }
    return best;
}

double depthabove(measure::Point p)
{
    auto slack = [&](V u) {
        const double len = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
        return (support(u) - dot(u, p)) / len;
    };
    int i = 0, j = 1;
    bestpair([&](V u) { return -slack(u); }, i, j);
    return slack(cross(g[i], g[j]));
}

} // namespace zonotope
