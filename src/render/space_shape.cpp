#include "render/space_shape.h"

#include "color/refwhite.h"
#include "render/cube_lines.h"
#include "solid/optcompute.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int cube_roots = 16;

Xyz lerp(const Xyz& a, const Xyz& b, double t)
{
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

// The cell of a coordinate on a grid of n cells, and the coordinate within it; the last cell
// holds the far edge.
int cell_of(double u, int n, double& f)
{
    int i = static_cast<int>(u);
    if (i > n - 1) i = n - 1;
    f = u - i;
    return i;
}

void stepped_values(double out[11])
{
    out[0] = 0.0;
    for (int k = 1; k <= 10; k++) out[k] = std::exp(1.5 * std::log(k * 0.1));
}

// Channel values on face f (channel f / 2 at f % 2) with the face's u and v channels at (a, b).
Xyz cube_point(const Shape& s, int face, double a, double b)
{
    const int axis = face / 2;
    double rgb[3];
    rgb[axis] = face % 2;
    rgb[(axis + 1) % 3] = a;
    rgb[(axis + 2) % 3] = b;
    return apply(s.to_xyz, {rgb[0], rgb[1], rgb[2]});
}

Xyz cube_patch(const Shape& s, int patch, double u, double v)
{
    return cube_point(s, patch, u / cube_roots, v / cube_roots);
}

Xyz cube_line(const Shape& s, int line, double m)
{
    const CubeLines& f = cube_lines[line / 11];
    const double v = s.stepped[line % 11], run = m / cube_roots;
    return f.first_stepped ? cube_point(s, f.face, v, run) : cube_point(s, f.face, run, v);
}

// The optimal patch's grid: row 0 black, rows 1 to 301 the levels, row 302 the white; column j
// the point of the level's section in the direction 2 pi j / 800 about the neutral axis, from
// X toward Z (column 800 is column 0 again). The curves' own points crowd where the band walk
// moves slowly and leave gaps where it moves fast, differently from level to level; each
// section being convex (the solid is), both families' points of a level, in order of their
// direction, make its outline, and the rays cut it at even turns.
constexpr int turns = 800;
double optimal_grid_points[nlevel + 2][turns + 1][3];
bool optimal_grid_made;

void section(int level, double (*row)[3])
{
    static double angle[2 * 801];
    static int order[2 * 801];
    static double px[2 * 801], pz[2 * 801];
    const double y = kjy1[level][0], cx = xxn * y, cz = zzn * y;
    const int n = 2 * 801;
    for (int k = 0; k < n; k++) {
        const int j = k % 801;
        px[k] = (k < 801 ? kjx1 : kjx2)[level][j] - cx;
        pz[k] = (k < 801 ? kjz1 : kjz2)[level][j] - cz;
        angle[k] = std::atan2(pz[k], px[k]);
        order[k] = k;
    }
    std::sort(order, order + n, [](int a, int b) { return angle[a] < angle[b]; });
    int next = 0; // the first point at or past the ray's direction
    for (int j = 0; j < turns; j++) {
        const double t = -3.14159265358979323846 + 2 * 3.14159265358979323846 * j / turns;
        while (next < n && angle[order[next]] < t) next++;
        const int q = order[next % n], p = order[(next + n - 1) % n];
        // The ray c + s (cos t, sin t) meets the segment from P to Q.
        const double dx = std::cos(t), dz = std::sin(t);
        const double ex = px[q] - px[p], ez = pz[q] - pz[p];
        const double den = dx * ez - dz * ex;
        double f = den != 0 ? (px[p] * ez - pz[p] * ex) / den : 0;
        if (!(f >= 0)) f = std::hypot(px[p], pz[p]);
        row[j][0] = cx + f * dx;
        row[j][1] = y;
        row[j][2] = cz + f * dz;
    }
    row[turns][0] = row[0][0];
    row[turns][1] = row[0][1];
    row[turns][2] = row[0][2];
}

void make_optimal_grid()
{
    for (int j = 0; j <= turns; j++) {
        double* black = optimal_grid_points[0][j];
        double* white = optimal_grid_points[nlevel + 1][j];
        black[0] = black[1] = black[2] = 0.0;
        white[0] = xxn;
        white[1] = 1.0;
        white[2] = zzn;
    }
    for (int i = 0; i < nlevel; i++) section(i, optimal_grid_points[i + 1]);
    optimal_grid_made = true;
}

Xyz optimal_grid(int r, int j)
{
    const double* p = optimal_grid_points[r][j];
    return {p[0], p[1], p[2]};
}

// A root cell is 2 x 2 cells of the grid (nlevel + 1 = 302 rows): the levels lie closer than
// the dots need in most places, and where a space stretches them the root is cut anyway, at its
// halves first, which are grid points.
constexpr int root_span = 2;

Xyz optimal_patch(const Shape&, int, double u, double v)
{
    double fu, fv;
    const int r = cell_of(u * root_span, nlevel + 1, fu), j = cell_of(v * root_span, turns, fv);
    const Xyz low = lerp(optimal_grid(r, j), optimal_grid(r + 1, j), fu);
    const Xyz high = lerp(optimal_grid(r, j + 1), optimal_grid(r + 1, j + 1), fu);
    return lerp(low, high, fv);
}

// Curve n of family f, as the XYZ wireframe draws them: for each pair of families, level by
// level, the pair's first family and then its second.
Xyz optimal_line(const Shape&, int line, double m)
{
    using Curves = double[nlevel][801];
    static Curves* const xs[6] = {&kjx1, &kjx2, &kjx3, &kjx4, &kjx5, &kjx6};
    static Curves* const ys[6] = {&kjy1, &kjy2, &kjy3, &kjy4, &kjy5, &kjy6};
    static Curves* const zs[6] = {&kjz1, &kjz2, &kjz3, &kjz4, &kjz5, &kjz6};
    const int pair = line / 42, n = line / 2 % 21, f = 2 * pair + line % 2;
    const int i = n == 0 ? 5 : n == 20 ? 295 : 15 * n; // the XYZ wireframe's levels
    double t;
    const int j = cell_of(m, 800, t);
    const Xyz a{(*xs[f])[i][j], (*ys[f])[i][j], (*zs[f])[i][j]};
    const Xyz b{(*xs[f])[i][j + 1], (*ys[f])[i][j + 1], (*zs[f])[i][j + 1]};
    return lerp(a, b, t);
}

// The surface's point over grid coordinates (u, v) of a face, on the triangle of its square
// that holds it (render/surfsolid.h).
Xyz sampled_point(const SampledSurface& s, int face, double u, double v)
{
    double su, sv;
    const int iu = cell_of(u, s.cells, su), iv = cell_of(v, s.cells, sv);
    const Xyz A = s.at(face, iu, iv), B = s.at(face, iu + 1, iv), C = s.at(face, iu + 1, iv + 1),
              D = s.at(face, iu, iv + 1);
    const Xyz Eu = su >= sv ? B - A : C - D;
    const Xyz Ev = su >= sv ? C - B : D - A;
    return {(A.x + su * Eu.x) + sv * Ev.x, (A.y + su * Eu.y) + sv * Ev.y,
        (A.z + su * Eu.z) + sv * Ev.z};
}

Xyz sampled_patch(const Shape& s, int patch, double u, double v)
{
    return sampled_point(*s.sampled, patch, u, v);
}

Xyz sampled_line(const Shape& s, int line, double m)
{
    const CubeLines& f = cube_lines[line / 11];
    const double v = s.stepped[line % 11] * s.sampled->cells;
    return f.first_stepped ? sampled_point(*s.sampled, f.face, v, m)
                           : sampled_point(*s.sampled, f.face, m, v);
}

} // namespace

Shape cube_shape(const Matrices& m)
{
    Shape s;
    s.to_xyz = m.to_xyz();
    stepped_values(s.stepped);
    s.patches = 6;
    s.nu = s.nv = cube_roots;
    s.patch_at = cube_patch;
    s.lines = 12 * 11;
    s.line_roots = cube_roots;
    s.line_at = cube_line;
    return s;
}

Shape optimal_shape()
{
    if (!optimal_grid_made) make_optimal_grid();
    Shape s;
    s.patches = 1;
    s.nu = (nlevel + 1) / root_span;
    s.nv = turns / root_span;
    s.patch_at = optimal_patch;
    s.lines = 6 * 21;
    s.line_roots = 800;
    s.line_at = optimal_line;
    return s;
}

Shape sampled_shape(const SampledSurface& surface)
{
    Shape s;
    s.sampled = &surface;
    stepped_values(s.stepped);
    s.patches = 6;
    s.nu = s.nv = surface.cells;
    s.patch_at = sampled_patch;
    s.lines = 12 * 11;
    s.line_roots = surface.cells;
    s.line_at = sampled_line;
    return s;
}
