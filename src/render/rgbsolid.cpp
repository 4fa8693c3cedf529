#include "render/rgbsolid.h"

#include "color/colorspace.h"
#include "render/cube_lines.h"
#include "render/samplecells.h"
#include "render/winners.h"

#include <GL/gl.h>

#include <array>
#include <cmath>

namespace {

enum Channel { none, R, G, B };

// One family of lines on a cube face. A sample is fixed + a * first + b * second, summed
// left to right, where (a, b) is (v, m) when the first channel is the stepped one and
// (m, v) otherwise; a face at 0 has no fixed channel, a face at 1 adds its column unscaled.
struct Family {
    Channel fixed, first, second;
    bool first_stepped;
};

// The cube's line families (render/cube_lines.h), each face's channels spelled out.
constexpr std::array<Family, 12> families_of_cube_lines()
{
    std::array<Family, 12> out{};
    for (int i = 0; i < 12; i++) {
        const int axis = cube_lines[i].face / 2, side = cube_lines[i].face % 2;
        out[i] = {side ? Channel(R + axis) : none, Channel(R + (axis + 1) % 3),
            Channel(R + (axis + 2) % 3), cube_lines[i].first_stepped};
    }
    return out;
}
constexpr std::array<Family, 12> families = families_of_cube_lines();

// This batch's cube: the matrix columns of R, G and B, by Channel.
Xyz columns[4];

Xyz column(Channel c) { return columns[c]; }

View batch_view;

double running[1000]; // m = (1e-6 j) j of sample j = 1..1000, at index j - 1

// This batch's grid: intervals and step, and the stepped values of its first lines.
int grid_n;
double grid_step;
double steps[201];
int lines;

// (k dgrid)^1.5 crowds the lines toward the channel's 0 end; k = 0 takes no logarithm.
double stepped(int k) { return k <= lines ? steps[k] : std::exp(1.5 * std::log(k * grid_step)); }

// One line's cells and depths, and the dots that can change the depth test, for each part.
int lcell[max_parts][1000];
double ld[max_parts][1000];
int lkeep[max_parts][1000 + 8];

// One line of a family, stepped value v. Whatever does not change along the line is worked
// out once, as the same operation on the same operands as in the per-sample sum:
//   face at 0, stepped first:  v * c1 + m * c2           -> v * c1 once
//   face at 0, running first:  m * c1 + v * c2           -> v * c2 once
//   face at 1, stepped first:  (base + v * c1) + m * c2  -> base + v * c1 once
//   face at 1, running first:  (base + m * c1) + v * c2  -> v * c2 once
template <bool fixed, bool first_stepped>
Xyz constant_part(const Xyz& base, const Xyz& c1, const Xyz& c2, double v)
{
    if (first_stepped) {
        return fixed ? Xyz{base.x + v * c1.x, base.y + v * c1.y, base.z + v * c1.z}
                     : Xyz{v * c1.x, v * c1.y, v * c1.z};
    }
    return {v * c2.x, v * c2.y, v * c2.z};
}

// The sample at running value m, given the constant part k.
template <bool fixed, bool first_stepped>
Xyz place(const Xyz& base, const Xyz& c1, const Xyz& c2, const Xyz& k, double m)
{
    if (first_stepped) return {k.x + m * c2.x, k.y + m * c2.y, k.z + m * c2.z};
    if (fixed)
        return {(base.x + m * c1.x) + k.x, (base.y + m * c1.y) + k.y, (base.z + m * c1.z) + k.z};
    return {m * c1.x + k.x, m * c1.y + k.y, m * c1.z + k.z};
}

// The samples of a line are placed and projected first, then depth-tested one by one in
// order; sample j of line k of family f is sample (f (ngrid + 1) + k) 1000 + j of the batch.
// m c1 + k and k + m c1 are the same sum.
template <bool fixed, bool first_stepped>
void line(int part, const Xyz& base, const Xyz& c1, const Xyz& c2, double v, int first)
{
    Xyz k = constant_part<fixed, first_stepped>(base, c1, c2, v);
    LineForm f = first_stepped ? LineForm{k.x, k.y, k.z, c2.x, c2.y, c2.z, 0, 0, 0, false}
        : fixed ? LineForm{base.x, base.y, base.z, c1.x, c1.y, c1.z, k.x, k.y, k.z, true}
                : LineForm{k.x, k.y, k.z, c1.x, c1.y, c1.z, 0, 0, 0, false};
    int* cell = lcell[part];
    double* d = ld[part];
    int* keep = lkeep[part];
    const SampleKernels& kernels = best_kernels();
    kernels.line(batch_view, f, running, 1000, cell, d);
    Cells& cells = part_cells[part];
    const int n = kernels.thin(cell, d, 1000, keep);
    DotTest t(cells);
    for (int i = 0; i < n; i++) t.at(cell[keep[i]], d[keep[i]], first + keep[i]);
    t.put_back(cells);
}

template <bool fixed, bool first_stepped>
Xyz sample_of(const Xyz& base, const Xyz& c1, const Xyz& c2, double v, int j)
{
    Xyz k = constant_part<fixed, first_stepped>(base, c1, c2, v);
    return place<fixed, first_stepped>(base, c1, c2, k, running[j]);
}

// A winner's XYZ for its colour, placed again from its sample's number as the plain per-sample
// sum places it.
void sample_xyz(int s, double& X, double& Y, double& Z)
{
    int j = s % 1000, line_index = s / 1000;
    const Family& f = families[line_index / (grid_n + 1)];
    double v = stepped(line_index % (grid_n + 1));
    Xyz base = column(f.fixed), c1 = column(f.first), c2 = column(f.second);
    Xyz p;
    if (f.fixed != none)
        p = f.first_stepped ? sample_of<true, true>(base, c1, c2, v, j)
                            : sample_of<true, false>(base, c1, c2, v, j);
    else
        p = f.first_stepped ? sample_of<false, true>(base, c1, c2, v, j)
                            : sample_of<false, false>(base, c1, c2, v, j);
    X = p.x;
    Y = p.y;
    Z = p.z;
}

// A part's share of the batch's lines, in drawing order: family by family, line k of family f
// being line f (ngrid + 1) + k.
void lines_part(int part)
{
    const int per_family = grid_n + 1;
    int begin, end;
    share_of(part, 12 * per_family, begin, end);
    for (int index = begin; index < end; index++) {
        const Family& f = families[index / per_family];
        const double v = stepped(index % per_family);
        const int first = index * 1000; // the batch's number of the line's first sample
        Xyz base = column(f.fixed), c1 = column(f.first), c2 = column(f.second);
        if (f.fixed != none) {
            if (f.first_stepped)
                line<true, true>(part, base, c1, c2, v, first);
            else
                line<true, false>(part, base, c1, c2, v, first);
        } else {
            if (f.first_stepped)
                line<false, true>(part, base, c1, c2, v, first);
            else
                line<false, false>(part, base, c1, c2, v, first);
        }
    }
}

// The dots of the cube spanned by the columns, through the depth test; their winners stay in
// the parts' cells for the caller to hand over.
void cube(const View& view, const Matrices& m, int ngrid, double dgrid)
{
    const Matrix3 to_xyz = m.to_xyz();
    columns[R] = to_xyz.column(0);
    columns[G] = to_xyz.column(1);
    columns[B] = to_xyz.column(2);
    columns[none] = {0.0, 0.0, 0.0};

    // The same stepped values serve all twelve families.
    grid_n = ngrid;
    grid_step = dgrid;
    lines = ngrid < 200 ? ngrid : 200;
    steps[0] = 0.0;
    for (int k = 1; k <= lines; k++) steps[k] = std::exp(1.5 * std::log(k * dgrid));

    for (int j = 1; j <= 1000; j++) running[j - 1] = (1e-6 * j) * j;

    batch_view = view;
    resolve_dots(lines_part, 12 * (ngrid + 1));
}

} // namespace

void rgbsolid(const View& view, int ngrid, double dgrid)
{
    glPointSize(1.0);
    cube(view, loaded_matrices(), ngrid, dgrid);
    winners_out(sample_xyz);
}

void rgbcage(const View& view, const Matrices& m)
{
    glPointSize(1.0);
    cube(view, m, 10, 0.1);
    winners_white();
}
