#pragma once
// The texts of --help, --version and the usage shown after a mistake.

#include <string_view>

namespace info {

extern const std::string_view usage_text;
extern const std::string_view help_text;
extern const std::string_view version_text;

} // namespace info
