#pragma once
// Samples a shape (render/space_shape.h) as densely as a space needs it, so that its surface
// carried into the space is a closed skin of dots and its lines run without gaps.
//
// A surface patch is cut, root cell by root cell, into cells of its (u, v) coordinates, and
// gives one dot per cell, at its first corner (and the patch's far edges at theirs). A cell is
// cut again while a point of it can lie more than 0.475 pixel from its nearest corner (over the
// two triangles of its shorter diagonal): along u and along v into the fewest equal parts in all
// that would pass, with a little to spare, were the cell as even as a parallelogram, or in two
// each way where it is small already. So every pixel that the skin covers holds a dot, seen from
// any direction (a projection only shortens distances). A line is cut in halves where its ends land more than
// line_step apart, and gives its leaves' first ends and its last end. A place the space has no
// point for (black in xyY) is cut towards until a few levels deep (max_halvings for a line).

#include "color/view_space.h"
#include "render/space_shape.h"

inline constexpr double line_step = 0.95 / 200;
inline constexpr int max_halvings = 24;

// Where the samples go, in sampling order: each dot's XYZ and its drawn coordinates.
struct SpaceSink {
    virtual void add(const Xyz& xyz, const double drawn[3]) = 0;

protected:
    ~SpaceSink() = default;
};

void sample_surface(const Shape& shape, const SpaceMap& map, SpaceSink& out);

// The same in pieces that may run side by side: first every row [0, grid_rows) of the roots'
// corners carried into the space, in any pieces, then the roots [0, root_count) in pieces whose
// samples, put one after the other in the roots' order, are those of sample_surface.
int grid_rows(const Shape& shape);
void carry_grid(const Shape& shape, const SpaceMap& map, SpaceSink& out, int begin, int end);
int root_count(const Shape& shape);
void sample_roots(const Shape& shape, const SpaceMap& map, SpaceSink& out, int begin, int end);
void sample_lines(const Shape& shape, const SpaceMap& map, SpaceSink& out);
