#pragma once
// What the viewer's window shows, judged against the recording double: the memory canvas of the
// same state, and the frames counted since start.

#include "color/view_space.h"
#include "xharness.h"

#include <compare>
#include <memory>
#include <string>
#include <vector>

namespace shown {

inline constexpr gld::Rgb clear_grey{80, 80, 80}; // 0.3125 in 8 bits

// What is shown: the solid, wireframe or surface, the view in whole degrees, and the solid
// compared with (0 none).
struct Look {
    int model = 1, surface = 0, theta = 55, phi = 45, cmp = 0;
    Space space = Space::xyz;
    auto operator<=>(const Look&) const = default;
};
std::string str(const Look& l);
std::string rgb(const gld::Rgb& c);

// Waits until the window shows the look; on failure names the first differing pixel and
// leaves both pictures in the failures directory.
void expect_shows(
    const xh::Viewer& v, const Look& l, int timeout_ms = 3000, int w = gld::W, int h = gld::H);

// Starts the viewer and waits for its first frame: the waiting screen and the normal frame.
std::unique_ptr<xh::Viewer> launch(
    const std::vector<std::string>& env = {}, const std::vector<std::string>& args = {});

// Lets the viewer react, then expects the frame count unchanged.
void expect_no_frame(const xh::Viewer& v, long flushes, const char* after);

} // namespace shown
