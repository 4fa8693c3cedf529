#include "render/space_sampler.h"

#include <algorithm>
#include <cmath>

namespace {

struct Place {
    Xyz xyz;
    double p[3]; // xyz carried into the space
    bool ok;     // the space has a point for it
};

constexpr double line_far = line_step * line_step;
// Half a pixel, less a little for the curvature within a cell.
constexpr double surface_reach = 0.475 / 200;
// The side a cell is cut to: a square of that side reaches surface_reach.
constexpr double cell_side = 0.95 * surface_reach * 1.4142135623730951;
constexpr int max_parts = 32;
constexpr int max_levels = 6;

bool far(const Place& a, const Place& b, double limit)
{
    if (!a.ok || !b.ok) return a.ok != b.ok;
    const double dx = a.p[0] - b.p[0], dy = a.p[1] - b.p[1], dz = a.p[2] - b.p[2];
    return dx * dx + dy * dy + dz * dz > limit;
}

double distance2(const Place& a, const Place& b)
{
    const double dx = a.p[0] - b.p[0], dy = a.p[1] - b.p[1], dz = a.p[2] - b.p[2];
    return dx * dx + dy * dy + dz * dz;
}

// How many parts an edge of squared length d2 is cut into so that the parts are at most
// cell_side long; an edge with one end out of the space in two.
int parts_of(const Place& a, const Place& b)
{
    if (!a.ok || !b.ok) return a.ok != b.ok ? 2 : 1;
    const double n = std::ceil(std::sqrt(distance2(a, b)) / cell_side);
    return n < 1 ? 1 : n > max_parts ? max_parts : static_cast<int>(n);
}

// The square of how far a point of a triangle can lie from its nearest corner, from its squared
// sides and the square of twice its area: the circumradius of an acute triangle, half the
// longest side of another.
double reach2_of(double ab, double bc, double ca, double twice_area2)
{
    const double longest = std::max({ab, bc, ca});
    if (2 * longest >= ab + bc + ca) return longest / 4;
    return ab * bc * ca / (4 * twice_area2);
}

double triangle_reach2(const Place& a, const Place& b, const Place& c)
{
    const double ux = b.p[0] - a.p[0], uy = b.p[1] - a.p[1], uz = b.p[2] - a.p[2];
    const double vx = c.p[0] - a.p[0], vy = c.p[1] - a.p[1], vz = c.p[2] - a.p[2];
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    return reach2_of(
        distance2(a, b), distance2(b, c), distance2(c, a), nx * nx + ny * ny + nz * nz);
}

constexpr double surface_reach2 = surface_reach * surface_reach;

// Whether the cell, cut into two triangles along its shorter diagonal, reaches no farther than
// surface_reach: where its dots lie as a lattice of such cells, how far a point of the skin can
// lie from the nearest dot.
bool within_reach(const Place& c00, const Place& c10, const Place& c11, const Place& c01)
{
    if (distance2(c00, c11) <= distance2(c10, c01))
        return std::max(triangle_reach2(c00, c10, c11), triangle_reach2(c00, c11, c01)) <=
            surface_reach2;
    return std::max(triangle_reach2(c00, c10, c01), triangle_reach2(c10, c11, c01)) <=
        surface_reach2;
}

// The reach the parts of a cell are cut to: a little below surface_reach, where most parts of an
// uneven cell still pass.
constexpr double split_reach = 0.95 * surface_reach;

// Into how many parts along u and along v a cell is cut: the fewest in all whose part, were the
// cell a parallelogram of its mean edges, reaches split_reach. A sheared cell (a space tilts its
// rows against its columns) may then keep long edges: its dots lie as closely as its shape
// needs, not as a square's. Each part is judged again by its own corners.
void split_counts(
    const Place& c00, const Place& c10, const Place& c11, const Place& c01, int& ku, int& kv)
{
    double a[3], b[3];
    for (int k = 0; k < 3; k++) {
        a[k] = ((c10.p[k] - c00.p[k]) + (c11.p[k] - c01.p[k])) / 2;
        b[k] = ((c01.p[k] - c00.p[k]) + (c11.p[k] - c10.p[k])) / 2;
    }
    const double aa = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
    const double bb = b[0] * b[0] + b[1] * b[1] + b[2] * b[2];
    const double ab = std::fabs(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
    const double nx = a[1] * b[2] - a[2] * b[1], ny = a[2] * b[0] - a[0] * b[2],
                 nz = a[0] * b[1] - a[1] * b[0];
    const double nn = nx * nx + ny * ny + nz * nz;
    int best = ku * kv;
    for (int parts_a = 1; parts_a <= max_parts && parts_a < best; parts_a++)
        for (int parts_b = 1; parts_b <= max_parts && parts_a * parts_b < best; parts_b++) {
            // a part's edges a / parts_a and b / parts_b, and its shorter diagonal
            const double pa = parts_a, pb = parts_b;
            const double ea = aa / (pa * pa), eb = bb / (pb * pb), eab = ab / (pa * pb);
            const double diagonal = ea + eb - 2 * eab;
            if (reach2_of(ea, eb, diagonal, nn / (pa * pa * pb * pb)) <=
                split_reach * split_reach) {
                best = parts_a * parts_b;
                ku = parts_a;
                kv = parts_b;
                break;
            }
        }
}

struct Patching {
    const Shape& shape;
    const SpaceMap& map;
    SpaceSink& out;
    int patch;

    Place at(double u, double v) const
    {
        Place q{};
        q.xyz = shape.patch_at(shape, patch, u, v);
        q.ok = map.drawn(q.xyz, q.p);
        return q;
    }

    void emit(const Place& q) const
    {
        if (q.ok) out.add(q.xyz, q.p);
    }

    // Cell [u0, u1] x [v0, v1] with corners c00 (u0, v0), c10, c11, c01, cut `level` times.
    void cell(double u0, double u1, double v0, double v1, const Place& c00, const Place& c10,
        const Place& c11, const Place& c01, int level) const
    {
        const bool any = c00.ok || c10.ok || c11.ok || c01.ok;
        const bool all = c00.ok && c10.ok && c11.ok && c01.ok;
        if (!any) return;
        if ((all && within_reach(c00, c10, c11, c01)) || level == max_levels) {
            // Each cell's first corner; the patch's far edges give their corners too.
            emit(c00);
            if (u1 == shape.nu) emit(c10);
            if (v1 == shape.nv) emit(c01);
            if (u1 == shape.nu && v1 == shape.nv) emit(c11);
            return;
        }
        int ku = std::max(parts_of(c00, c10), parts_of(c01, c11));
        int kv = std::max(parts_of(c00, c01), parts_of(c10, c11));
        if (all) split_counts(c00, c10, c11, c01, ku, kv);
        if (ku == 1 && kv == 1) ku = kv = 2;
        // The cut points, row by row along v; the cell's own corners kept as they are.
        Place g[max_parts + 1][max_parts + 1];
        for (int a = 0; a <= ku; a++)
            for (int b = 0; b <= kv; b++) {
                const bool corner = (a == 0 || a == ku) && (b == 0 || b == kv);
                if (corner)
                    g[a][b] = a == 0 ? (b == 0 ? c00 : c01) : (b == 0 ? c10 : c11);
                else
                    g[a][b] = at(u0 + (u1 - u0) * a / ku, v0 + (v1 - v0) * b / kv);
            }
        for (int a = 0; a < ku; a++)
            for (int b = 0; b < kv; b++)
                cell(u0 + (u1 - u0) * a / ku, u0 + (u1 - u0) * (a + 1) / ku,
                    v0 + (v1 - v0) * b / kv, v0 + (v1 - v0) * (b + 1) / kv, g[a][b], g[a + 1][b],
                    g[a + 1][b + 1], g[a][b + 1], level + 1);
    }
};

struct Lining {
    const Shape& shape;
    const SpaceMap& map;
    SpaceSink& out;
    int line;

    Place at(double m, Xyz& xyz) const
    {
        Place q{};
        xyz = shape.line_at(shape, line, m);
        q.ok = map.drawn(xyz, q.p);
        return q;
    }

    // Segment [m0, m1]: its first end given, its last end not yet given.
    void segment(double m0, double m1, const Place& a, const Xyz& xa, const Place& b, int h) const
    {
        if (h < max_halvings && far(a, b, line_far)) {
            Xyz xm;
            const double mm = (m0 + m1) / 2;
            const Place m = at(mm, xm);
            segment(m0, mm, a, xa, m, h + 1);
            segment(mm, m1, m, xm, b, h + 1);
            return;
        }
        if (a.ok) out.add(xa, a.p);
    }
};

} // namespace

namespace {

// The patches' grids carried into the space, row r of patch p at row p (nu + 1) + r, for the
// root cells' corners. The optimal solid's is the largest, 303 x 801; a shape with more has its
// roots' corners worked out per root.
constexpr int grid_room = 303 * 801;
Place grid[grid_room];

bool grid_fits(const Shape& s) { return s.patches * (s.nu + 1) * (s.nv + 1) <= grid_room; }

} // namespace

int grid_rows(const Shape& s) { return grid_fits(s) ? s.patches * (s.nu + 1) : 0; }

void carry_grid(const Shape& shape, const SpaceMap& map, SpaceSink& out, int begin, int end)
{
    const int nv = shape.nv + 1;
    for (int row = begin; row < end; row++) {
        const Patching p{shape, map, out, row / (shape.nu + 1)};
        const int i = row % (shape.nu + 1);
        for (int j = 0; j < nv; j++) grid[row * nv + j] = p.at(i, j);
    }
}

int root_count(const Shape& s) { return s.patches * s.nu * s.nv; }

void sample_roots(const Shape& shape, const SpaceMap& map, SpaceSink& out, int begin, int end)
{
    const bool whole = grid_fits(shape);
    const int nv = shape.nv + 1;
    for (int root = begin; root < end; root++) {
        const int patch = root / (shape.nu * shape.nv), i = root / shape.nv % shape.nu,
                  j = root % shape.nv;
        const Patching p{shape, map, out, patch};
        const int row = patch * (shape.nu + 1) + i;
        if (whole)
            p.cell(i, i + 1, j, j + 1, grid[row * nv + j], grid[(row + 1) * nv + j],
                grid[(row + 1) * nv + j + 1], grid[row * nv + j + 1], 0);
        else
            p.cell(i, i + 1, j, j + 1, p.at(i, j), p.at(i + 1, j), p.at(i + 1, j + 1),
                p.at(i, j + 1), 0);
    }
}

void sample_surface(const Shape& shape, const SpaceMap& map, SpaceSink& out)
{
    carry_grid(shape, map, out, 0, grid_rows(shape));
    sample_roots(shape, map, out, 0, root_count(shape));
}

void sample_lines(const Shape& shape, const SpaceMap& map, SpaceSink& out)
{
    for (int line = 0; line < shape.lines; line++) {
        const Lining l{shape, map, out, line};
        Xyz xa;
        Place a = l.at(0, xa);
        for (int r = 0; r < shape.line_roots; r++) {
            Xyz xb;
            const Place b = l.at(r + 1, xb);
            l.segment(r, r + 1, a, xa, b, 0);
            a = b;
            xa = xb;
        }
        if (a.ok) out.add(xa, a.p);
    }
}
