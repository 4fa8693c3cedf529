/*
 * Turns a press's ink limits into a convex solid in log XYZ and answers questions about it in
 * L*a*b*. The constructor does the heavy work once: it lists the extreme ink amounts, images them
 * through the press model, and keeps the half-spaces that bound them together with the darkest and
 * lightest corner. The const methods only read that state: the volume integral casts rays from the
 * axis and asks the membership test how far each one reaches.
 */
#include "press_reference.h"

#include <algorithm>
#include <cmath>

namespace pressref {

namespace {

constexpr double d50[3] = {0.9642, 1.0, 0.8249};

double f(double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; }
// Goes negative for v below 16/116, e.g. v = 0.1 gives about -0.0049, so callers taking logarithms
// must check the sign first.
double finv(double v) { return v > 6.0 / 29 ? v * v * v : (116 * v - 16) * 27 / 24389; }

void lab_of(const double xyz[3], double lab[3])
{
    const double fx = f(xyz[0] / d50[0]), fy = f(xyz[1]), fz = f(xyz[2] / d50[2]);
    lab[0] = 116 * fy - 16;
    lab[1] = 500 * (fx - fy);
    lab[2] = 200 * (fy - fz);
}

// The corners of {0 <= amount_i <= top_i, sum <= limit}: box corners within the limit, and the
// points of the box's edges where the sum is the limit.
std::vector<std::array<double, 4>> corners(int inks, const double top[4], double limit)
{
    std::vector<std::array<double, 4>> out;
    for (int bits = 0; bits < (1 << inks); bits++) {
        std::array<double, 4> p{};
        double sum = 0;
        for (int i = 0; i < inks; i++) sum += p[i] = (bits >> i & 1) ? top[i] : 0;
        if (sum <= limit + 1e-12) out.push_back(p);
        // Each box edge is visited only from its end where the free ink is 0, so its limit point
        // is added once. With limit 2.5 and tops of 1, bits = 3 has sum 2 and rest 0.5, giving (1,
        // 1, 0.5, 0). The strict bounds on rest leave out points that are box corners already.
        for (int free = 0; free < inks; free++) {
            if (bits >> free & 1) continue;
            const double rest = limit - sum;
            if (rest > 0 && rest < top[free]) {
                std::array<double, 4> q = p;
                q[free] = rest;
                out.push_back(q);
            }
        }
    }
    return out;
}

} // namespace

PressSolid::PressSolid(const testprofiles::Press& press, double limit, bool absolute)
{
    const double top[4] = {1, 1, 1, std::min(1.0, press.black_turn)};
    std::vector<std::array<double, 3>> v;
    // Out-of-range starts, so the first corner sets both ends.
    double lightest = -1, darkest = 1e9;
    for (const auto& c : corners(press.inks, top, limit)) {
        double xyz[3], lab[3];
        testprofiles::press_xyz(press, c.data(), absolute, xyz);
        v.push_back({std::log10(xyz[0]), std::log10(xyz[1]), std::log10(xyz[2])});
        lab_of(xyz, lab);
        if (lab[0] > lightest) std::copy(lab, lab + 3, light_), lightest = lab[0];
        if (lab[0] < darkest) std::copy(lab, lab + 3, dark_), darkest = lab[0];
    }
    // Every plane through three corners that has all corners on one side is a face's.
    for (std::size_t a = 0; a < v.size(); a++)
        for (std::size_t b = a + 1; b < v.size(); b++)
            for (std::size_t c = b + 1; c < v.size(); c++) {
                double e1[3], e2[3], n[3];
                for (int k = 0; k < 3; k++) e1[k] = v[b][k] - v[a][k], e2[k] = v[c][k] - v[a][k];
                n[0] = e1[1] * e2[2] - e1[2] * e2[1];
                n[1] = e1[2] * e2[0] - e1[0] * e2[2];
                n[2] = e1[0] * e2[1] - e1[1] * e2[0];
                const double length = std::hypot(n[0], n[1], n[2]);
                // Coincident or collinear corners span no plane, and their normal could not be
                // scaled to length 1.
                if (length < 1e-12) continue;
                for (double& x : n) x /= length;
                const double d = n[0] * v[a][0] + n[1] * v[a][1] + n[2] * v[a][2];
                double above = 0, below = 0;
                for (const auto& p : v) {
                    const double s = n[0] * p[0] + n[1] * p[1] + n[2] * p[2] - d;
                    above = std::max(above, s);
                    below = std::min(below, s);
                }
                // The normal's sign depends on the order of the corners, so it is stored pointing
                // outwards, flipped where the corners lie above. Coplanar corners can store one
                // face several times, which leaves the test's answer unchanged.
                if (above < 1e-12) face_.push_back({n[0], n[1], n[2], d});
                if (below > -1e-12) face_.push_back({-n[0], -n[1], -n[2], -d});
            }
}

bool PressSolid::inside(const double lab[3]) const
{
    const double fy = (lab[0] + 16) / 116;
    const double xyz[3] = {
        d50[0] * finv(fy + lab[1] / 500), finv(fy), d50[2] * finv(fy - lab[2] / 200)};
    // Far from the axis a colour can have X, Y or Z at or below 0, where the logarithm does not
    // exist.
    if (xyz[0] <= 0 || xyz[1] <= 0 || xyz[2] <= 0) return false;
    const double v[3] = {std::log10(xyz[0]), std::log10(xyz[1]), std::log10(xyz[2])};
    for (const auto& face : face_)
        if (face[0] * v[0] + face[1] * v[1] + face[2] * v[2] > face[3] + 1e-12) return false;
    return true;
}

void PressSolid::axis(double l, double& a, double& b) const
{
    // t is 0 at the darkest and 1 at the lightest colour; it is not clamped, so an l outside them
    // extrapolates the line.
    const double t = (l - dark_[0]) / (light_[0] - dark_[0]);
    a = dark_[1] + t * (light_[1] - dark_[1]);
    b = dark_[2] + t * (light_[2] - dark_[2]);
}

double PressSolid::lab_volume(int levels, int hues) const
{
    const double dl = (light_[0] - dark_[0]) / levels, dh = 2 * M_PI / hues;
    double volume = 0;
    for (int i = 0; i < levels; i++) {
        const double l = dark_[0] + (i + 0.5) * dl;
        double a0, b0;
        axis(l, a0, b0);
        for (int j = 0; j < hues; j++) {
            const double h = (j + 0.5) * dh, ca = std::cos(h), sb = std::sin(h);
            auto in = [&](double c) {
                const double p[3] = {l, a0 + c * ca, b0 + c * sb};
                return inside(p);
            };
            // The outermost step inside, then the boundary between it and the next.
            double last = -1;
            // No early exit at the first miss: the ray counts as filled from the axis to its
            // outermost step inside.
            for (double c = 0; c <= 200; c += 1)
                if (in(c)) last = c;
            if (last < 0) continue;
            double lo = last, hi = last + 1;
            // lo stays inside throughout; 40 halvings shrink the bracket from 1 to 2^-40.
            for (int k = 0; k < 40; k++) {
                const double mid = (lo + hi) / 2;
                (in(mid) ? lo : hi) = mid;
            }
            // A circular sector times the slab's height: reach 50, 240 hues and dl 0.5625 give
            // 1250 * 0.02618 * 0.5625, about 18.4.
            volume += lo * lo / 2 * dh * dl;
        }
    }
    return volume;
}

} // namespace pressref
