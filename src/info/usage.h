#pragma once
// The texts of --help and --version.

#include <string_view>

namespace info {

extern const std::string_view help_text;
extern const std::string_view version_text;

} // namespace info
