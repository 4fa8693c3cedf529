#pragma once
// A solid as the other spaces than XYZ sample it: its surface as patches, grids of root cells
// over which XYZ is known at every point, and its wireframe as lines, each a run of root
// segments. Between the points the solid is given at, a patch is interpolated in XYZ (a cube's
// faces are planes anyway), so that what a space bends can be sampled as finely as it needs.

#include "color/colorspace.h"
#include "color/sampled_surface.h"
#include "color/xyz.h"

struct Shape {
    Matrix3 to_xyz{};                        // a cube's columns
    const SampledSurface* sampled = nullptr; // a sampled surface
    double stepped[11]{};                    // the wireframe's stepped values, (k 0.1)^1.5
    int patches = 0, nu = 0, nv = 0;         // patches of nu x nv root cells; u in [0, nu]
    Xyz (*patch_at)(const Shape& s, int patch, double u, double v) = nullptr;
    int lines = 0, line_roots = 0; // lines of line_roots root segments; m in [0, line_roots]
    Xyz (*line_at)(const Shape& s, int line, double m) = nullptr;
};

// The RGB cube of a colour space: its six faces, each 16 x 16 roots, and the wireframe's lines
// on them, the twelve families of render/cube_lines.h at the stepped values of ngrid 10.
Shape cube_shape(const Matrices& m);
// The optimal solid (after optcompute): the level curves of Y slicing, going up, as one patch of
// 302 x 800 root cells whose rows are black, the 301 levels and the white, and as wireframe the
// 126 curves of the XYZ wireframe, each point to the next a straight segment.
Shape optimal_shape();
// A sampled surface: its six faces on their own grids, and the cube's wireframe lines over them,
// each point the surface's point over its face coordinates as render/surfsolid.h gives it.
Shape sampled_shape(const SampledSurface& surface);
