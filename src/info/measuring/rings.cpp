/*
 * Copies a solid's ring radii and volume into a picture and, when a reference is given, adds that
 * solid's outermost ring and the coverage figure. With reference 0 those extra fields keep their
 * initial values.
 */
#include "info/pictures.h"

#include "color/solids.h"
#include "measure/gamutrings.h"
#include "measure/labtable.h"

namespace info {

RingsPicture measure_rings(int model, int reference)
{
    RingsPicture p;
    const measure::GamutRings g = measure::solid_rings(model);
    p.name = solid(model).name;
    const auto& radius = g.radius;
    for (int k = 0; k < ring_count; ++k)
        for (int j = 0; j < ring_hues; ++j) p.radius[k][j] = radius[k][j];
    p.volume = g.volume_lab_0_100;
    if (reference != 0) {
        const measure::GamutRings outer = measure::solid_rings(reference);
        RingRadii line;
        const auto& outer_radius = outer.radius;
        for (int j = 0; j < ring_hues; ++j) line[j] = outer_radius[ring_count - 1][j];
        p.reference = line;
        p.reference_name = solid(reference).name;
        // The model is listed first, so [0][1] is the model's share of the reference, not the
        // reverse.
        p.coverage = measure::compare_solids({model, reference})[0][1].lab.covers;
    }
    return p;
}

} // namespace info
