#pragma once
// The solids of the table of solids in the CIELAB frame, for the CIELAB and XYZ volumes,
// coverages and gamut rings: RGB solids as parallelepipeds, the optimal solid as the zonotope of
// the 0.5 nm samples, both exact; a profile's sampled surface as its closed surface of triangles.

#include <vector>

#include "measure/gamutrings.h"
#include "measure/labsolid.h"
#include "measure/labsurface.h"

namespace measure {

// One generator per 0.5 nm sample, h * 0.01 * dd65 * (x-bar, y-bar, z-bar) / yy0, the two end
// samples at half weight as in the reference white's trapezoid sum: they add up to the white.
std::vector<Vec3> optimal_generators();

// Whether the solid is one of the kinds held exactly (RGB solids and the optimal solid).
bool has_lab_solid(int model);
// Built on first use, after prepare(); then kept for the run.
const LabSolid& lab_solid(int model);

// The CIELAB and XYZ volume of any solid of the table: an exact solid's, or a sampled surface's
// (a profile's tables) as that closed surface of triangles.
LabVolume lab_volume(int model);

// A surface solid's closed surface, with its cube's corners; built on first use, then kept.
const LabSurface& lab_surface(int model);

// Every ordered pair of the solids given, of any kind: [a][b] is a against b. Pairs of exact
// solids from their exact figures (measure/labsolid.h); pairs with a surface solid by rays
// (measure/rayvolumes.h): the coverage as the rays' intersection over the rays' volume, the
// ratio of the volumes of lab_volume.
std::vector<std::vector<PairFigures>> compare_solids(const std::vector<int>& models);

// The gamut rings of any solid of the table.
GamutRings solid_rings(int model);

} // namespace measure
