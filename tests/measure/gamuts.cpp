/*
 * Builds the test solids on demand and keeps them for the rest of the run. The frame, the
 * generators and the RGB matrices all go through load() first, so the shared colour tables are set
 * up before anything is read from them. solid() joins generators or a matrix with the frame, while
 * zonotope_volume() works on its argument alone and can check the solids independently.
 */
#include "gamuts.h"

#include <cmath>
#include <memory>

#include "color/colorsetup.h"
#include "color/colorspace.h"
#include "color/lab.h"
#include "color/solids.h"
#include "measure/labtable.h"

namespace gamuts {

using measure::Vec3;

void load()
{
    static bool done = false;
    if (done) return;
    done = true;
    colorsetup();
}

const double (&frame())[3][3]
{
    static double t[3][3];
    static bool done = false;
    if (!done) {
        load();
        lab_frame(t);
        done = true;
    }
    return t;
}

std::vector<Vec3> optimal_generators()
{
    load();
    return measure::optimal_generators();
}

void rgb_matrix(int model, double (&m)[3][3])
{
    load();
    // Overwrites the shared xr to zb, so they must be copied out before another model is loaded.
    loadmatrices(::solid(model).matrices);
    const double v[3][3] = {{xr, xg, xb}, {yr, yg, yb}, {zr, zg, zb}};
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) m[r][c] = v[r][c];
}

const measure::LabSolid& solid(int model)
{
    // Indexed by model number, so slot 0 stays empty; model is not range-checked.
    static std::unique_ptr<measure::LabSolid> made[6];
    if (!made[model]) {
        if (model == 5) {
            made[model] = std::make_unique<measure::LabSolid>(optimal_generators(), frame());
        } else {
            double m[3][3];
            rgb_matrix(model, m);
            made[model] =
                std::make_unique<measure::LabSolid>(measure::LabSolid::parallelepiped(m, frame()));
        }
    }
    return *made[model];
}

double zonotope_volume(const std::vector<Vec3>& g)
{
    const size_t n = g.size();
    double v = 0;
    for (size_t i = 0; i < n; i++)
        for (size_t j = i + 1; j < n; j++) {
            const Vec3 c = measure::cross(g[i], g[j]);
            double row = 0;
            // Starting at j + 1 takes each triple once: 4 generators give 4 determinants, fewer
            // than 3 give volume 0.
            for (size_t k = j + 1; k < n; k++) row += std::fabs(measure::dot(c, g[k]));
            v += row;
        }
    return v;
}

} // namespace gamuts
