#pragma once
// From a profile's connection space (XYZ, D50 white) into the viewer's frame (XYZ, its own
// white W at Y = 1): the inverse of the Bradford adaptation from W to D50, so that a profile's
// colours, carried there and back, are the ones every colour-managed program reports.

#include "own/surface.h"
#include "color/matrix3.h"

namespace own {

// The matrix that carries PCS XYZ into the frame of white (Y = 1): it takes the D50 white onto
// white. For the viewer, white = (xxn, 1, zzn) after interp(); refwhite().
Matrix3 pcs_to_frame(const Xyz& white);

// A profile's RGB-to-XYZ matrix or sampled surface carried by a. The orientation of the surface
// stays outward: a has a positive determinant.
Matrix3 carry(const Matrix3& a, const Matrix3& pcs_matrix);
void carry(const Matrix3& a, Surface& surface);

} // namespace own
