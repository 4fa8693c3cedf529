#include "render/surfsolid.h"

#include "render/cube_lines.h"
#include "render/samplecells.h"
#include "render/winners.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

Xyz minus(const Xyz& a, const Xyz& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// This batch: the surface, its grid, the stepped values of its first lines, and for each
// sample j of a line its running value, its square along the line and its local coordinate.
const SampledSurface* shown;
int grid_n;
double grid_step;
double steps[201];
int lines;
double running[1000];
int square[1000];
double local[1000];   // rising within each square, as m does
int square_end[1000]; // for the first sample of a square, the first sample past it

double stepped(int k) { return k <= lines ? steps[k] : std::exp(1.5 * std::log(k * grid_step)); }

// The corners A (iu, iv), B (iu + 1, iv), C (iu + 1, iv + 1), D (iu, iv + 1) of a grid square.
struct Square {
    Xyz A, B, C, D;
};

Square corners(const CubeLines& f, int iu, int iv)
{
    const SampledSurface& s = *shown;
    return {s.at(f.face, iu, iv), s.at(f.face, iu + 1, iv), s.at(f.face, iu + 1, iv + 1),
        s.at(f.face, iu, iv + 1)};
}

// The line's constant part K and its direction Q on one triangle of square (iu, iv): the
// triangle ABC or ACD, u or v running, t the fixed coordinate's local value.
void form(const CubeLines& f, const Square& q, int iu, int iv, bool abc, double t, Xyz& K, Xyz& Q)
{
    const Xyz &A = q.A, &B = q.B, &C = q.C, &D = q.D;
    const Xyz Eu = abc ? minus(B, A) : minus(C, D);
    const Xyz Ev = abc ? minus(C, B) : minus(D, A);
    const double n = shown->cells;
    if (f.first_stepped) { // v runs
        K = {(A.x + t * Eu.x) - iv * Ev.x, (A.y + t * Eu.y) - iv * Ev.y,
            (A.z + t * Eu.z) - iv * Ev.z};
        Q = {n * Ev.x, n * Ev.y, n * Ev.z};
    } else { // u runs
        K = {(A.x + t * Ev.x) - iu * Eu.x, (A.y + t * Ev.y) - iu * Eu.y,
            (A.z + t * Ev.z) - iu * Eu.z};
        Q = {n * Eu.x, n * Eu.y, n * Eu.z};
    }
}

// The square along the fixed coordinate and its local value there.
void fixed_square(double value, int& i, double& t)
{
    const int n = shown->cells;
    i = static_cast<int>(value * n);
    if (i > n - 1) i = n - 1;
    t = value * n - i;
}

// Whether sample j of a line lies on the triangle ABC of its square.
bool on_abc(const CubeLines& f, int j, double t)
{
    return f.first_stepped ? t >= local[j] : local[j] >= t;
}

// One line's samples in XYZ, their pixels, cells and depths, and the dots that can change the
// depth test, for each part.
struct LineSamples {
    double x[1000], y[1000], z[1000], d[1000];
    int ix[1000], iy[1000], cell[1000], keep[1000 + 8];
};
LineSamples line_samples[max_parts];

View batch_view;

// One line: its samples placed a run on one triangle at a time, projected together, then
// depth-tested in order; sample j of line k of family f is sample (f (ngrid + 1) + k) 1000 + j.
void line(int part, const CubeLines& f, double value, int first)
{
    LineSamples& l = line_samples[part];
    int i;
    double t;
    fixed_square(value, i, t);
    for (int j = 0; j < 1000;) {
        // The samples in one square, its corners read once; the two triangles' runs meet where
        // the running coordinate's local value passes t.
        const int c = square[j], end = square_end[j];
        const int iu = f.first_stepped ? i : c, iv = f.first_stepped ? c : i;
        const Square q = corners(f, iu, iv);
        const int split =
            static_cast<int>((f.first_stepped ? std::upper_bound(local + j, local + end, t)
                                              : std::lower_bound(local + j, local + end, t)) -
                local);
        for (const int stop : {split, end}) {
            if (stop == j) continue;
            Xyz K, Q;
            form(f, q, iu, iv, on_abc(f, j, t), t, K, Q);
            for (; j < stop; j++) {
                l.x[j] = K.x + running[j] * Q.x;
                l.y[j] = K.y + running[j] * Q.y;
                l.z[j] = K.z + running[j] * Q.z;
            }
        }
    }
    best_kernels().points(batch_view, l.x, l.y, l.z, 1000, l.ix, l.iy, l.d);
    // Both bounds tested without a branch between them, so that the loop runs in vector lanes.
    for (int j = 0; j < 1000; j++) {
        const bool on =
            ((unsigned)l.ix[j] < (unsigned)canvas_w) & ((unsigned)l.iy[j] < (unsigned)canvas_h);
        l.cell[j] = on ? l.ix[j] * canvas_h + l.iy[j] : -1;
    }
    Cells& cells = part_cells[part];
    DotTest dots(cells);
    const int n = best_kernels().thin(l.cell, l.d, 1000, l.keep);
    for (int i = 0; i < n; i++) dots.at(l.cell[l.keep[i]], l.d[l.keep[i]], first + l.keep[i]);
    dots.put_back(cells);
}

void sample_xyz(int s, double& X, double& Y, double& Z)
{
    const int j = s % 1000, line_index = s / 1000;
    const CubeLines& f = cube_lines[line_index / (grid_n + 1)];
    int i;
    double t;
    fixed_square(stepped(line_index % (grid_n + 1)), i, t);
    const int iu = f.first_stepped ? i : square[j], iv = f.first_stepped ? square[j] : i;
    Xyz K, Q;
    form(f, corners(f, iu, iv), iu, iv, on_abc(f, j, t), t, K, Q);
    X = K.x + running[j] * Q.x;
    Y = K.y + running[j] * Q.y;
    Z = K.z + running[j] * Q.z;
}

// A part's share of the batch's lines, in drawing order: line k of family f is line
// f (ngrid + 1) + k.
void lines_part(int part)
{
    const int per_family = grid_n + 1;
    int begin, end;
    share_of(part, 12 * per_family, begin, end);
    for (int index = begin; index < end; index++)
        line(part, cube_lines[index / per_family], stepped(index % per_family), index * 1000);
}

// The dots of every line through the depth test; their winners stay in the parts' cells for the
// caller to hand over.
void lines_of(const View& view, const SampledSurface& surface, int ngrid, double dgrid)
{
    shown = &surface;
    grid_n = ngrid;
    grid_step = dgrid;
    lines = ngrid < 200 ? ngrid : 200;
    steps[0] = 0.0;
    for (int k = 1; k <= lines; k++) steps[k] = std::exp(1.5 * std::log(k * dgrid));
    const int n = surface.cells;
    for (int j = 1; j <= 1000; j++) {
        const double m = (1e-6 * j) * j;
        running[j - 1] = m;
        int c = static_cast<int>(m * n);
        if (c > n - 1) c = n - 1;
        square[j - 1] = c;
        local[j - 1] = m * n - c;
    }
    for (int j = 999, end = 1000; j >= 0; j--) {
        if (j < 999 && square[j + 1] != square[j]) end = j + 1;
        square_end[j] = end;
    }
    batch_view = view;
    resolve_dots(lines_part, 12 * (ngrid + 1));
}

} // namespace

void surfsolid(const View& view, const SampledSurface& surface, int ngrid, double dgrid)
{
    glPointSize(1.0);
    lines_of(view, surface, ngrid, dgrid);
    winners_out(sample_xyz);
}

void surfcage(const View& view, const SampledSurface& surface)
{
    glPointSize(1.0);
    lines_of(view, surface, 10, 0.1);
    winners_white();
}
