#pragma once
// The solids of the table of solids as exact solids in the CIELAB frame, for the CIELAB and XYZ
// volumes, coverages and gamut rings: RGB solids as parallelepipeds, the optimal solid as the
// zonotope of the 0.5 nm samples.

#include <vector>

#include "measure/labsolid.h"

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

} // namespace measure
