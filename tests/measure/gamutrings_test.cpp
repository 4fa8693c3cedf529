// Gamut rings against chroma worked out other ways and against the exact slice volumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <random>

#include "color/lab.h"
#include "gamuts.h"
#include "measure/gamutrings.h"
#include "measure/geometry/parallel.h"
#include "slicing.h"

namespace {

using measure::GamutRings;
using measure::LabSolid;
using measure::Vec3;
using measure::Zonotope;

// S(L*, h) the slow way: march along the ray in steps of 1/4000 of the section's reach, find
// where the point (f^-1(fy + a / 500), f^-1(fy - b / 200)) enters and leaves the section
// polygon (a convex polygon in x, z), and halve down to each crossing.
double marched_moment(const LabSolid& s, double l, double h)
{
    const double q = (l + 16) / 116, y = lab_finv(q);
    const std::vector<Vec3> p = s.shape().section({0, 1, 0}, y);
    if (p.size() < 3) return 0;
    auto inside = [&](double c) {
        const double x = lab_finv(q + c * std::cos(h) / 500),
                     z = lab_finv(q - c * std::sin(h) / 200);
        // Counter-clockwise seen from +y: each edge keeps the polygon on the side of y x edge.
        for (size_t k = 0; k < p.size(); k++) {
            const Vec3 a = p[k], b = p[(k + 1) % p.size()];
            const Vec3 out = measure::cross(b - a, {0, 1, 0});
            if (out.x * (x - a.x) + out.z * (z - a.z) > 0) return false;
        }
        return true;
    };
    double reach = 0;
    for (const Vec3& v : p)
        reach = std::max(reach, std::hypot(500 * (lab_f(v.x) - q), 200 * (q - lab_f(v.z))));
    const int steps = 4000;
    const double dc = 1.5 * reach / steps;
    double sum = 0;
    bool was = inside(0);
    for (int k = 1; k <= steps; k++) {
        const bool now = inside(k * dc);
        if (now == was) continue;
        double lo = (k - 1) * dc, hi = k * dc;
        for (int it = 0; it < 80; it++) {
            const double mid = 0.5 * (lo + hi);
            (inside(mid) == was ? lo : hi) = mid;
        }
        const double c = 0.5 * (lo + hi);
        sum += was ? c * c : -c * c;
        was = now;
    }
    return sum;
}

// A box of the frame is a rectangle in (a*, b*) at every lightness: S is the ray's way through
// it, in closed form.
double rectangle_moment(Vec3 low, Vec3 size, double l, double h)
{
    const double q = (l + 16) / 116, y = lab_finv(q);
    if (y < low.y || y > low.y + size.y) return 0;
    const double a0 = 500 * (lab_f(low.x) - q), a1 = 500 * (lab_f(low.x + size.x) - q);
    const double b0 = 200 * (q - lab_f(low.z + size.z)), b1 = 200 * (q - lab_f(low.z));
    double in = 0, out = INFINITY;
    const double d[2] = {std::cos(h), std::sin(h)}, lo[2] = {a0, b0}, hi[2] = {a1, b1};
    for (int k = 0; k < 2; k++) {
        if (d[k] == 0) {
            if (lo[k] > 0 || hi[k] < 0) return 0;
            continue;
        }
        double t0 = lo[k] / d[k], t1 = hi[k] / d[k];
        if (t0 > t1) std::swap(t0, t1);
        in = std::max(in, t0);
        out = std::min(out, t1);
    }
    return out > in ? out * out - in * in : 0;
}

double degrees(int j) { return GamutRings::hue_deg(j) * M_PI / 180; }

TEST(GamutRings, ChromaMomentsMatchAMarchAlongTheRay)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> L(0.5, 99.5), H(0, 2 * M_PI);
    for (int model = 1; model <= 5; model++) {
        const LabSolid& s = gamuts::solid(model);
        for (int k = 0; k < 12; k++) {
            const double l = L(rng), h = H(rng);
            const double fast = measure::chroma_moment(s, l, h), slow = marched_moment(s, l, h);
            EXPECT_NEAR(fast, slow, 1e-9 * std::fabs(slow) + 1e-9) << model << " " << l << " " << h;
        }
    }
}

// Boxes of the frame, one around the neutral axis as the gamuts are, one that leaves it at
// some lightnesses: rays that enter it from outside as well as leave it, some grazing its
// faces, where S changes steeply at a lightness of their own that the panels resolve only to
// some 1e-3. Their radii against the rectangle's S integrated over L*.
TEST(GamutRings, FrameBoxRadiiMatchTheRectangleIntegral)
{
    const struct {
        Vec3 low, size;
        double tolerance;
    } cases[] = {
        {{-0.02, 0, -0.03}, {1.1, 1.0, 1.2}, 1e-4}, {{0.02, 0.003, 0.05}, {0.6, 0.9, 0.5}, 2e-3}};
    for (const auto& c : cases) {
        const Vec3 low = c.low, size = c.size;
        const LabSolid box(Zonotope({{size.x, 0, 0}, {0, size.y, 0}, {0, 0, size.z}}, low),
            gamuts::frame(), measure::lab::default_tolerance);
        for (double l : {5.0, 30.0, 80.0, 95.0})
            for (int j : {0, 45, 100, 200, 300})
                EXPECT_NEAR(measure::chroma_moment(box, l, degrees(j)),
                    rectangle_moment(low, size, l, degrees(j)),
                    1e-8 * (1 + rectangle_moment(low, size, l, degrees(j))))
                    << l << " " << j;
        const GamutRings r = measure::gamut_rings(box);
        double worst = 0;
        for (int j = 0; j < GamutRings::hues; j += 15) {
            // S turns where the ray meets a corner of the rectangle, where a side passes the
            // neutral point, and where the box begins and ends in y: a* and b* are linear in
            // fy = q.
            const double h = degrees(j);
            std::vector<double> cut;
            auto add = [&](double q) { cut.push_back(116 * q - 16); };
            for (double x : {low.x, low.x + size.x}) {
                add(lab_f(x));
                for (double z : {low.z, low.z + size.z}) {
                    // 500 (f(x) - q) sin h = 200 (q - f(z)) cos h
                    const double A = 500 * std::sin(h), B = 200 * std::cos(h);
                    if (A + B != 0) add((A * lab_f(x) + B * lab_f(z)) / (A + B));
                }
            }
            for (double z : {low.z, low.z + size.z}) add(lab_f(z));
            for (double y : {low.y, low.y + size.y}) add(lab_f(y));
            double sum = 0;
            for (int k = 0; k < GamutRings::rings; k++) {
                std::vector<double> piece = {10.0 * k, 10.0 * k + 10};
                for (double v : cut)
                    if (v > piece.front() && v < 10.0 * k + 10) piece.push_back(v);
                std::sort(piece.begin(), piece.end());
                for (size_t p = 0; p + 1 < piece.size(); p++)
                    sum += slicing::integrate(
                        [&](double l) { return rectangle_moment(low, size, l, h); }, piece[p],
                        piece[p + 1], 1e-11);
                if (sum == 0) continue;
                EXPECT_NEAR(r.radius[k][j] / std::sqrt(sum), 1, c.tolerance) << k << " " << j;
                worst = std::max(worst, std::fabs(r.radius[k][j] / std::sqrt(sum) - 1));
            }
        }
        std::cout << "frame box from (" << low.x << ", " << low.y << ", " << low.z
                  << "): radii within " << worst << " of the rectangle's integral\n";
    }
}

// The radii of the gamuts against S integrated over L* on panels ten times as fine (with
// 8 Gauss points instead of 6), at hues past the corners and between them: within the
// quadrature's 3e-4 and the ring's scale to its volume, at most 3.6e-4 (the optimal solid's
// innermost ring).
TEST(GamutRings, GamutRadiiMatchAFinerIntegrationOverLightness)
{
    const std::vector<int> samples = {0, 96, 134, 220, 301};
    std::vector<double> hues;
    for (int j : samples) hues.push_back(degrees(j));
    static const double gx[8] = {-0.960289856497536, -0.796666477413627, -0.525532409916329,
        -0.183434642495650, 0.183434642495650, 0.525532409916329, 0.796666477413627,
        0.960289856497536};
    static const double gw[8] = {0.101228536290376, 0.222381034453374, 0.313706645877887,
        0.362683783378362, 0.362683783378362, 0.313706645877887, 0.222381034453374,
        0.101228536290376};
    for (int model : {1, 4, 5}) {
        const LabSolid& s = gamuts::solid(model);
        const GamutRings r = measure::gamut_rings(s);
        std::vector<double> sum(hues.size(), 0.0);
        double worst = 0;
        for (int k = 0; k < GamutRings::rings; k++) {
            const std::vector<std::pair<double, double>> pieces = k == 0
                ? std::vector<std::pair<double, double>>{{0, 8}, {8, 10}}
                : std::vector<std::pair<double, double>>{{10.0 * k, 10.0 * k + 10}};
            for (const auto& [a, b] : pieces) {
                const int panels = 40;
                const double w = (b - a) / panels;
                for (int p = 0; p < panels; p++)
                    for (int q = 0; q < 8; q++) {
                        const auto m =
                            measure::chroma_moments(s, a + w * (p + 0.5 + 0.5 * gx[q]), hues);
                        for (size_t j = 0; j < hues.size(); j++) sum[j] += 0.5 * w * gw[q] * m[j];
                    }
            }
            for (size_t j = 0; j < hues.size(); j++) {
                const double rel = r.radius[k][samples[j]] / std::sqrt(sum[j]) - 1;
                worst = std::max(worst, std::fabs(rel));
                EXPECT_NEAR(rel, 0, 8e-4) << model << " ring " << k + 1 << " hue " << samples[j];
            }
        }
        std::cout << "model " << model << ": radii within " << worst
                  << " of the finer integration\n";
    }
}

// The rings are nested, and the area each encloses as drawn through the 360 hues is the exact
// volume it stands for, though near black the optimal solid's section has the sharp corners of
// the spectrum's ends, which no 360 hues resolve.
TEST(GamutRings, RingsEncloseTheirVolumes)
{
    for (int model = 1; model <= 5; model++) {
        const LabSolid& s = gamuts::solid(model);
        const GamutRings r = measure::gamut_rings(s);
        EXPECT_NEAR(r.volume_lab_0_100 / measure::between(s, 0, 100).lab, 1, 1e-15);
        for (int k = 0; k < GamutRings::rings; k++) {
            double area = 0;
            for (int j = 0; j < GamutRings::hues; j++) {
                area += 0.5 * r.radius[k][j] * r.radius[k][j] * M_PI / 180;
                if (k > 0) {
                    EXPECT_GE(r.radius[k][j], r.radius[k - 1][j]) << model << " " << k << " " << j;
                }
            }
            const double exact = k + 1 == GamutRings::rings
                ? r.volume_lab_0_100
                : measure::between(s, 0, 10 * (k + 1)).lab;
            std::cout << "model " << model << " ring " << k + 1 << ": area " << area << ", volume "
                      << exact << " (" << area / exact - 1 << ")\n";
            EXPECT_NEAR(area / exact, 1, 1e-6) << model << " " << k;
        }
    }
}

} // namespace
