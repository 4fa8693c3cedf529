#pragma once
// From a profile's connection space (XYZ, D50 white) into the viewer's frame (XYZ, its own
// white W at Y = 1): the inverse of the Bradford adaptation from W to D50, so that a profile's
// colours, carried there and back, are the ones every colour-managed program reports.

#include "color/extra/surface.h"

namespace extra {

// The matrix that carries PCS XYZ into the frame of white (X, Y, Z with Y = 1): it takes the
// D50 white onto white. For the viewer, white = (xxn, 1, zzn) after interp(); refwhite().
void pcs_to_frame(const double white[3], double a[3][3]);

// A profile's RGB-to-XYZ matrix or sampled surface carried by a. The orientation of the surface
// stays outward: a has a positive determinant.
void carry(const double a[3][3], const double pcs_matrix[3][3], double frame_matrix[3][3]);
void carry(const double a[3][3], Surface& surface);

} // namespace extra
