#pragma once
// The optimal solid's shares computed another way than the fluxes of the exact solids: the
// computed solid's Y slices clipped by a parallelepiped (Sutherland-Hodgman) and their areas
// integrated over Y as the slicing's volume is. After measure::prepare().

namespace sliced {

// Volume of the part of the computed optimal solid inside the parallelepiped that m (rows X, Y,
// Z; columns R, G, B) makes of the unit cube.
double intersection_volume(const double (&m)[3][3]);

} // namespace sliced
