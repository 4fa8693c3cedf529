#include "info/table.h"

#include "color/solids.h"
#include "measure/chromaticity.h"
#include "measure/labtable.h"

#include <exception>
#include <thread>

namespace info {

Report measure_report()
{
    Report report;
    measure::prepare_forms();
    // The volumes and shares hold the optimal solid exactly, on their own: they are worked out on
    // a second thread while this one computes the optimal solid's slices that the corners are
    // tested against.
    const std::vector<measure::OptimalShares>* shares = nullptr;
    std::exception_ptr failed;
    std::thread worker([&] {
        try {
            shares = &measure::optimal_shares();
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
    const int optimal = measure::optimal_solid();
    for (int n = 1; n <= solid_count(); ++n) {
        SolidFigures s{};
        s.number = n;
        s.key = solid(n).key;
        s.name = solid(n).name;
        if (solid(n).origin == SolidOrigin::profile) {
            const Solid& own = solid(n);
            s.origin = own.inks == 4 ? "cmyk" : own.inks == 3 ? "cmy" : "profile";
            s.file = own.file;
            if (own.inks > 0 || own.absolute) s.intent = own.absolute ? "absolute" : "relative";
            s.ink_limit = own.ink_limit;
        } else if (solid(n).origin == SolidOrigin::primaries) {
            s.origin = "primaries";
        }
        s.has_corners = measure::has_corners(n);
        // A press's solid has no corners of its own: its surface only borrows the cube's grid.
        if (s.has_corners && solid(n).inks == 0) {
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
        const measure::OptimalShares& f = (*shares)[static_cast<std::size_t>(s.number)];
        s.volume = f.volume.xyz;
        s.volume_lab = f.volume.lab;
        if (s.has_corners) {
            s.covers_optimal = measure::covers_optimal(s.number);
            s.outside_optimal = measure::outside_optimal(s.number);
            s.covers_optimal_lab = f.covers_optimal.lab.covers;
        }
    }
    return report;
}

} // namespace info
