#include "measure/lab/labsection.h"

#include <algorithm>
#include <cmath>

#include "color/lab.h"
#include "measure/lab/labsolid.h"

namespace measure::detail {

namespace {

constexpr double twopi = 2 * M_PI;
// f^-1(w) = w^3 above lab_fkink, else 3 (6/29)^2 (w - 4/29).
constexpr double straight_slope = 108.0 / 841.0;
constexpr double straight_zero = 4.0 / 29.0;

double cubic(const double (&p)[4], double c) { return ((p[3] * c + p[2]) * c + p[1]) * c + p[0]; }

// Roots of the polynomial p (degree three at most) in [a, b]: monotone pieces between its
// turning points, each by Newton's method kept inside the bracket (halving when a step would
// leave it), to rounding.
void roots(const double (&p)[4], double a, double b, std::vector<double>& out)
{
    double cut[4];
    int n = 0;
    cut[n++] = a;
    double t[2];
    int nt = 0;
    const double A = 3 * p[3], B = 2 * p[2], C = p[1];
    if (A != 0) {
        const double disc = B * B - 4 * A * C;
        if (disc > 0) {
            const double r = std::sqrt(disc), qq = -0.5 * (B + (B >= 0 ? r : -r));
            t[nt++] = qq / A;
            if (qq != 0) t[nt++] = C / qq;
        }
    } else if (B != 0) {
        t[nt++] = -C / B;
    }
    if (nt == 2 && t[1] < t[0]) std::swap(t[0], t[1]);
    for (int k = 0; k < nt; k++)
        if (t[k] > a && t[k] < b) cut[n++] = t[k];
    cut[n++] = b;
    for (int k = 0; k + 1 < n; k++) {
        double lo = cut[k], hi = cut[k + 1];
        const double flo = cubic(p, lo), fhi = cubic(p, hi);
        if (flo == 0) {
            out.push_back(lo);
            continue;
        }
        if ((flo < 0) == (fhi < 0)) continue;
        const bool rising = flo < 0;
        double c = 0.5 * (lo + hi);
        for (int it = 0; it < 100; it++) {
            const double f = cubic(p, c);
            if (f == 0) break;
            if ((f < 0) == rising)
                lo = c;
            else
                hi = c;
            const double d = (A * c + B) * c + C;
            double next = d != 0 ? c - f / d : 0.5 * (lo + hi);
            if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
            if (next == c || hi - lo <= 4e-16 * std::fabs(c)) {
                c = next;
                break;
            }
            c = next;
        }
        out.push_back(c);
    }
}

// f^-1 along w = w0 + slope c on the branch of the piece: polynomial coefficients in c.
void inverse_along(double w0, double slope, bool root, double (&p)[4])
{
    if (root) {
        p[0] = w0 * w0 * w0;
        p[1] = 3 * w0 * w0 * slope;
        p[2] = 3 * w0 * slope * slope;
        p[3] = slope * slope * slope;
    } else {
        p[0] = straight_slope * (w0 - straight_zero);
        p[1] = straight_slope * slope;
        p[2] = p[3] = 0;
    }
}

// Where the ray at hue (cos, sin) crosses segment e: u = q + al c, v = q - be c.
void crossings(const LabSection& s, int e, double al, double be, std::vector<ChromaEvent>& out)
{
    double lo = 0, hi = INFINITY;
    // The chroma range over which (u, v) stays in the segment's box: the segment is the line
    // within it. A little wider: a root at a shared end is found from both segments, and the
    // alternation of entries and exits drops the second.
    auto limit = [&](double w0, double w1, double slope) {
        const double wl = std::min(w0, w1), wh = std::max(w0, w1),
                     pad = 1e-12 * (std::fabs(wh) + std::fabs(wl));
        if (slope == 0) {
            if (s.q < wl - pad || s.q > wh + pad) hi = -1;
            return;
        }
        double c0 = (wl - pad - s.q) / slope, c1 = (wh + pad - s.q) / slope;
        if (c0 > c1) std::swap(c0, c1);
        lo = std::max(lo, c0);
        hi = std::min(hi, c1);
    };
    limit(s.u0[e], s.u1[e], al);
    limit(s.v0[e], s.v1[e], -be);
    if (!(lo <= hi)) return;
    double cut[4] = {lo, 0, 0, 0};
    int nc = 1;
    if (al != 0) {
        const double c = (lab_fkink - s.q) / al;
        if (c > lo && c < hi) cut[nc++] = c;
    }
    if (be != 0) {
        const double c = (s.q - lab_fkink) / be;
        if (c > lo && c < hi) cut[nc++] = c;
    }
    if (nc == 3 && cut[2] < cut[1]) std::swap(cut[1], cut[2]);
    cut[nc++] = hi;
    thread_local std::vector<double> r;
    for (int piece = 0; piece + 1 < nc; piece++) {
        const double a = cut[piece], b = cut[piece + 1], mid = 0.5 * (a + b);
        double pu[4], pv[4], p[4];
        inverse_along(s.q, al, s.q + al * mid > lab_fkink, pu);
        inverse_along(s.q, -be, s.q - be * mid > lab_fkink, pv);
        for (int i = 0; i < 4; i++) p[i] = s.nx[e] * pu[i] + s.nz[e] * pv[i];
        p[0] -= s.d[e];
        r.clear();
        roots(p, a, b, r);
        for (double c : r) {
            const double slope = (3 * p[3] * c + 2 * p[2]) * c + p[1];
            if (slope != 0) out.push_back({c, slope > 0 ? 1 : -1});
        }
    }
}

// The point where the plane y = level cuts the edge from a to b, worked out the same way from
// both triangles that share the edge.
Vec3 cut_edge(const std::vector<Vec3>& v, int a, int b, double level)
{
    if (a > b) std::swap(a, b);
    const Vec3 p = v[a], q = v[b];
    const double t = (level - p.y) / (q.y - p.y);
    return {p.x + t * (q.x - p.x), level, p.z + t * (q.z - p.z)};
}

} // namespace

void LabSection::add_segment(double xa, double za, double xb, double zb, double nxs, double nzs)
{
    x0.push_back(xa);
    z0.push_back(za);
    x1.push_back(xb);
    z1.push_back(zb);
    u0.push_back(lab_f(xa));
    v0.push_back(lab_f(za));
    u1.push_back(lab_f(xb));
    v1.push_back(lab_f(zb));
    nx.push_back(nxs);
    nz.push_back(nzs);
    d.push_back(nxs * xa + nzs * za);
}

LabSection::LabSection(const LabSolid& solid, double l, int hue_samples)
    : hues(hue_samples)
{
    q = (l + 16) / 116;
    y = lab_finv(q);
    const std::vector<Vec3> p = solid.shape().section({0, 1, 0}, y);
    const int n = static_cast<int>(p.size());
    if (n < 3) return;
    double area = 0;
    for (int j = 0; j < n; j++) {
        const int k = (j + 1) % n;
        area += p[j].x * p[k].z - p[k].x * p[j].z;
    }
    const double turn = area > 0 ? 1 : -1;
    grey_inside = true;
    for (int j = 0; j < n; j++) {
        const int k = (j + 1) % n;
        // Outward: the edge turned a quarter clockwise when the polygon runs
        // counter-clockwise in (x, z).
        const double ex = p[k].x - p[j].x, ez = p[k].z - p[j].z;
        add_segment(p[j].x, p[j].z, p[k].x, p[k].z, turn * ez, -turn * ex);
        grey_inside &= nx[j] * y + nz[j] * y - d[j] <= 0;
    }
    file_hues();
}

LabSection::LabSection(const LabSurface& surface, double l, int hue_samples)
    : hues(hue_samples)
{
    q = (l + 16) / 116;
    y = lab_finv(q);
    const std::vector<Vec3>& v = surface.vertex();
    // The grey point's winding number, counted along the line z = y towards +x: each segment
    // that the line crosses, its ends taken as above the line when at or above it.
    int winding = 0;
    for (const int* k = surface.near_begin(y); k != surface.near_end(y); k++) {
        const std::array<int, 3>& t = surface.triangle()[static_cast<std::size_t>(*k)];
        bool above[3];
        for (int i = 0; i < 3; i++) above[i] = v[t[i]].y >= y;
        if (above[0] == above[1] && above[1] == above[2]) continue;
        const Vec3 normal = cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]);
        if (normal.x == 0 && normal.z == 0) continue;
        const int lone = above[0] == above[1] ? 2 : above[0] == above[2] ? 1 : 0;
        const int a = t[lone], b = t[(lone + 1) % 3], c = t[(lone + 2) % 3];
        const Vec3 p = cut_edge(v, a, b, y), r = cut_edge(v, a, c, y);
        add_segment(p.x, p.z, r.x, r.z, normal.x, normal.z);
        if ((p.z >= y) != (r.z >= y)) {
            const double x = p.x + (y - p.z) / (r.z - p.z) * (r.x - p.x);
            if (x > y) winding += normal.x > 0 ? 1 : -1;
        }
    }
    grey_inside = winding > 0;
    file_hues();
}

void LabSection::file_hues()
{
    // Hues each segment can meet. In (a*, b*) a segment is a curve within its chord fattened by
    // the interpolation error of f, |f''| (x1 - x0)^2 / 8 in each coordinate.
    auto bend = [](double t0, double t1) {
        const double hi = std::max(t0, t1);
        if (hi <= lab_kink) return 0.0;
        const double lo = std::max(std::min(t0, t1), lab_kink), root = std::cbrt(lo);
        return 2.0 / 9 / (lo * root * root) * (t1 - t0) * (t1 - t0) / 8;
    };
    const double step = hue_step_deg(hues);
    const int n = static_cast<int>(x0.size());
    // The angle of each end; a polygon's edges share theirs.
    std::vector<double> angle0(static_cast<std::size_t>(n)), angle1(angle0);
    const bool chained = n > 0 && x0[0] == x1[n - 1] && z0[0] == z1[n - 1];
    for (int j = 0; j < n; j++) {
        angle0[j] = std::atan2(200 * (q - v0[j]), 500 * (u0[j] - q));
        if (!chained) angle1[j] = std::atan2(200 * (q - v1[j]), 500 * (u1[j] - q));
    }
    if (chained)
        for (int j = 0; j < n; j++) angle1[j] = angle0[(j + 1) % n];
    std::vector<int> count(static_cast<std::size_t>(hues + 1), 0);
    candidates.clear();
    for (int j = 0; j < n; j++) {
        const double a0 = 500 * (u0[j] - q), b0 = 200 * (q - v0[j]);
        const double a1 = 500 * (u1[j] - q), b1 = 200 * (q - v1[j]);
        const double reach = std::hypot(500 * bend(x0[j], x1[j]), 200 * bend(z0[j], z1[j]));
        const double la = a1 - a0, lb = b1 - b0, ll = la * la + lb * lb;
        const double t = ll > 0 ? std::clamp(-(a0 * la + b0 * lb) / ll, 0.0, 1.0) : 0;
        const double dist = std::hypot(a0 + t * la, b0 + t * lb);
        double lo = 0, hi = 360;
        if (dist > reach * 1.000001 + 1e-300) {
            const double t0 = angle0[j];
            double turn = angle1[j] - t0;
            if (turn > M_PI) turn -= twopi;
            if (turn < -M_PI) turn += twopi;
            const double t1 = t0 + turn;
            const double margin = (reach > 0 ? std::asin(std::min(1.0, reach / dist)) : 0) + 1e-12;
            lo = (std::min(t0, t1) - margin) * 180 / M_PI;
            hi = (std::max(t0, t1) + margin) * 180 / M_PI;
        }
        lo /= step;
        hi /= step;
        for (int h = static_cast<int>(std::ceil(lo - 0.5));
             h <= static_cast<int>(std::floor(hi - 0.5)) && h < lo + hues; h++) {
            const int k = ((h % hues) + hues) % hues;
            candidates.push_back({k, j});
            count[k + 1]++;
        }
    }
    // By hue, each hue's segments in order: a counting sort.
    for (int h = 0; h < hues; h++) count[h + 1] += count[h];
    std::vector<std::pair<int, int>> sorted(candidates.size());
    for (const auto& c : candidates) sorted[static_cast<std::size_t>(count[c.first]++)] = c;
    candidates.swap(sorted);
}

void LabSection::try_every_segment()
{
    candidates.clear();
    for (int e = 0; e < static_cast<int>(x0.size()); e++) candidates.push_back({0, e});
}

std::vector<std::size_t> LabSection::hue_starts() const
{
    std::vector<std::size_t> start(static_cast<std::size_t>(hues + 1));
    std::size_t k = 0;
    for (int h = 0; h < hues; h++) {
        start[h] = k;
        while (k < candidates.size() && candidates[k].first == h) k++;
    }
    start[hues] = k;
    return start;
}

void LabSection::events(
    double al, double be, std::size_t first, std::size_t last, std::vector<ChromaEvent>& ev) const
{
    ev.clear();
    for (std::size_t k = first; k < last; k++) crossings(*this, candidates[k].second, al, be, ev);
    std::sort(
        ev.begin(), ev.end(), [](const ChromaEvent& a, const ChromaEvent& b) { return a.c < b.c; });
}

double LabSection::moment(
    double hue, std::size_t first, std::size_t last, std::vector<ChromaEvent>& ev) const
{
    events(std::cos(hue) / 500, std::sin(hue) / 200, first, last, ev);
    bool inside = grey_inside;
    double sum = 0;
    for (const ChromaEvent& e : ev) {
        if (inside && e.sign > 0) {
            sum += e.c * e.c;
            inside = false;
        } else if (!inside && e.sign < 0) {
            sum -= e.c * e.c;
            inside = true;
        }
    }
    return sum;
}

void LabSection::intervals(double al, double be, std::size_t first, std::size_t last,
    std::vector<ChromaEvent>& ev, std::vector<ChromaInterval>& out) const
{
    out.clear();
    if (empty()) return;
    events(al, be, first, last, ev);
    bool inside = grey_inside;
    double from = 0;
    for (const ChromaEvent& e : ev) {
        if (inside && e.sign > 0) {
            out.push_back({from, e.c});
            inside = false;
        } else if (!inside && e.sign < 0) {
            from = e.c;
            inside = true;
        }
    }
}

namespace {

// f and its first two derivatives at t, on the branch given (at the kink either holds).
struct Branch {
    double f, d1, d2;
};
Branch branch(double t, double ft, bool root)
{
    if (!root) return {ft, lab_slope, 0};
    const double d1 = ft / (3 * t);
    return {ft, d1, -2.0 / 3 * d1 / t};
}

} // namespace

// There da db = 500 f'(x) dx * 200 f'(z) dz, and by Green's theorem the integral of
// f'(x) f'(z) over the region in (x, z) is that of f(x) f'(z) dz around its boundary, each
// segment run with its outward normal on the right. A segment is cut where it crosses a kink
// plane, and into pieces along which no coordinate on the cube root's branch changes by more
// than a twentieth of itself; on each piece, the trapezoid rule with its end correction,
// h/2 (g0 + g1) - h^2/12 (g1' - g0'), whose error h^5/720 g'''' is then some 1e-7 of the
// piece's share. The short segments of a solid of many generators are one piece each, from
// their ends' f alone.
double LabSection::area() const
{
    constexpr double reach = 1.0 / 20;
    double sum = 0;
    for (std::size_t j = 0; j < x0.size(); j++) {
        const double xa = x0[j], za = z0[j], ex = x1[j] - xa, ez = z1[j] - za;
        if (ez == 0) continue;
        const double way = nx[j] * ez - nz[j] * ex > 0 ? 1 : -1;
        // Where the segment crosses a kink plane.
        double cut[4] = {0, 1, 1, 1};
        int nc = 1;
        for (const auto& [c0, e] : {std::pair{xa, ex}, std::pair{za, ez}}) {
            if (e == 0) continue;
            const double t = (lab_kink - c0) / e;
            if (t > 0 && t < 1) cut[nc++] = t;
        }
        if (nc == 3 && cut[2] < cut[1]) std::swap(cut[1], cut[2]);
        cut[nc++] = 1;
        double part = 0;
        for (int piece = 0; piece + 1 < nc; piece++) {
            const double ta = cut[piece], tb = cut[piece + 1], mid = 0.5 * (ta + tb);
            const bool xr = xa + mid * ex > lab_kink, zr = za + mid * ez > lab_kink;
            // g(t) = f(x) f'(z) ez and its derivative along the segment.
            auto at = [&](double t, double& g, double& dg) {
                const bool start = t == 0, end = t == 1;
                const double x = start ? xa : end ? x1[j] : xa + t * ex;
                const double z = start ? za : end ? z1[j] : za + t * ez;
                const double fx = start ? u0[j] : end ? u1[j] : lab_f(x);
                const double fz = start ? v0[j] : end ? v1[j] : lab_f(z);
                const Branch bx = branch(x, fx, xr), bz = branch(z, fz, zr);
                g = bx.f * bz.d1 * ez;
                dg = (bx.d1 * ex * bz.d1 + bx.f * bz.d2 * ez) * ez;
            };
            double t = ta, g0, d0;
            at(t, g0, d0);
            while (t < tb) {
                double step = tb - t;
                const double x = xa + t * ex, z = za + t * ez;
                if (xr && ex != 0) step = std::min(step, reach * x / std::fabs(ex));
                if (zr) step = std::min(step, reach * z / std::fabs(ez));
                const double next = tb - t - step < 1e-9 * step ? tb : t + step, h = next - t;
                double g1, d1;
                at(next, g1, d1);
                part += h / 2 * (g0 + g1) - h * h / 12 * (d1 - d0);
                t = next;
                g0 = g1;
                d0 = d1;
            }
        }
        sum += way * part;
    }
    return 500 * 200 * sum;
}

} // namespace measure::detail
