#pragma once
// The colours `inside` is given: three numbers in one space's own units (X Y Z, L* a* b* or
// x y Y), carried to the frame's XYZ.

#include "color/view_space.h"

#include <string>
#include <string_view>

namespace info {

// Whether inside reads colours in the space: only where the units carry back to XYZ.
bool readable(::Space space);
// The three numbers' names in messages ("X", "L*", "x", ...) and in inside's header line
// ("x y z", "L* a* b*", "x y Y").
const char* unit_name(::Space space, int axis);
std::string_view header_names(::Space space);

// XYZ of a colour given in map's space's units; false with error when there is none: xyY with
// y = 0, or numbers whose XYZ overflows.
bool given_xyz(const SpaceMap& map, const double units[3], double xyz[3], std::string& error);

} // namespace info
