// Any text as a line of `inside -`: blank, three finite numbers each echoed as typed, or bad
// with a reason; and the three numbers as a colour in XYZ, CIELAB and xyY: finite XYZ or a reason,
// XYZ that carries back to the numbers given where they are of a size colours have.
#include "color/colorsetup.h"
#include "color/view_space.h"
#include "info/given_colour.h"
#include "info/parse_line.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void check_colour(const SpaceMap& map, const double value[3])
{
    double xyz[3];
    std::string error;
    if (!info::given_xyz(map, value, xyz, error)) {
        if (error.empty()) std::abort();
        return;
    }
    for (double v : xyz)
        if (!std::isfinite(v)) std::abort();
    // Of moderate size (and y not near 0), the space's units of that XYZ are the numbers given.
    const double largest =
        std::max({std::fabs(value[0]), std::fabs(value[1]), std::fabs(value[2])});
    if (largest > 1000 || (map.space() == Space::xyy && std::fabs(value[1]) < 1e-3)) return;
    double back[3];
    if (!map.units({xyz[0], xyz[1], xyz[2]}, back)) return; // xyY of X + Y + Z <= 1e-12
    for (int i = 0; i < 3; i++)
        if (!(std::fabs(back[i] - value[i]) <= 1e-8)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = (colorsetup(), true);
    static const SpaceMap spaces[3] = {
        SpaceMap(Space::xyz), SpaceMap(Space::lab), SpaceMap(Space::xyy)};
    (void)ready;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    info::Triple triple;
    std::string error;
    switch (info::parse_line(line, triple, error)) {
    case info::Line::blank: break;
    case info::Line::bad:
        if (error.empty()) std::abort();
        break;
    case info::Line::triple:
        for (int i = 0; i < 3; i++) {
            if (!std::isfinite(triple.value[i]) || triple.text[i].empty()) std::abort();
            // The text echoed lies within the line.
            if (triple.text[i].data() < line.data() ||
                triple.text[i].data() + triple.text[i].size() > line.data() + line.size())
                std::abort();
        }
        for (const SpaceMap& map : spaces) check_colour(map, triple.value);
        break;
    }
    return 0;
}
