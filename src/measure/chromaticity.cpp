/*
 * Projects XYZ colours onto a chromaticity diagram and gathers the results into convex regions,
 * which area() and intersection() then measure. The matrix route orders its three corners here;
 * the colour-list route leaves the ordering to convex_hull().
 */
#include "measure/chromaticity.h"

#include <utility>

#include "color/spectra.h"

namespace measure {

Chromaticity chromaticity(Point p, Diagram d)
{
    if (d == Diagram::xy) {
        const double sum = p.x + p.y + p.z;
        return {p.x / sum, p.y / sum};
    }
    const double denominator = p.x + 15 * p.y + 3 * p.z;
    return {4 * p.x / denominator, 9 * p.y / denominator};
}

Region primaries_region(const double (&m)[3][3], Diagram d)
{
    Region r;
    for (int c = 0; c < 3; c++) r.push_back(chromaticity({m[0][c], m[1][c], m[2][c]}, d));
    // Twice the triangle's signed area: a negative value means clockwise, and swapping two corners
    // turns it counter-clockwise as Region requires.
    const double turn =
        (r[1].x - r[0].x) * (r[2].y - r[0].y) - (r[1].y - r[0].y) * (r[2].x - r[0].x);
    if (turn < 0) std::swap(r[1], r[2]);
    return r;
}

Region hull_region(const std::vector<Point>& colours, Diagram d)
{
    std::vector<Chromaticity> points;
    points.reserve(colours.size());
    for (const Point& p : colours) points.push_back(chromaticity(p, d));
    return convex_hull(std::move(points));
}

std::vector<Point> spectral_samples()
{
    std::vector<Point> s;
    for (int j = 0; j < nmax10; j++) s.push_back({xxbar[j], yybar[j], zzbar[j]});
    return s;
}

} // namespace measure
