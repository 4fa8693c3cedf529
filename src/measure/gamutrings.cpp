/*
 * Integrates a solid's cross-sections over lightness into ring radii. rings() cuts one section per
 * quadrature node in parallel, storing its moment at each hue and its area, then adds the nodes up
 * serially, slice by slice. Solids and surfaces share this path and differ in their breaks,
 * section constructor and volume function. The chroma_moments() functions skip the integration and
 * evaluate a single section at the hues given.
 */
#include "measure/gamutrings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "measure/lab/labsection.h"
#include "measure/lab/lightness.h"
#include "measure/geometry/parallel.h"

namespace measure {

namespace {

using detail::ChromaEvent;
using detail::LabSection;

// Uses hue_starts() to try just the candidates from start[h] up to start[h + 1] for hue h, so
// start needs one entry more than there are hues. The buffer ev is shared by all the calls to
// spare allocations.
void moments(const LabSection& s, double* out)
{
    std::vector<ChromaEvent> ev;
    const std::vector<std::size_t> start = s.hue_starts();
    for (int h = 0; h < GamutRings::hues; h++)
        out[h] = s.empty()
            ? 0
            : s.moment(GamutRings::hue_deg(h) * M_PI / 180, start[h], start[h + 1], ev);
}

// The rings of any solid whose sections at lightness l make(l) gives, with the CIELAB volume
// between L* 0 and 100.
template <class Make>
GamutRings rings(const std::vector<double>& breaks, const Make& make, const LabVolume& v)
{
    const std::vector<detail::LightnessNode> nodes = detail::lightness_nodes(0, 100, breaks);
    const size_t H = GamutRings::hues;
    std::vector<double> s(nodes.size() * H), area(nodes.size());
    // Each node writes its own row of s and its own entry of area, so the threads need no lock;
    // make runs on several threads at once and must not alter shared state.
    parallel_for(static_cast<int>(nodes.size()), [&](int m) {
        const LabSection sec = make(nodes[m].l);
        moments(sec, &s[m * H]);
        area[m] = sec.empty() ? 0 : sec.area();
    });
    GamutRings out{};
    // These sums are not reset between slices, so each ring holds everything from L* 0 up to its
    // top. The single pass with m relies on the nodes being in slice order.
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
        // Half the step of 2 pi / H. With every acc[h] at 100 the sum is 36000 and the area 100
        // pi, that of a circle of radius 10.
        sampled *= M_PI / H;
        const double scale = sampled > 0 && volume > 0 ? volume / sampled : 1;
        for (size_t h = 0; h < H; h++)
            out.radius[slice][h] = std::sqrt(std::max(0.0, acc[h]) * scale);
    }
    out.volume_lab_0_100 = v.lab;
    out.volume_bound = v.bound;
    return out;
}

} // namespace

namespace {

// S at any hues: every segment tried.
std::vector<double> every_segment(LabSection s, const std::vector<double>& h)
{
    // The section is taken by value because try_every_segment() changes it; moment() is then given
    // the whole candidate range, as the hues need not be the rings' own.
    std::vector<double> out(h.size(), 0.0);
    if (s.empty()) return out;
    s.try_every_segment();
    std::vector<ChromaEvent> ev;
    for (size_t k = 0; k < h.size(); k++) out[k] = s.moment(h[k], 0, s.candidates.size(), ev);
    return out;
}

} // namespace

std::vector<double> chroma_moments(const LabSolid& solid, double l, const std::vector<double>& h)
{
    return every_segment(LabSection(solid, l, GamutRings::hues), h);
}

std::vector<double> chroma_moments(
    const LabSurface& surface, double l, const std::vector<double>& h)
{
    return every_segment(LabSection(surface, l, GamutRings::hues), h);
}

double chroma_moment(const LabSolid& solid, double l, double h)
{
    return chroma_moments(solid, l, {h})[0];
}

GamutRings gamut_rings(const LabSolid& solid)
{
    return rings(
        detail::lightness_breaks(solid),
        [&](double l) { return LabSection(solid, l, GamutRings::hues); }, between(solid, 0, 100));
}

GamutRings gamut_rings(const LabSurface& surface)
{
    return rings(
        detail::lightness_breaks(surface),
        [&](double l) { return LabSection(surface, l, GamutRings::hues); },
        surface_between(surface, 0, 100));
}

} // namespace measure
