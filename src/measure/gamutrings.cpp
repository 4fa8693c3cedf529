#include "measure/gamutrings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "color/lab.h"
#include "measure/gauss.h"
#include "measure/parallel.h"

namespace measure {

namespace {

constexpr double twopi = 2 * M_PI;
// f^-1(w) = w^3 above lab_fkink, else 3 (6/29)^2 (w - 4/29).
constexpr double straight_slope = 108.0 / 841.0;
constexpr double straight_zero = 4.0 / 29.0;

// Panels of Gauss-Legendre points per slice and per piece of one (see gamut_rings).
constexpr int panels = 3;
constexpr int end_panels = 10;
constexpr int points = 6;

struct Event {

    double c;
    int sign; // +1 leaving the section, -1 entering it
};

// A cross-section at lightness l: y = f^-1(q), q = (l + 16) / 116, a convex polygon in (x, z).
struct Section {
    double q, y;
    std::vector<double> x, z, u, v, nx, nz, d; // vertices, f of them, outward edge normals
    bool grey_inside = false;
    double turn = 1; // +1 when the polygon runs counter-clockwise in (x, z)
    std::vector<std::pair<int, int>> candidates; // (hue sample, edge), by hue
    std::vector<double> lo_deg, hi_deg;          // the hues, in degrees, each edge can meet

    Section(const LabSolid& solid, double l)
    {
        q = (l + 16) / 116;
        y = lab_finv(q);
        const std::vector<Vec3> p = solid.shape().section({0, 1, 0}, y);
        const int n = static_cast<int>(p.size());
        if (n < 3) return;
        double area = 0;
        for (int j = 0; j < n; j++) {
            x.push_back(p[j].x);
            z.push_back(p[j].z);
            u.push_back(lab_f(p[j].x));
            v.push_back(lab_f(p[j].z));
        }
        for (int j = 0; j < n; j++) {
            const int k = (j + 1) % n;
            area += x[j] * z[k] - x[k] * z[j];
        }
        turn = area > 0 ? 1 : -1;
        grey_inside = true;
        for (int j = 0; j < n; j++) {
            const int k = (j + 1) % n;
            // Outward: the edge turned a quarter clockwise when the polygon runs
            // counter-clockwise in (x, z).
            const double ex = x[k] - x[j], ez = z[k] - z[j];
            nx.push_back(turn * ez);
            nz.push_back(-turn * ex);
            d.push_back(nx[j] * x[j] + nz[j] * z[j]);
            grey_inside &= nx[j] * y + nz[j] * y - d[j] <= 0;
        }
        // Hues each edge can meet. In (a*, b*) an edge is a curve within its chord fattened by
        // the interpolation error of f, |f''| (x1 - x0)^2 / 8 in each coordinate.
        // Each corner's hue and f'' factor, shared by its two edges.
        std::vector<double> hue(n), curve_x(n), curve_z(n);
        for (int j = 0; j < n; j++) {
            hue[j] = std::atan2(200 * (q - v[j]), 500 * (u[j] - q));
            curve_x[j] = std::pow(std::max(x[j], lab_kink), -5.0 / 3);
            curve_z[j] = std::pow(std::max(z[j], lab_kink), -5.0 / 3);
        }
        auto bend = [](double t0, double t1, double c0, double c1) {
            if (std::max(t0, t1) <= lab_kink) return 0.0;
            return 2.0 / 9 * std::max(c0, c1) * (t1 - t0) * (t1 - t0) / 8;
        };
        for (int j = 0; j < n; j++) {
            const int k = (j + 1) % n;
            const double a0 = 500 * (u[j] - q), b0 = 200 * (q - v[j]);
            const double a1 = 500 * (u[k] - q), b1 = 200 * (q - v[k]);
            const double reach = std::hypot(500 * bend(x[j], x[k], curve_x[j], curve_x[k]),
                200 * bend(z[j], z[k], curve_z[j], curve_z[k]));
            const double la = a1 - a0, lb = b1 - b0, ll = la * la + lb * lb;
            const double t = ll > 0 ? std::clamp(-(a0 * la + b0 * lb) / ll, 0.0, 1.0) : 0;
            const double dist = std::hypot(a0 + t * la, b0 + t * lb);
            double lo = 0, hi = 360;
            if (dist > reach * 1.000001 + 1e-300) {
                const double t0 = hue[j];
                const double t1 = t0 + std::remainder(hue[k] - t0, twopi);
                const double margin = std::asin(std::min(1.0, reach / dist)) + 1e-12;
                lo = (std::min(t0, t1) - margin) * 180 / M_PI;
                hi = (std::max(t0, t1) + margin) * 180 / M_PI;
            }
            lo_deg.push_back(lo);
            hi_deg.push_back(hi);
            for (int h = static_cast<int>(std::ceil(lo - 0.5));
                 h <= static_cast<int>(std::floor(hi - 0.5)) && h < lo + 360; h++)
                candidates.push_back({((h % 360) + 360) % 360, j});
        }
        std::sort(candidates.begin(), candidates.end());
    }
};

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

// The section's area in (a*, b*). There da db = 500 f'(x) dx * 200 f'(z) dz, and by Green's
// theorem the integral of f'(x) f'(z) over the polygon in (x, z) is that of f(x) f'(z) dz around
// it. Each edge is cut where it crosses a kink plane, and into pieces along which no coordinate
// on the cube root's branch changes by more than a twentieth of itself; on each piece, the
// trapezoid rule with its end correction, h/2 (g0 + g1) - h^2/12 (g1' - g0'). The short edges
// of a solid of many generators are one piece each, from the corners' f alone.
double lab_area(const Section& s)
{
    constexpr double reach = 1.0 / 20;
    const int n = static_cast<int>(s.x.size());
    double sum = 0;
    for (int j = 0; j < n; j++) {
        const int k = (j + 1) % n;
        const double x0 = s.x[j], z0 = s.z[j], ex = s.x[k] - x0, ez = s.z[k] - z0;
        if (ez == 0) continue;
        // Where the edge crosses a kink plane.
        double cut[4] = {0, 1, 1, 1};
        int nc = 1;
        for (const auto& [c0, e] : {std::pair{x0, ex}, std::pair{z0, ez}}) {
            if (e == 0) continue;
            const double t = (lab_kink - c0) / e;
            if (t > 0 && t < 1) cut[nc++] = t;
        }
        cut[nc++] = 1;
        std::sort(cut, cut + nc);
        for (int piece = 0; piece + 1 < nc; piece++) {
            const double ta = cut[piece], tb = cut[piece + 1], mid = 0.5 * (ta + tb);
            const bool xr = x0 + mid * ex > lab_kink, zr = z0 + mid * ez > lab_kink;
            // g(t) = f(x) f'(z) ez and its derivative along the edge.
            auto at = [&](double t, double& g, double& dg) {
                const bool start = t == 0, end = t == 1;
                const double x = start ? x0 : end ? s.x[k] : x0 + t * ex;
                const double z = start ? z0 : end ? s.z[k] : z0 + t * ez;
                const double fx = start ? s.u[j] : end ? s.u[k] : lab_f(x);
                const double fz = start ? s.v[j] : end ? s.v[k] : lab_f(z);
                const Branch bx = branch(x, fx, xr), bz = branch(z, fz, zr);
                g = bx.f * bz.d1 * ez;
                dg = (bx.d1 * ex * bz.d1 + bx.f * bz.d2 * ez) * ez;
            };
            double t = ta, g0, d0;
            at(t, g0, d0);
            while (t < tb) {
                double step = tb - t;
                const double x = x0 + t * ex, z = z0 + t * ez;
                if (xr && ex != 0) step = std::min(step, reach * x / std::fabs(ex));
                if (zr) step = std::min(step, reach * z / std::fabs(ez));
                const double next = tb - t - step < 1e-9 * step ? tb : t + step, h = next - t;
                double g1, d1;
                at(next, g1, d1);
                sum += h / 2 * (g0 + g1) - h * h / 12 * (d1 - d0);
                t = next;
                g0 = g1;
                d0 = d1;
            }
        }
    }
    return 500 * 200 * s.turn * sum;
}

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

// Where the ray at hue (cos, sin) crosses edge e: u = q + al c, v = q - be c.
void crossings(const Section& s, int e, double al, double be, std::vector<Event>& out)
{
    const int n = static_cast<int>(s.x.size()), k = (e + 1) % n;
    double lo = 0, hi = INFINITY;
    // The chroma range over which (u, v) stays in the edge's box: the edge is the line within
    // it. A little wider: a root at a shared corner is found from both edges, and the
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
    limit(s.u[e], s.u[k], al);
    limit(s.v[e], s.v[k], -be);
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

// S at hue index h from the candidate edges [first, last) of the section.
double moment(const Section& s, double hue, size_t first, size_t last, std::vector<Event>& ev)
{
    ev.clear();
    const double al = std::cos(hue) / 500, be = std::sin(hue) / 200;
    for (size_t k = first; k < last; k++) crossings(s, s.candidates[k].second, al, be, ev);
    std::sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) { return a.c < b.c; });
    bool inside = s.grey_inside;
    double sum = 0;
    for (const Event& e : ev) {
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

void moments(const Section& s, double* out)
{
    std::vector<Event> ev;
    size_t k = 0;
    for (int h = 0; h < GamutRings::hues; h++) {
        const size_t first = k;
        while (k < s.candidates.size() && s.candidates[k].first == h) k++;
        out[h] = s.x.empty() ? 0 : moment(s, GamutRings::hue_deg(h) * M_PI / 180, first, k, ev);
    }
}

} // namespace

std::vector<double> chroma_moments(const LabSolid& solid, double l, const std::vector<double>& h)
{
    Section s(solid, l);
    std::vector<double> out(h.size(), 0.0);
    if (s.x.empty()) return out;
    s.candidates.clear();
    for (int e = 0; e < static_cast<int>(s.x.size()); e++) s.candidates.push_back({0, e});
    std::vector<Event> ev;
    for (size_t k = 0; k < h.size(); k++) out[k] = moment(s, h[k], 0, s.candidates.size(), ev);
    return out;
}

double chroma_moment(const LabSolid& solid, double l, double h)
{
    return chroma_moments(solid, l, {h})[0];
}

GamutRings gamut_rings(const LabSolid& solid)
{
    // Lightness nodes: slice, value, weight.
    struct Node {
        int slice;
        double l, w;
    };
    std::vector<Node> nodes;
    double gn[points], gw[points];
    gauss_legendre(points, gn, gw);
    // Where S can turn sharply: L* = 8 (f's kink in y) and, for a solid of few generators,
    // the lightness of every vertex and of every facet's plane on the neutral axis. Otherwise
    // panels of equal width, more in the end slices, where the solid narrows to its darkest
    // and lightest points.
    std::vector<double> breaks = {8};
    const Zonotope& z = solid.shape();
    if (solid.small()) {
        const int n = z.size();
        for (int mask = 0; mask < (1 << n); mask++) {
            Vec3 v = z.origin();
            for (int k = 0; k < n; k++)
                if (mask & (1 << k)) v = v + z.generators()[k];
            breaks.push_back(116 * lab_f(v.y) - 16);
        }
        // Where a facet's plane meets the neutral axis (x = y = z), the neutral point crosses the
        // section's edge: S can jump there.
        std::vector<Zonotope::Facet> belt;
        for (int i = 0; i < n; i++) {
            z.belt(i, belt);
            for (const auto& f : belt) {
                const Vec3 a = z.area_vector(f);
                const double across = a.x + a.y + a.z;
                if (across != 0) breaks.push_back(116 * lab_f(dot(a, f.base) / across) - 16);
            }
        }
    }
    for (int slice = 0; slice < GamutRings::rings; slice++) {
        const double bottom = 10.0 * slice, top = bottom + 10;
        std::vector<double> cut = {bottom, top};
        for (double b : breaks)
            if (b > bottom + 1e-9 && b < top - 1e-9) cut.push_back(b);
        std::sort(cut.begin(), cut.end());
        const int each = slice == 0 || slice == GamutRings::rings - 1 ? end_panels : panels;
        for (size_t c = 0; c + 1 < cut.size(); c++) {
            const double width = (cut[c + 1] - cut[c]) / each;
            for (int p = 0; p < each; p++)
                for (int r = 0; r < points; r++)
                    nodes.push_back({slice, cut[c] + width * (p + gn[r]), width * gw[r]});
        }
    }
    const size_t H = GamutRings::hues;
    std::vector<double> s(nodes.size() * H), area(nodes.size());
    parallel_for(static_cast<int>(nodes.size()), [&](int m) {
        const Section sec(solid, nodes[m].l);
        moments(sec, &s[m * H]);
        area[m] = sec.x.empty() ? 0 : lab_area(sec);
    });
    GamutRings out{};
    double acc[GamutRings::hues] = {}, volume = 0;
    size_t m = 0;
    for (int slice = 0; slice < GamutRings::rings; slice++) {
        for (; m < nodes.size() && nodes[m].slice == slice; m++) {
            for (size_t h = 0; h < H; h++) acc[h] += nodes[m].w * s[m * H + h];
            volume += nodes[m].w * area[m];
        }
        // The ring through the hue samples encloses half the sum of their squares times the
        // step; scaled to enclose the volume.
        double sampled = 0;
        for (size_t h = 0; h < H; h++) sampled += std::max(0.0, acc[h]);
        sampled *= 0.5 * twopi / H;
        const double scale = sampled > 0 && volume > 0 ? volume / sampled : 1;
        for (size_t h = 0; h < H; h++)
            out.radius[slice][h] = std::sqrt(std::max(0.0, acc[h]) * scale);
    }
    const LabVolume v = between(solid, 0, 100);
    out.volume_lab_0_100 = v.lab;
    out.volume_bound = v.bound;
    return out;
}

} // namespace measure
