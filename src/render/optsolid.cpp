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

// One curve's pixels, cells, midpoint cells and depths.
int cx[801], cy[801], ccell[801], cmid[801];
double cd[801];

// One curve: every point is projected first, then its dot and midpoint are depth-tested in
// drawing order. Point j of level i of family f is sample (f nlevel + i) 801 + j of the batch.
void curve(const View& view, int f, int i)
{
    const double* X = (*curve_families[f].x)[i];
    const double* Y = (*curve_families[f].y)[i];
    const double* Z = (*curve_families[f].z)[i];
    const SampleKernels& k = best_kernels();
    k.points(view, X, Y, Z, 801, cx, cy, cd);
    // A dot halfway to a close previous point closes small gaps along the curve.
    k.curve(cx, cy, 801, ccell, cmid);
    int first = (f * nlevel + i) * 801;
    for (int j = 0; j < 801; j++) {
        if (ccell[j] >= 0) dot_at(ccell[j], cd[j], first + j);
        if (cmid[j] >= 0) dot_at(cmid[j], cd[j], first + j);
    }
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

// The level curves' dots through the depth test; their winners stay in winner[] for the caller
// to hand over.
void curves(const View& view, bool surface)
{
    ikk[0] = 5;
    for (int n = 1; n < 20; n++) ikk[n] = 15 * n;
    ikk[20] = 295;

    int last = surface ? 300 : 20;
    for (int pair = 0; pair < 3; pair++) {
        for (int n = 0; n <= last; n++) {
            int i = surface ? n : (int)ikk[n];
            curve(view, 2 * pair, i);
            curve(view, 2 * pair + 1, i);
        }
    }
}

} // namespace

void optsolid(const View& view, bool surface)
{
    glPointSize(1.0);
    glBegin(GL_POINTS);
    curves(view, surface);
    winners_out(sample_xyz);
    glEnd();
}

void optcage(const View& view)
{
    glPointSize(1.0);
    glBegin(GL_POINTS);
    curves(view, false);
    winners_white();
    glEnd();
}
