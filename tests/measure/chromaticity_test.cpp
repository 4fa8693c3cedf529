// Chromaticity regions, their areas and coverages: against closed forms, against an integration
// over vertical slabs that shares no code with the clipping, and across the two diagrams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "color/colorspace.h"
#include "color/solids.h"
#include "measure/chromaticity.h"

namespace {

using measure::Chromaticity;
using measure::Diagram;
using measure::Region;

using Matrix = double[3][3];

void rgb_matrix(int model, Matrix& m)
{
    loadmatrices(solid(model).matrices);
    const Matrix stored = {{xr, xg, xb}, {yr, yg, yb}, {zr, zg, zb}};
    std::copy(&stored[0][0], &stored[0][0] + 9, &m[0][0]);
}

// sRGB, P3-D65, Adobe RGB, Rec. 2020 and the optimal solid.
std::vector<Region> solid_regions(Diagram d)
{
    std::vector<Region> r;
    for (int model = 1; model <= 4; model++) {
        Matrix m;
        rgb_matrix(model, m);
        r.push_back(measure::primaries_region(m, d));
    }
    r.push_back(measure::hull_region(measure::spectral_samples(), d));
    return r;
}

class Chromaticities : public ::testing::Test {
protected:
    static void SetUpTestSuite() { measure::prepare(); }
};

double turn(Chromaticity o, Chromaticity a, Chromaticity b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// (x, y) to (u', v'): the projective map between the diagrams.
Chromaticity uv_of(Chromaticity c)
{
    const double d = -2 * c.x + 12 * c.y + 3;
    return {4 * c.x / d, 9 * c.y / d};
}

// The vertical extent of a convex polygon at x, inside its x range.
std::pair<double, double> extent(const Region& r, double x)
{
    double lo = INFINITY, hi = -INFINITY;
    for (std::size_t k = 0; k < r.size(); k++) {
        const Chromaticity a = r[k], b = r[(k + 1) % r.size()];
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        const double y0 = a.x == b.x ? a.y : a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
        const double y1 = a.x == b.x ? b.y : y0;
        lo = std::min({lo, y0, y1});
        hi = std::max({hi, y0, y1});
    }
    return {lo, hi};
}

// The area both convex polygons cover, as the integral over x of the length of the vertical
// chord they share. Between consecutive corners and edge crossings that length is linear, so the
// trapezoid rule over those x is exact.
double slab_area(const Region& a, const Region& b)
{
    std::vector<double> xs;
    for (const Region* r : {&a, &b})
        for (Chromaticity c : *r) xs.push_back(c.x);
    for (std::size_t i = 0; i < a.size(); i++) {
        const Chromaticity p = a[i], q = a[(i + 1) % a.size()];
        for (std::size_t j = 0; j < b.size(); j++) {
            const Chromaticity r = b[j], s = b[(j + 1) % b.size()];
            const double den = (q.x - p.x) * (s.y - r.y) - (q.y - p.y) * (s.x - r.x);
            if (den == 0) continue;
            const double t = ((r.x - p.x) * (s.y - r.y) - (r.y - p.y) * (s.x - r.x)) / den;
            const double u = ((r.x - p.x) * (q.y - p.y) - (r.y - p.y) * (q.x - p.x)) / den;
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1) xs.push_back(p.x + t * (q.x - p.x));
        }
    }
    auto range = [](const Region& r) {
        const auto [lo, hi] = std::minmax_element(
            r.begin(), r.end(), [](Chromaticity c, Chromaticity d) { return c.x < d.x; });
        return std::pair{lo->x, hi->x};
    };
    const double from = std::max(range(a).first, range(b).first);
    const double to = std::min(range(a).second, range(b).second);
    std::vector<double> at;
    for (double x : xs)
        if (x >= from && x <= to) at.push_back(x);
    std::sort(at.begin(), at.end());
    auto chord = [&](double x) {
        const auto [alo, ahi] = extent(a, x);
        const auto [blo, bhi] = extent(b, x);
        return std::max(0.0, std::min(ahi, bhi) - std::max(alo, blo));
    };
    double sum = 0;
    for (std::size_t k = 0; k + 1 < at.size(); k++)
        sum += (at[k + 1] - at[k]) * (chord(at[k]) + chord(at[k + 1])) / 2;
    return sum;
}

// The triangle of the primaries has twice the area |det m| / (S_r S_g S_b), S the column sums
// (X + Y + Z for xy, X + 15 Y + 3 Z for uv, where the map's own determinant 4 * 9 * 3 joins in):
// the corners are the columns divided by S.
TEST_F(Chromaticities, TriangleAreasAreTheMatrixDeterminantsOverThePrimariesSums)
{
    for (int model = 1; model <= 4; model++) {
        Matrix m;
        rgb_matrix(model, m);
        const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
            m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
            m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        double sxy = 1, suv = 1;
        for (int c = 0; c < 3; c++) {
            sxy *= m[0][c] + m[1][c] + m[2][c];
            suv *= m[0][c] + 15 * m[1][c] + 3 * m[2][c];
        }
        EXPECT_NEAR(measure::area(measure::primaries_region(m, Diagram::xy)),
            std::fabs(det) / (2 * sxy), 1e-15)
            << model;
        EXPECT_NEAR(measure::area(measure::primaries_region(m, Diagram::uv)),
            108 * std::fabs(det) / (2 * suv), 1e-15)
            << model;
        // Green and blue swapped: the same triangle, still counter-clockwise.
        for (int r = 0; r < 3; r++) std::swap(m[r][1], m[r][2]);
        const Region mirrored = measure::primaries_region(m, Diagram::xy);
        EXPECT_NEAR(measure::area(mirrored), std::fabs(det) / (2 * sxy), 1e-15) << model;
    }
}

// The optimal solid's region holds every sample's chromaticity, has only samples for corners
// and turns left at each; its area agrees with a fan of triangles from its centroid; and the
// (u', v') hull is the image of the (x, y) one.
TEST_F(Chromaticities, OptimalRegionIsTheConvexHullOfTheSpectralLocus)
{
    const std::vector<measure::Point> samples = measure::spectral_samples();
    ASSERT_EQ(samples.size(), 801u);
    double areas[2];
    for (Diagram d : {Diagram::xy, Diagram::uv}) {
        const Region h = measure::hull_region(samples, d);
        ASSERT_GE(h.size(), 3u);
        std::vector<Chromaticity> locus;
        for (const auto& s : samples) locus.push_back(measure::chromaticity(s, d));
        const std::size_t n = h.size();
        Chromaticity centroid = {0, 0};
        for (std::size_t k = 0; k < n; k++) {
            EXPECT_TRUE(std::any_of(locus.begin(), locus.end(), [&](Chromaticity c) {
                return c.x == h[k].x && c.y == h[k].y;
            })) << k;
            EXPECT_GT(turn(h[k], h[(k + 1) % n], h[(k + 2) % n]), 0) << k;
            centroid = {centroid.x + h[k].x / n, centroid.y + h[k].y / n};
        }
        double worst = 0, fan = 0;
        for (std::size_t k = 0; k < n; k++) {
            for (Chromaticity c : locus) worst = std::min(worst, turn(h[k], h[(k + 1) % n], c));
            fan += turn(centroid, h[k], h[(k + 1) % n]) / 2;
        }
        EXPECT_GT(worst, -1e-16);
        areas[d == Diagram::uv] = measure::area(h);
        EXPECT_NEAR(areas[d == Diagram::uv], fan, 1e-15);
    }
    Region image;
    for (Chromaticity c : measure::hull_region(samples, Diagram::xy)) image.push_back(uv_of(c));
    EXPECT_NEAR(measure::area(image), areas[1], 1e-15);
}

// Every ordered pair of the five regions in both diagrams: the clipped polygon's area against the
// slab integral, the same both ways round, and the (x, y) intersection carried into (u', v')
// against the (u', v') one.
TEST_F(Chromaticities, IntersectionsAgreeWithSlabIntegralsAndAcrossTheDiagrams)
{
    const std::vector<Region> xy = solid_regions(Diagram::xy), uv = solid_regions(Diagram::uv);
    for (std::size_t a = 0; a < xy.size(); a++) {
        for (std::size_t b = 0; b < xy.size(); b++) {
            for (const auto* r : {&xy, &uv}) {
                const double both = measure::area(measure::intersection((*r)[a], (*r)[b]));
                EXPECT_NEAR(both, slab_area((*r)[a], (*r)[b]), 1e-14) << a << " " << b;
                EXPECT_NEAR(both, measure::area(measure::intersection((*r)[b], (*r)[a])), 1e-15);
                EXPECT_NEAR(
                    measure::covers((*r)[a], (*r)[b]), both / measure::area((*r)[b]), 1e-15);
            }
            Region image;
            for (Chromaticity c : measure::intersection(xy[a], xy[b])) image.push_back(uv_of(c));
            EXPECT_NEAR(
                measure::area(image), measure::area(measure::intersection(uv[a], uv[b])), 1e-15)
                << a << " " << b;
        }
    }
}

// Cases with closed forms, on the sRGB triangle and on squares.
TEST_F(Chromaticities, CoversInClosedForm)
{
    const Region srgb = solid_regions(Diagram::xy)[0];
    Chromaticity c = {0, 0};
    for (Chromaticity p : srgb) c = {c.x + p.x / 3, c.y + p.y / 3};
    auto scaled = [&](const Region& r, double f, double dx) {
        Region s;
        for (Chromaticity p : r) s.push_back({c.x + f * (p.x - c.x) + dx, c.y + f * (p.y - c.y)});
        return s;
    };
    const Region half = scaled(srgb, 0.5, 0), beside = scaled(srgb, 1, 1);
    const double s2 = std::sqrt(0.5);
    const Region square = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
    const Region diamond = {{0, -s2}, {s2, 0}, {0, s2}, {-s2, 0}};
    // An edge shared from outside: they touch and share no area.
    const Region touching = {{0.5, -0.5}, {1.5, 0}, {0.5, 0.5}};
    const struct {
        const char* what;
        const Region &a, &b;
        double covers;
    } cases[] = {
        {"itself", srgb, srgb, 1},
        {"a triangle inside it", srgb, half, 1},
        {"the triangle around it", half, srgb, 0.25},
        {"a triangle beside it", srgb, beside, 0},
        {"a square turned by 45 degrees: a regular octagon", square, diamond,
            2 * (std::sqrt(2) - 1)},
        {"a triangle on its edge", square, touching, 0},
    };
    for (const auto& k : cases) EXPECT_NEAR(measure::covers(k.a, k.b), k.covers, 1e-15) << k.what;
}

} // namespace
