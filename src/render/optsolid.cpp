#include "render/optsolid.h"

#include "render/samplecells.h"
#include "render/winners.h"
#include "solid/optcompute.h"

#include <GL/gl.h>

double ikk[21];

namespace {

using Curves = double[nlevel][801];

struct CurveFamily {
    Curves *x, *y, *z;
};

const CurveFamily curve_families[6] = {{&kjx1, &kjy1, &kjz1}, {&kjx2, &kjy2, &kjz2},
    {&kjx3, &kjy3, &kjz3}, {&kjx4, &kjy4, &kjz4}, {&kjx5, &kjy5, &kjz5}, {&kjx6, &kjy6, &kjz6}};

// One curve's pixels, cells, midpoint cells and depths, for each part.
struct CurveCells {
    int x[801], y[801], cell[801], mid[801];
    double d[801];
};
CurveCells curve_cells[max_parts];

View batch_view;
bool batch_surface;

// One curve: every point is projected first, then its dot and midpoint are depth-tested in
// drawing order. Point j of level i of family f is sample (f nlevel + i) 801 + j of the batch.
void curve(int part, int f, int i)
{
    const double* X = (*curve_families[f].x)[i];
    const double* Y = (*curve_families[f].y)[i];
    const double* Z = (*curve_families[f].z)[i];
    const SampleKernels& k = best_kernels();
    CurveCells& c = curve_cells[part];
    k.points(batch_view, X, Y, Z, 801, c.x, c.y, c.d);
    // A dot halfway to a close previous point closes small gaps along the curve.
    k.curve(c.x, c.y, 801, c.cell, c.mid);
    Cells& cells = part_cells[part];
    int first = (f * nlevel + i) * 801;
    DotTest t(cells);
    for (int j = 0; j < 801; j++) {
        if (c.cell[j] >= 0) t.at(c.cell[j], c.d[j], first + j);
        if (c.mid[j] >= 0) t.at(c.mid[j], c.d[j], first + j);
    }
    t.put_back(cells);
}

// Where sample s lies: point j of level i of a family's curves.
struct SampleAt {
    const CurveFamily& f;
    int i, j;
};

SampleAt sample_at(int s)
{
    const int curve_index = s / 801;
    return {curve_families[curve_index / nlevel], curve_index % nlevel, s % 801};
}

void sample_xyz(int s, double& X, double& Y, double& Z)
{
    const SampleAt at = sample_at(s);
    X = (*at.f.x)[at.i][at.j];
    Y = (*at.f.y)[at.i][at.j];
    Z = (*at.f.z)[at.i][at.j];
}

void sample_ahead(int s)
{
    const SampleAt at = sample_at(s);
    __builtin_prefetch(&(*at.f.x)[at.i][at.j]);
    __builtin_prefetch(&(*at.f.y)[at.i][at.j]);
    __builtin_prefetch(&(*at.f.z)[at.i][at.j]);
}

// A part's share of the curves, in drawing order: for each pair of families, level by level,
// the pair's first family and then its second.
void curves_part(int part)
{
    const int levels = batch_surface ? 301 : 21;
    int begin, end;
    share_of(part, 3 * levels * 2, begin, end);
    for (int index = begin; index < end; index++) {
        const int pair = index / (2 * levels), n = index / 2 % levels;
        const int i = batch_surface ? n : (int)ikk[n];
        curve(part, 2 * pair + index % 2, i);
    }
}

// The level curves' dots through the depth test; their winners stay in the parts' cells for the
// caller to hand over.
void curves(const View& view, bool surface)
{
    ikk[0] = 5;
    for (int n = 1; n < 20; n++) ikk[n] = 15 * n;
    ikk[20] = 295;

    batch_view = view;
    batch_surface = surface;
    resolve_dots(curves_part, 3 * (surface ? 301 : 21) * 2);
}

} // namespace

void optsolid(const View& view, bool surface)
{
    glPointSize(1.0);
    curves(view, surface);
    winners_out(sample_xyz, sample_ahead);
}

void optcage(const View& view)
{
    glPointSize(1.0);
    curves(view, false);
    winners_white();
}
