#pragma once
// The figures behind gamut-info's pictures, from the measurements; measure::prepare() must have
// run.

#include "info/chromaticity_svg.h"
#include "info/rings_svg.h"

namespace info {

// Every solid's region in the diagram, labelled, with its area and its coverage of the optimal
// solid's region and of Rec. 2020's triangle.
ChromaticityPicture measure_chromaticity(measure::Diagram d);

// The gamut rings of a solid, with the outer ring of a reference solid and how much of the
// reference's CIELAB volume the solid covers (reference 0: none). Either may be of any kind.
RingsPicture measure_rings(int model, int reference);

} // namespace info
