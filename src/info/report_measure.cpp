#include "info/report.h"

#include "color/solids.h"

namespace info {

Report measure_report()
{
    Report report;
    for (int n = 1; n <= solid_count(); ++n) {
        SolidFigures s{};
        s.number = n;
        s.volume = measure::volume(n);
        if (cube_image(solid(n).kind)) {
            s.covers_optimal = measure::covers_optimal(n);
            s.outside_optimal = measure::outside_optimal(n);
            const int optimal = first_of_kind(SolidKind::optimal);
            for (int c = measure::red; c <= measure::yellow; ++c) {
                const auto corner = static_cast<measure::Corner>(c);
                const measure::Point p = measure::corner(n, corner);
                if (measure::inside(optimal, p)) continue;
                s.corners_outside[s.corners_outside_count++] = {
                    corner, measure::distance_to_optimal(p)};
            }
        }
        report.solid.push_back(s);
    }
    return report;
}

} // namespace info
