/*
 * Turns each solid into the variant alternative that fits its kind, then answers questions about a
 * solid number by visiting that variant and handing the work to the function for its kind. The
 * table of forms is filled once, after colorsetup(), either by prepare_forms() or by the first
 * call that goes through form(). Later measurements read the stored matrices, inverses and ray
 * grids instead of deriving them again.
 */
#include "measure/form.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "color/colorsetup.h"
#include "color/solids.h"
#include "measure/chromaticity.h"
#include "measure/labtable.h"
#include "measure/overloaded.h"
#include "measure/sections/slices.h"

namespace measure {

using namespace detail;

namespace {

std::vector<Form> forms; // by solid number

Form build(const Solid& s)
{
    switch (s.kind) {
    case SolidKind::rgb: {
        Box b{s.matrices.to_xyz(), {}, 0, {}};
        invert(b.m, b.inv);
        b.det = determinant(b.m);
        // Component r of the RGB of a colour at distance d from face r's plane is d times the
        // length of the inverse's row r.
        for (int r = 0; r < 3; r++) {
            // For a row (3, 0, 4) the length is 5, so that component may stray 5 * surface_slack
            // past 0 or 1.
            const double* row = b.inv.m[r];
            b.slack[r] =
                surface_slack * std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
        }
        return b;
    }
    case SolidKind::optimal: return Optimal{};
    // The form borrows the surface through a plain pointer, so the solid must outlive it. The ray
    // grid is built here once and reused by inside().
    case SolidKind::sampled: return Sampled{s.surface.get(), filegrid(*s.surface)};
    }
    throw std::logic_error("a solid of no known kind");
}

} // namespace

const Form& detail::form(int model)
{
    // Fills the table on demand, so a measurement works without an earlier prepare_forms(); later
    // calls return at the done flag.
    prepare_forms();
    return forms[static_cast<std::size_t>(model)];
}

void prepare_forms()
{
    static bool done = false;
    if (done) return;
    done = true;
    colorsetup();
    // Once filled, the table does not change size, so the references form() hands out stay valid.
    forms.reserve(solid_count() + 1);
    forms.emplace_back(Optimal{}); // solid numbers start at 1
    for (int n = 1; n <= solid_count(); n++) forms.push_back(build(solid(n)));
}

int optimal_solid()
{
    for (int n = 1; n <= solid_count(); n++)
        if (std::holds_alternative<Optimal>(form(n))) return n;
    return 0;
}

// Tells callers beforehand whether corner() will throw: it does for the one kind that gives false
// here.
bool has_corners(int model)
{
    return std::visit(
        overloaded{[](const Box&) { return true; }, [](const Optimal&) { return false; },
            [](const Sampled&) { return true; }},
        form(model));
}

bool uses_slices(int model)
{
    return std::visit(
        overloaded{[](const Box&) { return false; }, [](const Optimal&) { return true; },
            [](const Sampled&) { return false; }},
        form(model));
}

bool inside(int model, Point p)
{
    return std::visit(overloaded{[&](const Box& b) { return insidebox(b, p); },
                          [&](const Optimal&) { return insideoptimal(p); },
                          [&](const Sampled& s) { return insidesurface(*s.surface, s.grid, p); }},
        form(model));
}

Point corner(int model, Corner c)
{
    return std::visit(overloaded{[&](const Box& b) { return boxcorner(b, c); },
                          [](const Optimal&) -> Point {
                              throw std::invalid_argument("the optimal solid has no corners");
                          },
                          [&](const Sampled& s) { return sampledcorner(*s.surface, c); }},
        form(model));
}

Mesh mesh(int model)
{
    return std::visit(overloaded{[&](const Box& b) { return boxmesh(b, model); },
                          [&](const Optimal&) { return optimalmesh(model); },
                          [&](const Sampled& s) { return sampledmesh(*s.surface, model); }},
        form(model));
}

Region solid_region(int model, Diagram d)
{
    return std::visit(overloaded{[&](const Box& b) { return primaries_region(b.m.m, d); },
                          [&](const Optimal&) { return hull_region(spectral_samples(), d); },
                          [&](const Sampled& s) {
                              // The chromaticities of the surface's samples; the solid's
                              // colours lie between them.
                              std::vector<Point> colours;
                              // Black is skipped: its sum of 0 would be the divisor in
                              // chromaticity(), and an undefined point would upset the hull's
                              // sorting.
                              for (const Xyz& p : s.surface->vertex)
                                  if (p.x + p.y + p.z > 0) colours.push_back({p.x, p.y, p.z});
                              return hull_region(colours, d);
                          }},
        form(model));
}

// Each lambda states RaySolid as its result because std::visit needs one return type from all of
// them, whatever pointer the branch produces.
RaySolid lab_form(int model)
{
    return std::visit(
        overloaded{[&](const Box& b) -> RaySolid { return &lab_box(model, b.m.m); },
            [&](const Optimal&) -> RaySolid { return &lab_optimal(model); },
            [&](const Sampled& s) -> RaySolid { return &lab_surface(model, *s.surface); }},
        form(model));
}

// A sampled surface's volume is computed from the surface directly; the other two kinds ask the
// solid that lab_form() also points to.
LabVolume lab_volume(int model)
{
    return std::visit(overloaded{[&](const Box& b) { return lab_box(model, b.m.m).volume(); },
                          [&](const Optimal&) { return lab_optimal(model).volume(); },
                          [&](const Sampled& s) { return lab_surface_volume(*s.surface); }},
        form(model));
}

} // namespace measure
