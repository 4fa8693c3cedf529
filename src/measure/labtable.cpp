#include "measure/labtable.h"

#include <memory>

#include "color/lab.h"
#include "color/refwhite.h"
#include "color/solids.h"
#include "color/spectra.h"
#include "measure/rayvolumes.h"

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

const LabSurface& lab_surface(int model)
{
    static std::vector<std::unique_ptr<LabSurface>> made;
    if (made.size() <= static_cast<std::size_t>(model)) made.resize(model + 1);
    std::unique_ptr<LabSurface>& s = made[model];
    if (!s) {
        const SampledSurface& surface = *solid(model).surface;
        std::vector<Vec3> vertices, corners;
        vertices.reserve(surface.vertex.size());
        for (const SurfacePoint& p : surface.vertex) vertices.push_back({p.x, p.y, p.z});
        // Faces 0 and 1 (red at 0 and at 1) hold the cube's eight corners between them.
        for (int face = 0; face < 2; face++)
            for (int u : {0, surface.cells})
                for (int v : {0, surface.cells}) {
                    const SurfacePoint& p = surface.at(face, u, v);
                    corners.push_back({p.x, p.y, p.z});
                }
        s = std::make_unique<LabSurface>(vertices, surface.triangle, corners, frame());
    }
    return *s;
}

std::vector<std::vector<PairFigures>> compare_solids(const std::vector<int>& models)
{
    const std::size_t n = models.size();
    std::vector<std::vector<PairFigures>> out(n, std::vector<PairFigures>(n));
    std::vector<std::size_t> exact;
    for (std::size_t k = 0; k < n; k++)
        if (has_lab_solid(models[k])) exact.push_back(k);
    if (!exact.empty()) {
        // The optimal solid's facets are gone through once for all exact pairs.
        std::vector<const LabSolid*> solids;
        for (std::size_t k : exact) solids.push_back(&lab_solid(models[k]));
        const auto figures = compare_all(solids);
        for (std::size_t a = 0; a < exact.size(); a++)
            for (std::size_t b = 0; b < exact.size(); b++) out[exact[a]][exact[b]] = figures[a][b];
    }
    if (exact.size() == n) return out;
    std::vector<RaySolid> rays;
    std::vector<LabVolume> volume;
    for (int m : models) {
        rays.push_back(has_lab_solid(m) ? RaySolid{&lab_solid(m), nullptr}
                                        : RaySolid{nullptr, &lab_surface(m)});
        volume.push_back(lab_volume(m));
    }
    const auto q = ray_volumes(rays);
    for (std::size_t a = 0; a < n; a++)
        for (std::size_t b = 0; b < n; b++) {
            if (has_lab_solid(models[a]) && has_lab_solid(models[b])) continue;
            out[a][b] = {{q[a][b].lab / q[b][b].lab, volume[a].lab / volume[b].lab},
                {q[a][b].xyz / q[b][b].xyz, volume[a].xyz / volume[b].xyz}};
        }
    return out;
}

GamutRings solid_rings(int model)
{
    return has_lab_solid(model) ? gamut_rings(lab_solid(model)) : gamut_rings(lab_surface(model));
}

} // namespace measure
