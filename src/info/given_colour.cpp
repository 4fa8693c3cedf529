/*
 * Names the three numbers of each space, tells which spaces inside can read, and carries a given
 * colour to XYZ through a SpaceMap.
 */
#include "info/given_colour.h"

#include <cmath>

namespace info {

bool readable(::Space space) { return space != ::Space::cam16ucs; }

const char* unit_name(::Space space, int axis)
{
    // Rows are picked by the numeric value of ::Space, so they have to follow the enum's order.
    static const char* const names[4][3] = {
        {"X", "Y", "Z"}, {"x", "y", "Y"}, {"L*", "a*", "b*"}, {"J'", "a'", "b'"}};
    return names[static_cast<int>(space)][axis];
}

std::string_view header_names(::Space space)
{
    // XYZ keeps the lower case that scripts already read.
    switch (space) {
    case ::Space::xyz: return "x y z";
    case ::Space::xyy: return "x y Y";
    case ::Space::lab: return "L* a* b*";
    case ::Space::cam16ucs: return "J' a' b'";
    }
    return "";
}

bool given_xyz(const SpaceMap& map, const double units[3], double xyz[3], std::string& error)
{
    Xyz p;
    if (!map.xyz_of_units(units, p)) {
        error = map.space() == ::Space::xyy
            ? "y = 0 gives no colour in xyY"
            : std::string("no colours are read in ") + space_word(map.space());
        return false;
    }
    // Numbers that are finite as typed can still overflow on the way to XYZ. xyz is written only
    // past this test, so a refused colour leaves it untouched.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        error = "the colour's XYZ is too large for a number";
        return false;
    }
    xyz[0] = p.x;
    xyz[1] = p.y;
    xyz[2] = p.z;
    return true;
}

} // namespace info
