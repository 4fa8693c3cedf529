#include "color/colorspace.h"
#include "color/refwhite.h"
#include "color/spectra.h"
#include "measure/rings.h"
#include "solid/bandwalk.h"

namespace measure::detail {

Box box[5];
Point top;

} // namespace measure::detail

namespace measure {

namespace {

using namespace detail;

void loadbox(int model)
{
    loadmatrices(model);
    Box& b = box[model];
    const double m[3][3] = {{xr, xg, xb}, {yr, yg, yb}, {zr, zg, zb}};
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) b.m[r][c] = m[r][c];
    invert(b.m, b.inv, b.det);
}

} // namespace

void prepare()
{
    static bool done = false;
    if (done) return;
    done = true;
    nmax = 81;
    nmax10 = 801;
    interp();
    refwhite();
    optcompute();

    // A level no band reaches: the walk stores the whole circle's totals.
    const double never = 1e300;
    double t[3];
    double* const out[3] = {&t[0], &t[1], &t[2]};
    bandwalk(1, 0, &never, 1, out, 1, nullptr);
    top = {t[0], t[1], t[2]};

    for (int model = 1; model <= 4; model++) loadbox(model);
    buildrings();
    buildouter();
}

} // namespace measure
