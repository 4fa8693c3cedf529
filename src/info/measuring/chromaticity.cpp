#include "info/pictures.h"

#include "color/solids.h"

#include <string>

namespace info {

namespace {

// Outline colours of the solids' regions, in table order; the optimal solid's is its shade.
const char* const outline[] = {
    "#1f77b4", "#2ca02c", "#ff7f0e", "#d62728", "#9467bd", "#8c564b", "#e377c2", "#17becf"};
const char* const shade = "#e2e2e2";

} // namespace

ChromaticityPicture measure_chromaticity(measure::Diagram d)
{
    ChromaticityPicture p;
    p.diagram = d;
    const std::vector<measure::Point> samples = measure::spectral_samples();
    for (const measure::Point& s : samples) p.locus.push_back(measure::chromaticity(s, d));
    p.first_nm = 380;
    p.step_nm = 0.5;

    // The legend's references: the optimal solid, the gamut of every object colour, and the
    // widest built-in space.
    const int optimal = measure::optimal_solid();
    std::vector<measure::Region> refs;
    for (int n : {optimal, find_solid("rec2020")}) {
        if (n == 0) continue;
        p.references.push_back(solid(n).legend);
        refs.push_back(measure::solid_region(n, d));
    }
    // The optimal solid's region first, shaded under the triangles.
    int colour = 0;
    for (bool filled : {true, false})
        for (int n = 1; n <= solid_count(); n++) {
            if ((n == optimal) != filled) continue;
            ChromaticityEntry e;
            e.name = solid(n).name;
            e.colour = filled ? shade : outline[colour++ % std::size(outline)];
            e.corners = measure::solid_region(n, d);
            e.filled = filled;
            e.area = measure::area(e.corners);
            for (const measure::Region& r : refs) e.covers.push_back(measure::covers(e.corners, r));
            p.regions.push_back(e);
        }
    return p;
}

} // namespace info
