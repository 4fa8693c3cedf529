#pragma once
// The table of solids as the measured tests of gamut-info see it: the five built in, then two of
// the user's own from the test profiles, a printer's (ink, a table-based profile whose darkest
// colour is not black) and the squared table's (sq, sampled, with black at a corner as the RGB
// solids have it). Prepared once for the whole program.

namespace measured {

int ink();
int squared();

} // namespace measured
