#include "info/table.h"

#include "color/solids.h"
#include "measure/chromaticity.h"
#include "measure/labtable.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <thread>

namespace info {

namespace {

struct LabFigures {
    std::vector<double> volume;         // per solid number
    std::vector<double> covers_optimal; // per solid number; all but the optimal solid
};

// The CIELAB figures of every solid: the exact solids' at once (the optimal solid's facets are
// gone through once for its volume and its intersections with all the others), a profile's
// sampled surface against the optimal solid alone, by rays.
LabFigures measure_lab()
{
    LabFigures f;
    f.volume.assign(solid_count() + 1, 0.0);
    f.covers_optimal.assign(solid_count() + 1, 0.0);
    const int optimal = first_of_kind(SolidKind::optimal);
    std::vector<int> exact;
    for (int n = 1; n <= solid_count(); ++n)
        if (measure::has_lab_solid(n)) exact.push_back(n);
    const auto pairs = measure::compare_solids(exact);
    const auto o = std::find(exact.begin(), exact.end(), optimal) - exact.begin();
    for (std::size_t i = 0; i < exact.size(); ++i)
        if (o != std::ssize(exact) && exact[i] != optimal)
            f.covers_optimal[exact[i]] = pairs[i][o].lab.covers;
    for (int n = 1; n <= solid_count(); ++n) {
        if (!measure::has_lab_solid(n) && optimal != 0)
            f.covers_optimal[n] = measure::compare_solids({n, optimal})[0][1].lab.covers;
        f.volume[n] = measure::lab_volume(n).lab;
    }
    return f;
}

} // namespace

Report measure_report()
{
    Report report;
    measure::prepare_cube_images();
    // The CIELAB figures hold the optimal solid exactly, on their own: they are worked out on a
    // second thread while this one computes the optimal solid the XYZ figures are measured on.
    LabFigures lab;
    std::exception_ptr failed;
    std::thread worker([&] {
        try {
            lab = measure_lab();
        } catch (...) {
            failed = std::current_exception();
        }
    });
    try {
        measure::prepare();
    } catch (...) {
        worker.join();
        throw;
    }
    const int optimal = first_of_kind(SolidKind::optimal);
    for (int n = 1; n <= solid_count(); ++n) {
        SolidFigures s{};
        s.number = n;
        s.key = solid(n).key;
        s.name = solid(n).name;
        if (solid(n).origin == SolidOrigin::profile) {
            s.origin = "profile";
            s.file = solid(n).file;
        } else if (solid(n).origin == SolidOrigin::primaries) {
            s.origin = "primaries";
        }
        s.has_corners = cube_image(solid(n).kind);
        s.volume = measure::volume(n);
        if (s.has_corners) {
            s.covers_optimal = measure::covers_optimal(n);
            s.outside_optimal = measure::outside_optimal(n);
            for (int c = measure::red; c <= measure::yellow; ++c) {
                const auto corner = static_cast<measure::Corner>(c);
                const measure::Point p = measure::corner(n, corner);
                if (measure::inside(optimal, p)) continue;
                s.corners_outside[s.corners_outside_count++] = {
                    corner, measure::distance_to_optimal(p)};
            }
        }
        s.area_xy = measure::area(measure::solid_region(n, measure::Diagram::xy));
        s.area_uv = measure::area(measure::solid_region(n, measure::Diagram::uv));
        report.solid.push_back(s);
    }
    worker.join();
    if (failed) std::rethrow_exception(failed);
    for (SolidFigures& s : report.solid) {
        s.volume_lab = lab.volume[s.number];
        s.covers_optimal_lab = lab.covers_optimal[s.number];
    }
    return report;
}

} // namespace info
