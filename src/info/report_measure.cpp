#include "info/report.h"

#include "color/solids.h"
#include "measure/chromaticity.h"
#include "measure/labtable.h"

#include <algorithm>

namespace info {

Report measure_report()
{
    Report report;
    // The CIELAB figures of every exact solid at once: the optimal solid's facets are gone
    // through once for its volume and its intersections with all the others.
    std::vector<int> exact;
    std::vector<const measure::LabSolid*> solids;
    for (int n = 1; n <= solid_count(); ++n)
        if (measure::has_lab_solid(n)) {
            exact.push_back(n);
            solids.push_back(&measure::lab_solid(n));
        }
    const auto pairs = measure::compare_all(solids);
    const auto index = [&](int n) {
        return static_cast<std::size_t>(std::find(exact.begin(), exact.end(), n) - exact.begin());
    };
    const int optimal = first_of_kind(SolidKind::optimal);
    for (int n = 1; n <= solid_count(); ++n) {
        SolidFigures s{};
        s.number = n;
        s.volume = measure::volume(n);
        if (cube_image(solid(n).kind)) {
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
        s.volume_lab = measure::lab_volume(n).lab;
        if (measure::has_lab_solid(n)) {
            if (s.number != optimal && optimal != 0)
                s.covers_optimal_lab = pairs[index(n)][index(optimal)].lab.covers;
        }
        s.area_xy = measure::area(measure::solid_region(n, measure::Diagram::xy));
        s.area_uv = measure::area(measure::solid_region(n, measure::Diagram::uv));
        report.solid.push_back(s);
    }
    return report;
}

} // namespace info
