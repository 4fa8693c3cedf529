#pragma once
// The user's own gamuts appended to the table of solids (color/solids.h), after the built-in
// ones, in the order the options give them.

#include "own/options.h"

#include <string>
#include <vector>

namespace own {

// Reads each profile or primaries of options and appends its solid, keyed against every key
// taken before it: a matrix profile or primaries as an RGB solid with its two matrices in the
// viewer's frame, a table-based profile or a press's (CMYK, CMY) as a sampled surface shown
// through the optimal solid's matrices. --intent and --ink-limit hold for every profile, wherever
// they stand; an ink limit that fits no press is wrong. white is the viewer's white, (xxn, 1, zzn) once refwhite() has run: a profile's
// connection space is carried onto it. Returns "" or one line naming the first input that is
// wrong and what is wrong; the solids before it stay added.
std::string add_solids(const std::vector<OwnOption>& options, const double white[3]);

} // namespace own
