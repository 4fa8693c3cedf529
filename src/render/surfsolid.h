#pragma once
// Draws a sampled surface (a table-based profile's solid) as the RGB cubes are drawn: the same
// ngrid + 1 lines of each of the twelve families on the cube's faces at the stepped values
// (k dgrid)^1.5, the same 1000 samples along each, every sample the point of the surface over
// its face coordinates, depth-tested as dots.
//
// The point over face coordinates (u, v): in the grid square (iu, iv) holding it (the last
// square for u or v = 1), with corners A (iu, iv), B (iu + 1, iv), C (iu + 1, iv + 1) and
// D (iu, iv + 1) and local coordinates su = u n - iu, sv = v n - iv, on the triangle ABC when
// su >= sv, else ACD, the plane A + su Eu + sv Ev with (Eu, Ev) = (B - A, C - B) or
// (C - D, D - A). Along a line, where one coordinate runs over m and the other stays at the
// stepped value t, that is K + m Q, with
//   u running: K = (A + tv Ev) - iu Eu, Q = n Eu    (tv = t n - iv)
//   v running: K = (A + tu Eu) - iv Ev, Q = n Ev    (tu = t n - iu)
// each coordinate worked out in that order, and the sample's XYZ is K + m Q.

#include "color/sampled_surface.h"
#include "render/view.h"

// The surface, each dot in its display colour through the matrices loaded by setmatrix.
void surfsolid(const View& view, const SampledSurface& surface, int ngrid, double dgrid);
// Its wireframe dots (ngrid 10, dgrid 0.1), all white, through the same depth test: a cage.
void surfcage(const View& view, const SampledSurface& surface);
