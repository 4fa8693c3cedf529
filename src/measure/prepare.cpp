#include "color/colorsetup.h"
#include "color/solids.h"
#include "measure/slices.h"
#include "measure/surfaces.h"
#include "solid/bandwalk.h"

namespace measure::detail {

std::vector<Box> box;
Point top;

} // namespace measure::detail

namespace measure {

namespace {

using namespace detail;

void loadbox(int number)
{
    const Matrices& s = solid(number).matrices;
    Box& b = box[number];
    const double m[3][3] = {{s.xr, s.xg, s.xb}, {s.yr, s.yg, s.yb}, {s.zr, s.zg, s.zb}};
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) b.m[r][c] = m[r][c];
    invert(b.m, b.inv, b.det);
}

} // namespace

void prepare_cube_images()
{
    static bool done = false;
    if (done) return;
    done = true;
    colorsetup();
    box.resize(solid_count() + 1);
    for (int n = 1; n <= solid_count(); n++)
        if (solid(n).kind == SolidKind::rgb) loadbox(n);
    for (int n = 1; n <= solid_count(); n++)
        if (solid(n).kind == SolidKind::sampled) buildsurface(n);
}

void prepare()
{
    static bool done = false;
    if (done) return;
    done = true;
    prepare_cube_images();
    optcompute();

    // A level no band reaches: the walk stores the whole circle's totals.
    const double never = 1e300;
    double t[3];
    double* const out[3] = {&t[0], &t[1], &t[2]};
    bandwalk(1, 0, &never, 1, out, 1, nullptr);
    top = {t[0], t[1], t[2]};

    buildslices();
    buildouter();
}

} // namespace measure
