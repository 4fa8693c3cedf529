#pragma once
// The gamut rings picture: ten rings round the neutral point, ring k enclosing as much area as
// the solid has CIELAB volume between L* 0 and 10 k, each band filled with the grey of its middle
// lightness, the reference solid's outer ring as a line over them, axes a* and b*.

#include <array>
#include <optional>
#include <string>

namespace info {

constexpr int ring_count = 10;
constexpr int ring_hues = 360;
// At the hues 0.5, 1.5, ..., 359.5 degrees: the angle in the a*b* plane from +a* toward +b*.
using RingRadii = std::array<double, ring_hues>;

struct RingsPicture {
    std::string name;
    std::array<RingRadii, ring_count> radius; // [k]: the ring round L* 0 to 10 (k + 1)
    double volume;                            // CIELAB, in (delta E*ab)^3
    std::optional<RingRadii> reference;       // the outer ring of the reference solid
    std::string reference_name;
    double coverage = 0; // of the reference: its volume inside the solid over its whole, 0..1
};

// Where the picture puts things, in pixels: the neutral point, and +b* up the page. The largest
// radius given (rings or reference) reaches `reach` from it; the others scale alike.
namespace rings_frame {
constexpr int width = 820, height = 760;
constexpr double centre_x = 360, centre_y = 410, reach = 280;
} // namespace rings_frame

std::string rings_svg(const RingsPicture& picture);

} // namespace info
