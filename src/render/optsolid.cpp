#include "render/optsolid.h"

#include "color/colorspace.h"
#include "color/rgb2.h"
#include "render/samplecells.h"
#include "render/winners.h"
#include "solid/optcompute.h"

#include <GL/gl.h>

#include <array>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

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

void sample_xyz(int s, double& X, double& Y, double& Z)
{
    int j = s % 801, curve_index = s / 801;
    const CurveFamily& f = curve_families[curve_index / nlevel];
    int i = curve_index % nlevel;
    X = (*f.x)[i][j];
    Y = (*f.y)[i][j];
    Z = (*f.z)[i][j];
}

constexpr int samples = 6 * nlevel * 801;

// The display code of every sample, r | g << 8 | b << 16, and the XYZ-to-RGB rows it was worked
// out with. The curves never change, so a frame looks its winners' colours up here instead of
// working them out again from coordinates spread over 35 MB (some 10 % of a surface frame). On
// one 2 MB boundary, for huge pages as the curves have.
alignas(2097152) std::uint32_t sample_codes[samples];
std::array<double, 9> codes_rows;
bool codes_made;

std::array<double, 9> loaded_rows() { return {rx, ry, rz, gx, gy, gz, bx, by, bz}; }

// A part's share of the curves' codes, two samples at a time as the colouring of winners does.
void codes_part(int part)
{
    int begin, end;
    share_of(part, samples / 2, begin, end);
    for (int pair = begin; pair < end; pair++) {
        double X[2], Y[2], Z[2];
        sample_xyz(2 * pair, X[0], Y[0], Z[0]);
        sample_xyz(2 * pair + 1, X[1], Y[1], Z[1]);
        int r[2], g[2], b[2];
        rgb2(X, Y, Z, r, g, b);
        for (int k = 0; k < 2; k++)
            sample_codes[2 * pair + k] =
                (std::uint32_t)r[k] | (std::uint32_t)g[k] << 8 | (std::uint32_t)b[k] << 16;
    }
}

} // namespace

void make_sample_colours()
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (!codes_made) madvise(static_cast<void*>(sample_codes), sizeof sample_codes, MADV_HUGEPAGE);
#endif
    static_assert(samples % 2 == 0);
    run_parts(codes_part, samples / 2);
    codes_rows = loaded_rows();
    codes_made = true;
}

namespace {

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
    // Once, at the first coloured frame, or again for other colour matrices.
    if (!codes_made || codes_rows != loaded_rows()) make_sample_colours();
    glPointSize(1.0);
    curves(view, surface);
    winners_out(sample_codes);
}

void forget_sample_colours() { codes_made = false; }

void optcage(const View& view)
{
    glPointSize(1.0);
    curves(view, false);
    winners_white();
}
