#include "measure/labtable.h"

#include <memory>

#include "color/lab.h"
#include "color/refwhite.h"
#include "color/solids.h"
#include "color/spectra.h"

namespace measure {

std::vector<Vec3> optimal_generators()
{
    std::vector<Vec3> g;
    for (int j = 0; j < nmax10; j++) {
        double s = h * 0.01 * dd65[j] / yy0;
        if (j == 0 || j == nmax10 - 1) s *= 0.5;
        g.push_back({s * xxbar[j], s * yybar[j], s * zzbar[j]});
    }
    return g;
}

bool has_lab_solid(int model)
{
    const SolidKind k = solid(model).kind;
    return k == SolidKind::rgb || k == SolidKind::optimal;
}

namespace {

const double (&frame())[3][3]
{
    static double t[3][3];
    static bool done = false;
    if (!done) {
        lab_frame(t);
        done = true;
    }
    return t;
}

} // namespace

const LabSolid& lab_solid(int model)
{
    static std::vector<std::unique_ptr<LabSolid>> made;
    const double(&t)[3][3] = frame();
    if (made.size() <= static_cast<std::size_t>(model)) made.resize(model + 1);
    std::unique_ptr<LabSolid>& s = made[model];
    if (!s) {
        const Solid& d = solid(model);
        if (d.kind == SolidKind::optimal) {
            s = std::make_unique<LabSolid>(optimal_generators(), t);
        } else {
            const Matrices& k = d.matrices;
            const double m[3][3] = {{k.xr, k.xg, k.xb}, {k.yr, k.yg, k.yb}, {k.zr, k.zg, k.zb}};
            s = std::make_unique<LabSolid>(LabSolid::parallelepiped(m, t));
        }
    }
    return *s;
}

LabVolume lab_volume(int model)
{
    if (has_lab_solid(model)) return lab_solid(model).volume();
    const SampledSurface& surface = *solid(model).surface;
    std::vector<Vec3> vertices;
    vertices.reserve(surface.vertex.size());
    for (const SurfacePoint& p : surface.vertex) vertices.push_back({p.x, p.y, p.z});
    return surface_volume(vertices, surface.triangle, frame());
}

} // namespace measure
