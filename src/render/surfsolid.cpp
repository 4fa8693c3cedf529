#include "render/surfsolid.h"

#include "render/samplecells.h"
#include "render/winners.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// The twelve families of the RGB cube's lines (render/rgbsolid.cpp), in the same order: the
// face each runs on (2 axis + side) and whether its first channel, which is the face's u, is
// the stepped one.
struct Family {
    int face;
    bool first_stepped;
};
const Family families[12] = {{4, true}, {4, false}, {2, true}, {2, false}, {0, true}, {0, false},
    {1, true}, {1, false}, {3, true}, {3, false}, {5, true}, {5, false}};

struct Vec {
    double x, y, z;
};

Vec vec(const SurfacePoint& p) { return {p.x, p.y, p.z}; }
Vec minus(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// This batch: the surface, its grid, the stepped values of its first lines, and for each
// sample j of a line its running value, its square along the line and its local coordinate.
const SampledSurface* shown;
int grid_n;
double grid_step;
double steps[201];
int lines;
double running[1000];
int square[1000];
double local[1000];

double stepped(int k) { return k <= lines ? steps[k] : std::exp(1.5 * std::log(k * grid_step)); }

// The line's constant part K and its direction Q on one triangle of square (iu, iv): the
// triangle ABC or ACD, u or v running, t the fixed coordinate's local value.
void form(const Family& f, int iu, int iv, bool abc, double t, Vec& K, Vec& Q)
{
    const SampledSurface& s = *shown;
    const Vec A = vec(s.at(f.face, iu, iv)), B = vec(s.at(f.face, iu + 1, iv)),
              C = vec(s.at(f.face, iu + 1, iv + 1)), D = vec(s.at(f.face, iu, iv + 1));
    const Vec Eu = abc ? minus(B, A) : minus(C, D);
    const Vec Ev = abc ? minus(C, B) : minus(D, A);
    const double n = s.cells;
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
bool on_abc(const Family& f, int j, double t)
{
    return f.first_stepped ? t >= local[j] : local[j] >= t;
}

int lcell[1000];
double ld[1000];

// One line: its samples placed and projected a run of samples on one triangle at a time, then
// depth-tested in order; sample j of line k of family f is sample (f (ngrid + 1) + k) 1000 + j.
void line(const View& view, const Family& f, double value, int first)
{
    int i;
    double t;
    fixed_square(value, i, t);
    const SampleKernels& kernels = best_kernels();
    for (int j = 0; j < 1000;) {
        const bool abc = on_abc(f, j, t);
        int end = j + 1;
        while (end < 1000 && square[end] == square[j] && on_abc(f, end, t) == abc) end++;
        Vec K, Q;
        if (f.first_stepped)
            form(f, i, square[j], abc, t, K, Q);
        else
            form(f, square[j], i, abc, t, K, Q);
        const LineForm lf = {K.x, K.y, K.z, Q.x, Q.y, Q.z, 0, 0, 0, false};
        kernels.line(view, lf, running + j, end - j, lcell + j, ld + j);
        j = end;
    }
    for (int j = 0; j < 1000; j++)
        if (lcell[j] >= 0) dot_at(lcell[j], ld[j], first + j);
}

void sample_xyz(int s, double& X, double& Y, double& Z)
{
    const int j = s % 1000, line_index = s / 1000;
    const Family& f = families[line_index / (grid_n + 1)];
    int i;
    double t;
    fixed_square(stepped(line_index % (grid_n + 1)), i, t);
    Vec K, Q;
    if (f.first_stepped)
        form(f, i, square[j], on_abc(f, j, t), t, K, Q);
    else
        form(f, square[j], i, on_abc(f, j, t), t, K, Q);
    X = K.x + running[j] * Q.x;
    Y = K.y + running[j] * Q.y;
    Z = K.z + running[j] * Q.z;
}

// The dots of every line through the depth test; their winners stay in winner[] for the caller
// to hand over.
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
    int first = 0;
    for (const Family& f : families)
        for (int k = 0; k <= ngrid; k++, first += 1000) line(view, f, stepped(k), first);
}

} // namespace

void surfsolid(const View& view, const SampledSurface& surface, int ngrid, double dgrid)
{
    glPointSize(1.0);
    glBegin(GL_POINTS);
    lines_of(view, surface, ngrid, dgrid);
    winners_out(sample_xyz);
    glEnd();
}

void surfcage(const View& view, const SampledSurface& surface)
{
    glPointSize(1.0);
    glBegin(GL_POINTS);
    lines_of(view, surface, 10, 0.1);
    winners_white();
    glEnd();
}
