#pragma once
// The views (theta, phi) the frame benchmarks time: the start view, one from below the grey
// axis' far side, straight down the Y axis, edge-on from the side, and one low from the back.

#include <utility>

namespace bench {
inline constexpr std::pair<int, int> views[5] = {{55, 45}, {34, 221}, {0, 0}, {90, 135}, {12, 300}};
}
