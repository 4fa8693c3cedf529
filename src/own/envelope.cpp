/*
 * Wraps one closed surface around a set of triangles that may fold and overlap. envelope_surface()
 * converts the corners to CIELAB, takes the darkest and the lightest as the ends of the axis, and
 * passes each triangle to Envelope::add(), which cuts it at the lightness levels. segment() then
 * keeps the largest chroma per level and hue in reach_. Once all triangles are in, at()
 * interpolates that table to place each vertex of a cube-shaped mesh, so no reading may come
 * before the last add().
 */
#include "own/envelope.h"

#include "color/bradford.h"
#include "color/lab.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace own {

namespace {

struct Lab {
    double l, a, b;
};

// Y goes in undivided, which takes the white's Y as 1. xyz_of() undoes this function and must
// change along with it.
Lab lab_of(const Xyz& p)
{
    const double fx = lab_f(p.x / d50_white.x), fy = lab_f(p.y), fz = lab_f(p.z / d50_white.z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

Xyz xyz_of(const Lab& c)
{
    const double fy = (c.l + 16) / 116;
    return {d50_white.x * lab_finv(fy + c.a / 500), lab_finv(fy),
        d50_white.z * lab_finv(fy - c.b / 200)};
}

constexpr double two_pi = 2 * std::numbers::pi;

// The farthest chroma from the axis at each level and hue.
class Envelope {
public:
    Envelope(const Lab& dark, const Lab& light, EnvelopeGrid grid)
        : dark_(dark)
        , light_(light)
        , grid_(grid)
        , reach_(static_cast<std::size_t>((grid.levels + 1) * grid.hues), 0.0)
        , cos_(static_cast<std::size_t>(grid.hues))
        , sin_(static_cast<std::size_t>(grid.hues))
    {
        step_ = (light.l - dark.l) / grid.levels;
        for (int j = 0; j < grid.hues; j++) {
            cos_[static_cast<std::size_t>(j)] = std::cos(two_pi * j / grid.hues);
            sin_[static_cast<std::size_t>(j)] = std::sin(two_pi * j / grid.hues);
        }
    }

    // Cuts the triangle at each level it spans and files the cuts as seen from the axis.
    void add(const Lab& p, const Lab& q, const Lab& r)
    {
        const double lo = std::min({p.l, q.l, r.l}), hi = std::max({p.l, q.l, r.l});
        if (!(hi > lo)) return; // no section crosses a triangle of one lightness
        // Levels 0 and grid_.levels are left out, so their reach stays 0 and the surface closes to
        // a point at both ends. With dark at 10, light at 90 and 4 levels the step is 20, and a
        // triangle from 25 to 55 is cut at levels 1 and 2, lightness 30 and 50.
        const int first = std::max(1, static_cast<int>(std::ceil((lo - dark_.l) / step_)));
        const int last =
            std::min(grid_.levels - 1, static_cast<int>(std::floor((hi - dark_.l) / step_)));
        const Lab* corner[3] = {&p, &q, &r};
        for (int i = first; i <= last; i++) {
            const double level = dark_.l + i * step_;
            // The axis may slant, as its ends need not be grey, so its a and b are worked out for
            // each level and the cuts are stored relative to them.
            const double t = double(i) / grid_.levels;
            const double ca = dark_.a + t * (light_.a - dark_.a);
            const double cb = dark_.b + t * (light_.b - dark_.b);
            double cut[3][2];
            int count = 0;
            for (int e = 0; e < 3; e++) {
                const Lab &s = *corner[e], &u = *corner[(e + 1) % 3];
                // An edge lying in the level is skipped to avoid dividing by zero; the other two
                // edges supply its ends. An end exactly on the level counts as a cut, so a level
                // through a corner can give three cuts, two of them the same point.
                if ((s.l - level) * (u.l - level) > 0 || s.l == u.l) continue;
                const double w = (level - s.l) / (u.l - s.l);
                cut[count][0] = s.a + w * (u.a - s.a) - ca;
                cut[count][1] = s.b + w * (u.b - s.b) - cb;
                count++;
            }
            for (int m = 0; m < count; m++)
                for (int n = m + 1; n < count; n++) segment(i, cut[m], cut[n]);
        }
    }

    // Chroma at t in [0, 1] (dark to light) and hue h in radians, interpolated.
    double at(double t, double h) const
    {
        const double li = std::clamp(t, 0.0, 1.0) * grid_.levels;
        const int i = std::min(grid_.levels - 1, static_cast<int>(li));
        double hj = h / two_pi * grid_.hues;
        // Brings any angle into one turn: with 720 hues, -90 degrees gives -180, which becomes
        // 540. The min below guards against rounding up to a full turn.
        hj -= std::floor(hj / grid_.hues) * grid_.hues;
        const int j = std::min(grid_.hues - 1, static_cast<int>(hj));
        const double fi = li - i, fj = hj - j;
        const int j1 = (j + 1) % grid_.hues;
        return (1 - fi) * ((1 - fj) * reach(i, j) + fj * reach(i, j1)) +
            fi * ((1 - fj) * reach(i + 1, j) + fj * reach(i + 1, j1));
    }

private:
    double& reach(int i, int j) { return reach_[static_cast<std::size_t>(i * grid_.hues + j)]; }
    double reach(int i, int j) const
    {
        return reach_[static_cast<std::size_t>(i * grid_.hues + j)];
    }

    // Every hue's ray from the axis that crosses the segment from p to q (relative to the axis).
    void segment(int level, const double p[2], const double q[2])
    {
        // The hues between the ends' angles, one more on either side for the approximation of
        // the angles; each ray is then held to cross the segment itself.
        const double ap = rough_angle(p[1], p[0]);
        // The shorter way round, as a segment never spans more than half a turn seen from the
        // axis: from 170 to -170 degrees the turn becomes 20, not -340.
        double turn = rough_angle(q[1], q[0]) - ap;
        if (turn > std::numbers::pi) turn -= two_pi;
        if (turn < -std::numbers::pi) turn += two_pi;
        const double from = std::min(ap, ap + turn), to = std::max(ap, ap + turn);
        const double dh = two_pi / grid_.hues;
        const double ex = q[0] - p[0], ey = q[1] - p[1];
        const double across = p[0] * q[1] - p[1] * q[0];
        // With a step of 0.5 degrees, a span from 10.2 to 11.1 gives first 20 and count 4: hues 21
        // and 22 and one spare on either side. first may be negative, so j is wrapped twice.
        const int first = static_cast<int>(std::ceil(from / dh)) - 1;
        const int count = static_cast<int>(std::floor(to / dh)) + 2 - first;
        int j = ((first % grid_.hues) + grid_.hues) % grid_.hues;
        double* reach_at_level = &reach(level, 0);
        for (int n = 0; n < count; n++, j = j + 1 == grid_.hues ? 0 : j + 1) {
            const auto uj = static_cast<std::size_t>(j);
            const double denominator = cos_[uj] * ey - sin_[uj] * ex;
            // The ray runs parallel to the segment, or the segment is a single point.
            if (denominator == 0) continue;
            // Where the ray meets the segment's line: at s along the segment, r along the ray.
            const double s = (p[0] * sin_[uj] - p[1] * cos_[uj]) / denominator;
            // For p (1, -1), q (1, 1) and hue 0, the denominator is 2, s is 0.5 and r is 1. A
            // negative r lies on the opposite side of the axis and belongs to another hue.
            const double r = across / denominator;
            if (s < 0 || s > 1 || r < 0) continue;
            if (r > reach_at_level[uj]) reach_at_level[uj] = r;
        }
    }

    // atan2(y, x) to within 1e-5 radians: the hues' step is 9e-3.
    static double rough_angle(double y, double x)
    {
        // The angle is found within the first eighth of a turn and then mirrored out: (-1, 1)
        // gives about pi/4, then 3 pi/4 because x is negative.
        const double ax = std::abs(x), ay = std::abs(y);
        const double big = std::max(ax, ay);
        if (big == 0) return 0;
        const double t = std::min(ax, ay) / big, t2 = t * t;
        // A minimax polynomial of atan on [0, 1].
        double a = t *
            (0.99997726 +
                t2 *
                    (-0.33262347 +
                        t2 *
                            (0.19354346 +
                                t2 * (-0.11643287 + t2 * (0.05265332 + t2 * -0.01172120)))));
        if (ay > ax) a = std::numbers::pi / 2 - a;
        if (x < 0) a = std::numbers::pi - a;
        return y < 0 ? -a : a;
    }

    Lab dark_, light_;
    EnvelopeGrid grid_;
    std::vector<double> reach_;
    std::vector<double> cos_, sin_; // of each hue
    double step_;
};

} // namespace

std::string envelope_surface(const std::vector<Xyz>& vertex,
    const std::vector<std::array<int, 3>>& triangle, int cells, Surface& surface, EnvelopeGrid grid)
{
    std::vector<Lab> lab(vertex.size());
    for (std::size_t i = 0; i < vertex.size(); i++) lab[i] = lab_of(vertex[i]);
    auto by_lightness = [](const Lab& p, const Lab& q) { return p.l < q.l; };
    const auto [dark, light] = std::minmax_element(lab.begin(), lab.end(), by_lightness);
    // The empty test comes first because dark and light then point at nothing. The range must be
    // positive, as step_ divides by it; the negated comparison also refuses NaN.
    if (lab.empty() || !(light->l - dark->l > 1e-6))
        return "its colours have no range of lightness";

    Envelope envelope(*dark, *light, grid);
    auto corner = [&](const std::array<int, 3>& t, int k) -> const Lab& {
        return lab[static_cast<std::size_t>(t[static_cast<std::size_t>(k)])];
    };
    for (const auto& t : triangle) envelope.add(corner(t, 0), corner(t, 1), corner(t, 2));

    surface = cube_surface(cells);
    const double root3 = std::sqrt(3.0);
    const double red_hue = std::numbers::pi / 6;
    for (Xyz& v : surface.vertex) {
        const Xyz d = {v.x - 0.5, v.y - 0.5, v.z - 0.5};
        const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const double along = (d.x + d.y + d.z) / root3;
        // Toward red, and a quarter turn on toward green, across the grey diagonal.
        const double e1 = (2 * d.x - d.y - d.z) / std::sqrt(6.0);
        const double e2 = (d.y - d.z) / std::sqrt(2.0);
        // The angle from the white corner sets the lightness evenly: white gives 1, black 0, and a
        // direction square to the diagonal one half. The clamp keeps rounding from taking acos out
        // of its domain.
        const double t = 1 - std::acos(std::clamp(along / length, -1.0, 1.0)) / std::numbers::pi;
        // The red corner has e2 = 0 and lands at 30 degrees; the green one lies 120 degrees
        // further on, at 150.
        const double h = std::atan2(e2, e1) + red_hue;
        const double r = envelope.at(t, h);
        const Lab c = {dark->l + t * (light->l - dark->l),
            dark->a + t * (light->a - dark->a) + r * std::cos(h),
            dark->b + t * (light->b - dark->b) + r * std::sin(h)};
        v = xyz_of(c);
    }
    return "";
}

} // namespace own
