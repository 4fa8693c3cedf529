#pragma once
// `rings --json`: a solid's gamut rings as numbers.

#include "info/rings_svg.h"

#include <string>
#include <string_view>

namespace info {

// {"key": ..., "hue_deg": [0.5, ..., 359.5], "radius": [[360 values] for rings 1 to 10],
//  "volume_lab_0_100": ...}; ring k encloses L* 0 to 10 k.
std::string rings_json(std::string_view key, const RingsPicture& rings);

} // namespace info
