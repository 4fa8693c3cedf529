#pragma once
// The five gamuts as exact solids in the CIELAB frame, for the tests of their volumes and rings.

#include <vector>

#include "measure/lab/labsolid.h"

namespace gamuts {

// Resamples the tables and works out the white (once).
void load();
// The normalized adapted frame of CIELAB.
const double (&frame())[3][3];
// The optimal solid's generators in XYZ: one per 0.5 nm sample, the two ends at half weight.
std::vector<measure::Vec3> optimal_generators();
// RGB-to-XYZ matrix of RGB model 1..4.
void rgb_matrix(int model, double (&m)[3][3]);
// Solid 1..5 (5: the optimal solid), built once.
const measure::LabSolid& solid(int model);

// Sum over all triples of |det(g_i, g_j, g_k)|: the zonotope's volume in closed form.
double zonotope_volume(const std::vector<measure::Vec3>& g);

} // namespace gamuts
