#include "render/optsolid.h"

#include "app/state.h"
#include "render/project.h"
#include "render/winners.h"
#include "solid/optcompute.h"

#include <GL/gl.h>

#include <cstdlib>

double ikk[21];

namespace {

using Curves = double[nlevel][801];

struct CurveFamily {
    Curves *x, *y, *z;
};

const CurveFamily curve_families[6] = {{&kjx1, &kjy1, &kjz1}, {&kjx2, &kjy2, &kjz2},
    {&kjx3, &kjy3, &kjz3}, {&kjx4, &kjy4, &kjz4}, {&kjx5, &kjy5, &kjz5}, {&kjx6, &kjy6, &kjz6}};

// One curve's pixels and depths.
int cx[801], cy[801];
double cd[801];

// One curve: every point is projected first, then its dot and midpoint are depth-tested in
// drawing order. Point j of level i of family f is sample (f nlevel + i) 801 + j of the batch.
void curve(int f, int i)
{
    const double* X = (*curve_families[f].x)[i];
    const double* Y = (*curve_families[f].y)[i];
    const double* Z = (*curve_families[f].z)[i];
    for (int j = 0; j < 801; j++) {
        proj(X[j], Y[j], Z[j], cx[j], cy[j]);
        cd[j] = getz(X[j], Y[j], Z[j]);
    }
    int first = (f * nlevel + i) * 801;
    int px = 0, py = 0;
    for (int j = 0; j < 801; j++) {
        int x = cx[j], y = cy[j];
        dot(x, y, cd[j], first + j);
        // A dot halfway to a close previous point closes small gaps along the curve.
        if (j > 0 && std::abs(x - px) <= 4 && std::abs(y - py) <= 4)
            dot((px + x) / 2, (py + y) / 2, cd[j], first + j);
        px = x;
        py = y;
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

} // namespace

void optsolid()
{
    ikk[0] = 5;
    for (int n = 1; n < 20; n++) ikk[n] = 15 * n;
    ikk[20] = 295;

    int last = surface != 0 ? 300 : 20;
    glPointSize(1.0);
    glBegin(GL_POINTS);
    for (int pair = 0; pair < 3; pair++) {
        for (int n = 0; n <= last; n++) {
            int i = surface != 0 ? n : (int)ikk[n];
            curve(2 * pair, i);
            curve(2 * pair + 1, i);
        }
    }
    winners_out(sample_xyz);
    glEnd();
}
