/*
 * Makes the solids' CIELAB forms and works out how solids compare. Each form is kept under its
 * solid number and handed out by reference, and all are made in the same frame. Exact solids are
 * compared in one joint pass, while a list with a sampled surface also goes through rays; the
 * shares of the optimal solid come from these comparisons and serve the coverage queries.
 */
#include "measure/labtable.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "color/lab.h"
#include "color/refwhite.h"
#include "color/solids.h"
#include "color/spectra.h"
#include "measure/measure.h"
#include "measure/overloaded.h"

namespace measure {

std::vector<Vec3> optimal_generators()
{
    std::vector<Vec3> g;
    for (int j = 0; j < nmax10; j++) {
        double s = h * 0.01 * dd65[j] / yy0;
        if (j == 0 || j == nmax10 - 1) s *= 0.5;
        g.push_back({s * xxbar[j], s * yybar[j], s * zzbar[j]});
    }
    return g;
}

namespace {

const double (&frame())[3][3]
{
    static double t[3][3];
    static bool done = false;
    if (!done) {
        lab_frame(t);
        done = true;
    }
    return t;
}

// Solid model's entry of a cache by solid number, made on first use.
template <class T, class Make>
const T& kept(std::vector<std::unique_ptr<T>>& made, int model, Make make)
{
    // Growing the vector moves the pointers, not the solids, so references handed out earlier stay
    // valid. Model 5 in an empty cache makes six entries, 0 to 4 still null.
    if (made.size() <= static_cast<std::size_t>(model)) made.resize(model + 1);
    std::unique_ptr<T>& s = made[model];
    // Once the entry exists make is not run, so a later call with another matrix or surface for
    // the same number gets the first solid.
    if (!s) s = std::make_unique<T>(make());
    return *s;
}

// Shared by boxes and the optimal solid, so a solid number must stand for just one of them.
std::vector<std::unique_ptr<LabSolid>> exact_made;

} // namespace

const LabSolid& detail::lab_box(int model, const double (&m)[3][3])
{
    return kept(exact_made, model, [&] { return LabSolid::parallelepiped(m, frame()); });
}

const LabSolid& detail::lab_optimal(int model)
{
    return kept(exact_made, model, [] { return LabSolid(optimal_generators(), frame()); });
}

const LabSurface& detail::lab_surface(int model, const SampledSurface& s)
{
    static std::vector<std::unique_ptr<LabSurface>> made;
    return kept(made, model, [&] {
        std::vector<Vec3> corners;
        // Faces 0 and 1 (red at 0 and at 1) hold the cube's eight corners between them.
        for (int face = 0; face < 2; face++)
            for (int u : {0, s.cells})
                for (int v : {0, s.cells}) {
                    const Xyz& p = s.at(face, u, v);
                    corners.push_back(p);
                }
        return LabSurface(s.vertex, s.triangle, corners, frame());
    });
}

LabVolume detail::lab_surface_volume(const SampledSurface& s)
{
    return surface_volume(s.vertex, s.triangle, frame());
}

std::vector<std::vector<PairFigures>> compare_solids(const std::vector<int>& models)
{
    const std::size_t n = models.size();
    std::vector<std::vector<PairFigures>> out(n, std::vector<PairFigures>(n));
    std::vector<RaySolid> rays;
    for (int m : models) rays.push_back(lab_form(m));
    // Positions in models of the exact solids: for box, surface, box it is {0, 2}, and
    // figures[1][0] lands in out[2][0].
    std::vector<std::size_t> exact;
    std::vector<const LabSolid*> solids;
    for (std::size_t k = 0; k < n; k++)
        if (const auto* s = std::get_if<const LabSolid*>(&rays[k])) {
            exact.push_back(k);
            solids.push_back(*s);
        }
    if (!exact.empty()) {
        // The optimal solid's facets are gone through once for all exact pairs.
        const auto figures = compare_all(solids);
        for (std::size_t a = 0; a < exact.size(); a++)
            for (std::size_t b = 0; b < exact.size(); b++) out[exact[a]][exact[b]] = figures[a][b];
    }
    if (exact.size() == n) return out;
    std::vector<LabVolume> volume;
    for (int m : models) volume.push_back(lab_volume(m));
    const auto q = ray_volumes(rays);
    auto is_exact = [&](std::size_t k) { return std::holds_alternative<const LabSolid*>(rays[k]); };
    for (std::size_t a = 0; a < n; a++)
        for (std::size_t b = 0; b < n; b++) {
            if (is_exact(a) && is_exact(b)) continue;
            // With 40 for a, 60 for b and 30 shared, [a][b] covers 0.5 and [b][a] 0.75. Both
            // volumes in a coverage come from the same rays, so their quadrature errors are not
            // independent.
            out[a][b] = {{q[a][b].lab / q[b][b].lab, volume[a].lab / volume[b].lab},
                {q[a][b].xyz / q[b][b].xyz, volume[a].xyz / volume[b].xyz}};
        }
    return out;
}

const std::vector<OptimalShares>& optimal_shares()
{
    static std::vector<OptimalShares> shares;
    static bool done = false;
    if (done) return shares;
    shares.assign(solid_count() + 1, OptimalShares{});
    const int optimal = optimal_solid();
    std::vector<int> exact, sampled;
    for (int n = 1; n <= solid_count(); n++)
        (std::holds_alternative<const LabSolid*>(lab_form(n)) ? exact : sampled).push_back(n);
    const auto pairs = compare_solids(exact);
    // Equals exact.size() when the table has no optimal solid, which the test in the loop catches
    // before pairs is indexed.
    const auto o = std::find(exact.begin(), exact.end(), optimal) - exact.begin();
    for (std::size_t i = 0; i < exact.size(); i++)
        if (o != std::ssize(exact) && exact[i] != optimal) {
            shares[exact[i]].covers_optimal = pairs[i][o];
            shares[exact[i]].optimal_covers = pairs[o][i];
        }
    for (int n : sampled)
        if (optimal != 0) {
            // Each surface is paired with the optimal solid on its own, so no work goes into pairs
            // of two surfaces.
            const auto f = compare_solids({n, optimal});
            shares[n].covers_optimal = f[0][1];
            shares[n].optimal_covers = f[1][0];
        }
    for (int n = 1; n <= solid_count(); n++) shares[n].volume = lab_volume(n);
    // Set last: if a step above throws, the next call starts over, and assign clears what was half
    // filled.
    done = true;
    return shares;
}

double volume(int model) { return lab_volume(model).xyz; }
double covers_optimal(int model)
{
    return std::clamp(optimal_shares()[model].covers_optimal.xyz.covers, 0.0, 1.0);
}
double outside_optimal(int model)
{
    // An optimal_covers of 0.97 leaves 0.03 outside. For the optimal solid itself, whose pairs
    // stay zero, this gives 1.
    return std::clamp(1 - optimal_shares()[model].optimal_covers.xyz.covers, 0.0, 1.0);
}

GamutRings solid_rings(int model)
{
    return std::visit(overloaded{[](const LabSolid* s) { return gamut_rings(*s); },
                          [](const LabSurface* s) { return gamut_rings(*s); }},
        lab_form(model));
}

} // namespace measure
