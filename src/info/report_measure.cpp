#include "info/report.h"

#include "measure/measure.h"

namespace info {

Report measure_report()
{
    Report report{};
    for (int m = 1; m <= 5; ++m) {
        SolidFigures& s = report.solid[m - 1];
        s.volume = measure::volume(m);
        if (m == 5) continue;
        s.covers_optimal = measure::covers_optimal(m);
        s.outside_optimal = measure::outside_optimal(m);
        for (int c = measure::red; c <= measure::yellow; ++c) {
            const measure::Point p = measure::corner(m, static_cast<measure::Corner>(c));
            if (measure::inside(5, p)) continue;
            s.corners_outside[s.corners_outside_count++] = {c, measure::distance_to_optimal(p)};
        }
    }
    return report;
}

} // namespace info
