#include "measure/geometry/polytope.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "measure/geometry/parallel.h"
#include "measure/geometry/polygon.h"

namespace measure {

namespace {

// Angles closer than this are ordered by orient().
constexpr double tie = 1e-9;

// A stand-in for the angle of (x, y) with y >= 0, in [0, 2) for angles in [0, pi), rising
// with it.
double halfturn(double x, double y) { return x == 0 && y == 0 ? 0 : 1 - x / (std::fabs(x) + y); }

Vec3 minimum(Vec3 a, Vec3 b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vec3 maximum(Vec3 a, Vec3 b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

} // namespace

Zonotope::Zonotope(const std::vector<Vec3>& generators, Vec3 origin)
    : origin_(origin)
{
    // Parallel generators (within rounding) are one: their sum, or their difference with the
    // origin moved to the end of the one that points back.
    for (const Vec3& v : generators) {
        if (!(dot(v, v) > 0)) continue;
        bool merged = false;
        for (Vec3& w : g_) {
            const Vec3 c = cross(v, w);
            if (dot(c, c) > 1e-24 * dot(v, v) * dot(w, w)) continue;
            if (dot(v, w) > 0) {
                w = w + v;
            } else {
                origin_ = origin_ + v;
                w = w - v;
            }
            merged = true;
            break;
        }
        if (!merged) g_.push_back(v);
    }
    const int n = size();
    if (n > 32767) throw std::invalid_argument("more than 32767 generators");
    bool solid = false;
    for (int i = 0; i < n && !solid; i++)
        for (int j = i + 1; j < n && !solid; j++) {
            const Vec3 c = cross(g_[i], g_[j]);
            for (int k = j + 1; k < n && !solid; k++) solid = dot(c, g_[k]) != 0;
        }
    if (!solid) throw std::invalid_argument("the generators span no solid");
    for (const Vec3& v : g_) length_.push_back(norm(v));
    top_ = low_ = high_ = origin_;
    for (const Vec3& v : g_) {
        top_ = top_ + v;
        low_ = low_ + minimum(v, {0, 0, 0});
        high_ = high_ + maximum(v, {0, 0, 0});
    }
    axes_.resize(n);
    for (int i = 0; i < n; i++) {
        const Vec3 a = g_[i], ax = absolute(a);
        const Vec3 pick = ax.x <= ax.y && ax.x <= ax.z ? Vec3{1, 0, 0}
            : ax.y <= ax.z                             ? Vec3{0, 1, 0}
                                                       : Vec3{0, 0, 1};
        const Vec3 u = cross(a, pick);
        axes_[i] = {u, (1 / norm(a)) * cross(a, u)};
    }
    const int m = n - 1;
    order_.resize(static_cast<size_t>(n) * m);
    parallel_for(n, [&](int i) {
        struct Entry {
            double key;
            int k;
        };
        std::vector<Entry> e;
        e.reserve(m);
        std::vector<double> sign(n);
        for (int k = 0; k < n; k++)
            if (k != i) e.push_back({key(i, k, sign[k]), k});
        std::sort(e.begin(), e.end(), [](const Entry& p, const Entry& q) {
            return p.key < q.key || (p.key == q.key && p.k < q.k);
        });
        // Runs of nearly equal angles: ordered by the orientation of each triple, which all
        // three belts of a triple read alike.
        for (int a = 0; a < m;) {
            int b = a + 1;
            while (b < m && e[b].key - e[b - 1].key <= tie) b++;
            if (b - a > 1)
                std::sort(e.begin() + a, e.begin() + b, [&](const Entry& p, const Entry& q) {
                    return sign[p.k] * sign[q.k] * orient(i, p.k, q.k) > 0;
                });
            a = b;
        }
        for (int t = 0; t < m; t++)
            order_[static_cast<size_t>(i) * m + t] =
                static_cast<std::uint16_t>(e[t].k | (sign[e[t].k] < 0 ? 0x8000 : 0));
    });
}

double Zonotope::key(int i, int k, double& sign) const
{
    double x = dot(axes_[i].u, g_[k]), y = dot(axes_[i].v, g_[k]);
    sign = 1;
    if (y < 0 || (y == 0 && x < 0)) x = -x, y = -y, sign = -1;
    return halfturn(x, y);
}

int Zonotope::entry(int i, int j, double& sign) const
{
    const int m = size() - 1;
    const int r = order_[static_cast<size_t>(i) * m + j % m];
    sign = (r & 0x8000) != 0 ? -1 : 1;
    if (j % (2 * m) >= m) sign = -sign;
    return r & 0x7fff;
}

int Zonotope::position(int i, int k, double sign) const
{
    const int m = size() - 1;
    double own;
    const double kk = key(i, k, own);
    int lo = 0, hi = m; // the first entry whose angle is not below k's by far more than a tie
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        double s;
        const int q = order_[static_cast<size_t>(i) * m + mid] & 0x7fff;
        if (key(i, q, s) < kk - 1000 * tie)
            lo = mid + 1;
        else
            hi = mid;
    }
    while (lo < m && (order_[static_cast<size_t>(i) * m + lo] & 0x7fff) != k) lo++;
    return own == sign ? lo : lo + m;
}

double Zonotope::orient(int i, int k, int l) const
{
    // In ascending order, with the permutation's sign.
    int a = i, b = k, c = l;
    double parity = 1;
    if (a > b) std::swap(a, b), parity = -parity;
    if (b > c) std::swap(b, c), parity = -parity;
    if (a > b) std::swap(a, b), parity = -parity;
    const Vec3 ga = g_[a], gb = g_[b], gc = g_[c];
    const double d = dot(cross(ga, gb), gc);
    if (std::fabs(d) > 1e-12 * length_[a] * length_[b] * length_[c])
        return d > 0 ? parity : -parity;
    // In one plane (within rounding): as if each generator were moved along w by an
    // infinitesimal, the lower indices' far the larger.
    const Vec3 w = {0.3141592653589793, -0.7692307692307692, 0.5526315789473684};
    for (const double t : {dot(cross(w, gb), gc), dot(cross(ga, w), gc), dot(cross(ga, gb), w)})
        if (t != 0) return t > 0 ? parity : -parity;
    return parity;
}

void Zonotope::corners(const Facet& f, Vec3 (&p)[4]) const
{
    const Vec3 a = g_[f.i], b = g_[f.k];
    p[0] = f.base;
    p[1] = f.base + a;
    p[2] = f.base + a + b;
    p[3] = f.base + b;
    if (f.sign < 0) std::swap(p[1], p[3]);
}

void Zonotope::belt(int i, std::vector<Facet>& out) const
{
    const int m = size() - 1;
    const std::uint16_t* half = &order_[static_cast<size_t>(i) * m];
    // The whole turn's generators and signs, then sums of the forward ones over it and half
    // a turn more.
    thread_local std::vector<Vec3> prefix;
    prefix.resize(3 * m + 1);
    prefix[0] = {0, 0, 0};
    for (int j = 0; j < 3 * m; j++) {
        const int r = half[j < m ? j : j < 2 * m ? j - m : j - 2 * m];
        const bool back = ((r & 0x8000) != 0) != (j >= m && j < 2 * m);
        prefix[j + 1] = back ? prefix[j] : prefix[j] + g_[r & 0x7fff];
    }
    out.clear();
    for (int j = 0; j < 2 * m; j++) {
        const int r = half[j < m ? j : j - m];
        const int k = r & 0x7fff;
        if (k < i) continue;
        const bool back = ((r & 0x8000) != 0) != (j >= m);
        out.push_back({origin_ + (prefix[j + m] - prefix[j + 1]), i, k, back ? -1.0 : 1.0});
    }
}

void Zonotope::for_each_belt(const std::function<void(int, const std::vector<Facet>&)>& visit) const
{
    parallel_for(size(), [&](int i) {
        thread_local std::vector<Facet> f;
        belt(i, f);
        visit(i, f);
    });
}

// A corner within rounding of the plane could be seen on one side from one facet and on the
// other from the next, and the walk would lose its way: the plane is then moved by some 1e-12
// of the solid's size, the walk begun again, and its points put back onto the plane. Where
// generators are nearly parallel and in one plane (the spectrum beyond 650 nm, where z-bar
// is zero), the belts' orders of the thin facets between them can disagree by a rounding, and
// a walk across them can come back displaced or go round twice: it is seen not to close on
// its first point or not to turn once, and the section is then taken from every facet's cut
// edges instead.
std::vector<Vec3> Zonotope::section(Vec3 n, double d) const
{
    const double scale = norm(n) * norm(high_ - low_), guard = 1e-13 * scale;
    for (int attempt = 0; attempt < 4; attempt++) {
        const double shift =
            attempt == 0 ? 0 : (attempt % 2 == 1 ? 1 : -1) * ((attempt + 1) / 2) * 10 * guard;
        bool clear = true;
        std::vector<Vec3> out = walk(n, d + shift, guard, attempt, clear);
        if (!clear) continue;
        // Back onto the plane asked for.
        if (shift != 0)
            for (Vec3& p : out) p = p - ((dot(n, p) - d) / dot(n, n)) * n;
        return out;
    }
    return hull_section(n, d);
}

std::vector<Vec3> Zonotope::hull_section(Vec3 n, double d) const
{
    std::vector<std::vector<Vec3>> found(g_.size());
    parallel_for(size(), [&](int i) {
        thread_local std::vector<Facet> f;
        belt(i, f);
        for (const Facet& fa : f) {
            Vec3 p[4];
            corners(fa, p);
            for (int c = 0; c < 4; c++) {
                const Vec3 q = p[(c + 1) & 3];
                const double s = dot(n, p[c]) - d, t = dot(n, q) - d;
                if ((s <= 0) != (t <= 0)) found[i].push_back(p[c] + (s / (s - t)) * (q - p[c]));
            }
        }
    });
    std::vector<Vec3> points;
    for (const auto& v : found) points.insert(points.end(), v.begin(), v.end());
    return hull_in_plane(points, n);
}

// The walk. A facet is seen from one of its two belts, A: entry j, other generator C, sign s,
// base b, corners b + alpha g_A + beta g_C. Its g_A-edge at beta = [s < 0] is shared with
// entry j + 1 of belt A, the one at beta = [s > 0] with entry j - 1. Seen from belt C it is
// the entry of A with sign -s, and the same holds with the roles swapped. Each step carries
// the cut values of the shared edge's ends over, so that all facets see a corner alike.
std::vector<Vec3> Zonotope::walk(Vec3 n, double d, double guard, int attempt, bool& clear) const
{
    const int N = size(), m = N - 1;
    std::vector<double> ng(N);
    double lowest = dot(n, origin_) - d, highest = lowest;
    for (int k = 0; k < N; k++) {
        ng[k] = dot(n, g_[k]);
        (ng[k] < 0 ? lowest : highest) += ng[k];
    }
    if (!(lowest < 0 && highest > 0)) return {};

    // An edge the plane cuts: the support points in the directions e cos t + n sin t, t from
    // -pi/2 to pi/2, climb in n one generator at a time.
    // e across n in no special direction: one along an axis would meet the facets of a box
    // of the frame face on, where the support point is no edge.
    const Vec3 nn = (1 / norm(n)) * n;
    static const Vec3 skew[3] = {
        {0.6133, 0.3478, -0.7091}, {-0.2405, 0.8702, 0.4298}, {0.7451, -0.5236, 0.4131}};
    const Vec3 pick = skew[attempt % 3];
    Vec3 e0 = cross(nn, pick);
    if (norm(e0) < 0.1) e0 = cross(nn, skew[(attempt + 1) % 3]);
    const Vec3 e = (1 / norm(e0)) * e0;
    struct Switch {
        double tangent;
        int k;
    };
    std::vector<Switch> sw;
    Vec3 v = origin_;
    for (int k = 0; k < N; k++) {
        const double eg = dot(e, g_[k]), nng = dot(nn, g_[k]);
        if (ng[k] != 0) sw.push_back({-eg / nng, k});
        if (ng[k] < 0 || (ng[k] == 0 && eg > 0)) v = v + g_[k];
    }
    std::sort(sw.begin(), sw.end(), [](const Switch& a, const Switch& b) {
        return a.tangent < b.tangent || (a.tangent == b.tangent && a.k < b.k);
    });
    double h = lowest;
    int k0 = -1;
    double tangent = 0;
    Vec3 p = v; // the cut edge is [p, p + g_k0]
    double hp = 0;
    for (const Switch& s : sw) {
        const int k = s.k;
        const double next = h + std::fabs(ng[k]);
        const Vec3 w = ng[k] > 0 ? v + g_[k] : v - g_[k];
        if (h <= 0 && next > 0) {
            k0 = k;
            tangent = s.tangent;
            p = ng[k] > 0 ? v : w;
            hp = ng[k] > 0 ? h : next;
            break;
        }
        h = next;
        v = w;
    }
    if (k0 < 0) return {};
    if (std::fabs(hp) < guard || std::fabs(hp + ng[k0]) < guard) {
        clear = false;
        return {};
    }

    // The facet of belt k0 whose forward edge that is: the support direction lies between its
    // normal and the next one's, the normals being the entries turned a quarter turn.
    const Vec3 dir = e + tangent * nn;
    const Axes& ax = axes_[k0];
    double wx = dot(ax.v, dir), wy = -dot(ax.u, dir), ws = 1;
    if (wy < 0 || (wy == 0 && wx < 0)) wx = -wx, wy = -wy, ws = -1;
    const double kw = halfturn(wx, wy);
    int lo = 0, hi = m; // entries of the half turn before w
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        double s;
        const int q = order_[static_cast<size_t>(k0) * m + mid] & 0x7fff;
        if (key(k0, q, s) < kw)
            lo = mid + 1;
        else
            hi = mid;
    }
    int j = (ws > 0 ? lo : lo + m) - 1;
    if (j < 0) j += 2 * m;

    struct View {
        int a, j, c;
        double s;
        Vec3 b;
    };
    auto viewof = [&](int a, int jj) {
        View w{a, jj, 0, 0, {0, 0, 0}};
        w.c = entry(a, jj, w.s);
        return w;
    };
    View f = viewof(k0, j);
    f.b = p - (f.s < 0 ? 1.0 : 0.0) * g_[f.c];
    {
        // The base from its definition, the generators on the outer side of the facet's plane:
        // where the support direction is that of a facet after all, the search may have landed
        // one facet off.
        Vec3 base = origin_;
        for (int l = 0; l < N; l++)
            if (l != f.a && l != f.c && f.s * orient(f.a, f.c, l) > 0) base = base + g_[l];
        if (norm(base - f.b) > 1e-9 * norm(high_ - low_)) {
            clear = false;
            return {};
        }
    }
    auto identity = [](const View& w) {
        return w.a < w.c ? std::array<double, 3>{double(w.a), double(w.c), w.s}
                         : std::array<double, 3>{double(w.c), double(w.a), -w.s};
    };
    const auto start = identity(f);
    // Entry edge: a g_A-edge at beta, with the cut values at its two ends (along g_A).
    int beta = f.s < 0 ? 1 : 0;
    double h0 = hp, h1 = hp + ng[f.a];
    std::vector<Vec3> out;
    const size_t limit = static_cast<size_t>(N) * m + 4;
    for (size_t step = 0; step < limit; step++) {
        const double hb = dot(n, f.b) - d;
        // Corners 00, 10, 11, 01 (alpha, beta) around the facet.
        double hc[4] = {hb, hb + ng[f.a], hb + ng[f.a] + ng[f.c], hb + ng[f.c]};
        for (double v : hc)
            if (std::fabs(v) < guard) {
                clear = false;
                return {};
            }
        const int in0 = beta == 0 ? 0 : 3, in1 = beta == 0 ? 1 : 2; // the entry edge's ends
        hc[in0] = h0;
        hc[in1] = h1;
        const int entryedge = beta == 0 ? 0 : 2;
        int exitedge = -1;
        for (int q = 0; q < 4 && exitedge < 0; q++)
            if (q != entryedge && (hc[q] > 0) != (hc[(q + 1) & 3] > 0)) exitedge = q;
        if (exitedge < 0) return {};
        const Vec3 corner[4] = {f.b, f.b + g_[f.a], f.b + g_[f.a] + g_[f.c], f.b + g_[f.c]};
        const int q0 = exitedge, q1 = (exitedge + 1) & 3;
        out.push_back(corner[q0] + (hc[q0] / (hc[q0] - hc[q1])) * (corner[q1] - corner[q0]));
        // The exit edge as a belt edge: edges 0 and 2 are g_A-edges at beta 0 and 1 (corners
        // in g_A order: 0 -> 1, 3 -> 2); edges 1 and 3 are g_C-edges at alpha 1 and 0 (in g_C
        // order: 1 -> 2, 0 -> 3).
        double e0h, e1h;
        int at;
        if (exitedge == 0 || exitedge == 2) {
            at = exitedge == 0 ? 0 : 1;
            e0h = exitedge == 0 ? hc[0] : hc[3];
            e1h = exitedge == 0 ? hc[1] : hc[2];
        } else {
            at = exitedge == 1 ? 1 : 0;
            e0h = exitedge == 1 ? hc[1] : hc[0];
            e1h = exitedge == 1 ? hc[2] : hc[3];
            // Seen from belt C: the same facet, the entry of A with sign -s; the edge is now a
            // g_A-edge at beta = alpha.
            View g{f.c, position(f.c, f.a, -f.s), f.a, -f.s, f.b};
            f = g;
        }
        const bool forward = at == (f.s < 0 ? 1 : 0);
        const int jn = forward ? (f.j + 1) % (2 * m) : (f.j + 2 * m - 1) % (2 * m);
        View g = viewof(f.a, jn);
        if (forward)
            g.b = f.b - (g.s > 0 ? 1.0 : 0.0) * g_[g.c] + (f.s < 0 ? 1.0 : 0.0) * g_[f.c];
        else
            g.b = f.b + (f.s > 0 ? 1.0 : 0.0) * g_[f.c] - (g.s < 0 ? 1.0 : 0.0) * g_[g.c];
        f = g;
        beta = forward ? (f.s > 0 ? 1 : 0) : (f.s < 0 ? 1 : 0);
        h0 = e0h;
        h1 = e1h;
        if (identity(f) == start) break;
    }
    // The last point is where the walk came back across its first edge, and it went round once:
    // its edges turn through a whole turn, not two.
    const Vec3 first = p + (-hp / ng[k0]) * g_[k0];
    if (out.size() < 3 || norm(out.back() - first) > 1e-9 * norm(high_ - low_)) {
        clear = false;
        return {};
    }
    double turning = 0;
    for (size_t k = 0; k < out.size(); k++) {
        const Vec3 a = out[(k + 1) % out.size()] - out[k],
                   b = out[(k + 2) % out.size()] - out[(k + 1) % out.size()];
        turning += std::atan2(dot(cross(a, b), n) / norm(n), dot(a, b));
    }
    if (std::fabs(std::fabs(turning) - 2 * M_PI) > 0.5) {
        clear = false;
        return {};
    }
    if (dot(measure::area_vector(out.data(), static_cast<int>(out.size())), n) < 0)
        std::reverse(out.begin(), out.end());
    return out;
}

} // namespace measure
