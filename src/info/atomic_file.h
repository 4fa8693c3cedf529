#pragma once
// Writing a file so that its name never shows a half-written file: the data go to a temporary
// file beside it, which is renamed over the name only once it is complete.

#include <string>
#include <string_view>

namespace info {

// Returns an empty string on success, otherwise what went wrong (naming path); the temporary
// file is gone either way.
std::string write_file_atomically(const std::string& path, std::string_view data);

} // namespace info
