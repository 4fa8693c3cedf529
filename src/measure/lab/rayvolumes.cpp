/*
 * Integrates volumes over lightness nodes and evenly spaced hues, for several solids at once. Each
 * node cuts the solids into sections, each hue turns the sections into chroma intervals, and
 * overlapping two solids' lists gives their intersection. The nodes run in parallel; a serial pass
 * then applies the lightness weights and the scale to XYZ. All solids must share one frame, since
 * the scale is taken from the first.
 */
#include "measure/lab/rayvolumes.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "color/lab.h"
#include "measure/lab/labsection.h"
#include "measure/lab/lightness.h"
#include "measure/overloaded.h"
#include "measure/geometry/parallel.h"

namespace measure {

namespace {

using detail::ChromaEvent;
using detail::ChromaInterval;
using detail::LabSection;

constexpr double straight_slope = 108.0 / 841.0; // (f^-1)' on the straight branch
// Panels per piece of a slice of ten L*, in the middle slices and the end ones, and Gauss points
// per panel: fewer than the rings take, which need each radius, not a sum over all hues.
constexpr int volume_panels = 1;
constexpr int volume_end_panels = 2;
constexpr int volume_points = 4;

// At the kink, w = 6/29, both branches give 108/841, so the slope has no jump and either branch
// could take that point.
double finv_slope(double w) { return w > lab_fkink ? 3 * w * w : straight_slope; }

// The integral of c (f^-1)'(q + al c) (f^-1)'(q - be c) over [c0, c1]: cut where either factor
// changes branch, a polynomial of degree five on each piece.
double xyz_along(double q, double al, double be, double c0, double c1)
{
    static const double node[3] = {0.5 - std::sqrt(0.15), 0.5, 0.5 + std::sqrt(0.15)};
    static const double weight[3] = {5.0 / 18, 8.0 / 18, 5.0 / 18};
    double cut[4] = {c0, 0, 0, 0};
    int n = 1;
    // With al or be zero that factor keeps its branch along the whole ray, and -1 is a cut no
    // chroma interval can contain. At most two kinks join c0 and c1, hence the four places in cut.
    for (double c : {al != 0 ? (lab_fkink - q) / al : -1.0, be != 0 ? (q - lab_fkink) / be : -1.0})
        if (c > c0 && c < c1) cut[n++] = c;
    if (n == 3 && cut[2] < cut[1]) std::swap(cut[1], cut[2]);
    cut[n++] = c1;
    double sum = 0;
    for (int k = 0; k + 1 < n; k++) {
        const double a = cut[k], w = cut[k + 1] - a;
        for (int i = 0; i < 3; i++) {
            const double c = a + w * node[i];
            sum += w * weight[i] * c * finv_slope(q + al * c) * finv_slope(q - be * c);
        }
    }
    return sum;
}

// Where both lists of intervals have chroma, in order.
void overlap(const std::vector<ChromaInterval>& a, const std::vector<ChromaInterval>& b,
    std::vector<ChromaInterval>& out)
{
    out.clear();
    std::size_t i = 0, j = 0;
    // Needs each list ascending and free of overlaps within itself. The interval that ends first
    // can meet nothing further, so its list advances: [0, 5], [8, 10] against [3, 9] gives [3, 5],
    // then [8, 9].
    while (i < a.size() && j < b.size()) {
        const double in = std::max(a[i].in, b[j].in), out_c = std::min(a[i].out, b[j].out);
        if (in < out_c) out.push_back({in, out_c});
        if (a[i].out < b[j].out)
            i++;
        else
            j++;
    }
}

double determinant(const double (&m)[3][3])
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
        m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
        m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

} // namespace

std::vector<std::vector<RayVolume>> ray_volumes(const std::vector<RaySolid>& solids, int hues)
{
    const int n = static_cast<int>(solids.size());
    std::vector<std::vector<RayVolume>> out(n, std::vector<RayVolume>(n, {0, 0}));
    if (n == 0) return out;
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    std::vector<double> breaks;
    for (const RaySolid& s : solids) {
        const auto [b, y0, y1] =
            std::visit(overloaded{[](const LabSolid* e) {
                                      return std::tuple{detail::lightness_breaks(*e),
                                          e->shape().low().y, e->shape().high().y};
                                  },
                           [](const LabSurface* f) {
                               return std::tuple{detail::lightness_breaks(*f), f->low(), f->high()};
                           }},
                s);
        breaks.insert(breaks.end(), b.begin(), b.end());
        lo = std::min(lo, detail::lightness(y0));
        hi = std::max(hi, detail::lightness(y1));
    }
    const std::vector<detail::LightnessNode> nodes =
        detail::lightness_nodes(lo, hi, breaks, volume_panels, volume_end_panels, volume_points);
    // Only pairs with a at most b are summed: three solids give 3 * 4 / 2 = 6, ordered 00, 01, 02,
    // 11, 12, 22.
    const std::size_t pairs = static_cast<std::size_t>(n * (n + 1) / 2);
    // Per node and pair: the sums over hues, CIELAB and XYZ.
    std::vector<double> sum(nodes.size() * pairs * 2, 0.0);
    const double step = 2 * M_PI / hues;
    // Each task writes only its own node's stretch of sum, so no lock is needed and the order of
    // the tasks cannot change the result.
    parallel_for(static_cast<int>(nodes.size()), [&](int m) {
        const double l = nodes[m].l, q = (l + 16) / 116;
        std::vector<LabSection> sections;
        sections.reserve(solids.size());
        for (const RaySolid& s : solids)
            std::visit(
                [&](const auto* shape) { sections.push_back(LabSection(*shape, l, hues)); }, s);
        std::vector<std::vector<std::size_t>> start;
        for (const LabSection& s : sections) start.push_back(s.hue_starts());
        std::vector<std::vector<ChromaInterval>> in(solids.size());
        std::vector<ChromaInterval> both;
        std::vector<ChromaEvent> scratch;
        double* acc = &sum[static_cast<std::size_t>(m) * pairs * 2];
        for (int j = 0; j < hues; j++) {
            // Along the ray fx = q + al c and fz = q - be c, from a = c cos(hue) = 500 (fx - fy)
            // and b = c sin(hue) = 200 (fy - fz).
            const double hue = (j + 0.5) * step, al = std::cos(hue) / 500, be = std::sin(hue) / 200;
            for (int i = 0; i < n; i++)
                sections[i].intervals(al, be, start[i][j], start[i][j + 1], scratch, in[i]);
            std::size_t p = 0;
            for (int a = 0; a < n; a++)
                for (int b = a; b < n; b++, p++) {
                    const std::vector<ChromaInterval>* list = &in[a];
                    if (b != a) {
                        overlap(in[a], in[b], both);
                        list = &both;
                    }
                    for (const ChromaInterval& c : *list) {
                        // The integral of c dc: an interval from 3 to 5 adds (25 - 9) / 2 = 8.
                        acc[2 * p] += 0.5 * (c.out * c.out - c.in * c.in);
                        acc[2 * p + 1] += xyz_along(q, al, be, c.in, c.out);
                    }
                }
        }
    });
    const double(&t)[3][3] = std::visit(
        [](const auto* shape) -> const double(&)[3][3] { return shape->frame(); }, solids[0]);
    // Dividing by the determinant takes a volume in the frame back to XYZ; the absolute value
    // keeps volumes positive if the frame mirrors.
    const double xyz_scale = 1 / (lab::jacobian * std::fabs(determinant(t)));
    std::vector<double> total(pairs * 2, 0.0);
    for (std::size_t m = 0; m < nodes.size(); m++) {
        const double q = (nodes[m].l + 16) / 116;
        for (std::size_t p = 0; p < pairs; p++) {
            total[2 * p] += nodes[m].w * step * sum[(m * pairs + p) * 2];
            // The slope at fy depends on lightness alone, so xyz_along leaves it out and it is
            // multiplied in once per node.
            total[2 * p + 1] += nodes[m].w * step * finv_slope(q) * sum[(m * pairs + p) * 2 + 1];
        }
    }
    // p must run through the pairs in the same order as in the tasks.
    std::size_t p = 0;
    for (int a = 0; a < n; a++)
        for (int b = a; b < n; b++, p++)
            out[a][b] = out[b][a] = {total[2 * p], total[2 * p + 1] * xyz_scale};
    return out;
}

} // namespace measure
