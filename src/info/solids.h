#pragma once
// The five solids' keys and names, numbered as in the viewer.

#include <string_view>

namespace info {

// Model 1..5: "srgb", "p3-d65", "adobe-rgb", "rec2020", "optimal".
std::string_view solid_key(int model);
// Model 1..5: "sRGB", "P3-D65", "Adobe RGB", "Rec. 2020", "Optimal solid of D65".
std::string_view solid_name(int model);
// Corner 0..5 in the order red, green, blue, cyan, magenta, yellow.
std::string_view corner_name(int corner);

} // namespace info
