#pragma once
// The solids of the table of solids in the CIELAB frame, for the CIELAB and XYZ volumes,
// coverages and gamut rings: RGB solids as parallelepipeds, the optimal solid as the zonotope of
// the 0.5 nm samples, both exact; a profile's sampled surface as its closed surface of triangles.

#include <vector>

#include "color/sampled_surface.h"
#include "measure/gamutrings.h"
#include "measure/lab/labsolid.h"
#include "measure/lab/labsurface.h"
#include "measure/lab/rayvolumes.h"

namespace measure {

// One generator per 0.5 nm sample, h * 0.01 * dd65 * (x-bar, y-bar, z-bar) / yy0, the two end
// samples at half weight as in the reference white's trapezoid sum: they add up to the white.
std::vector<Vec3> optimal_generators();

// Solid model in the CIELAB frame, exact or as its closed surface; after prepare_forms(). Built
// on first use, then kept for the run.
RaySolid lab_form(int model);

// The CIELAB and XYZ volume of any solid of the table: an exact solid's, or a sampled surface's
// (a profile's tables) as that closed surface of triangles.
LabVolume lab_volume(int model);

// Every ordered pair of the solids given, of any kind: [a][b] is a against b. Pairs of exact
// solids from their exact figures (measure/labsolid.h); pairs with a sampled surface by rays
// (measure/rayvolumes.h): the coverage as the rays' intersection over the rays' volume, the
// ratio of the volumes of lab_volume.
std::vector<std::vector<PairFigures>> compare_solids(const std::vector<int>& models);

// A solid of the table and the optimal solid: its volumes, and each one against the other.
struct OptimalShares {
    LabVolume volume;
    PairFigures covers_optimal; // the solid against the optimal solid: |S and O| / |O|
    PairFigures optimal_covers; // the optimal solid against it: |S and O| / |S|
};
// Per solid number (entry 0 unused); the pairs are zero for the optimal solid itself and when
// the table has none. The exact solids from one pass over the optimal solid's facets; each
// sampled surface by rays. Worked out on first use, then kept.
const std::vector<OptimalShares>& optimal_shares();

// The gamut rings of any solid of the table.
GamutRings solid_rings(int model);

namespace detail {

// The forms lab_form() gives, built on first use and kept per solid number.
const LabSolid& lab_box(int model, const double (&m)[3][3]);
const LabSolid& lab_optimal(int model);
const LabSurface& lab_surface(int model, const SampledSurface& s);
// A sampled surface's volumes, by fluxes through its triangles.
LabVolume lab_surface_volume(const SampledSurface& s);

} // namespace detail

} // namespace measure
