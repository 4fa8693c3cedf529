#pragma once
// The user's own solids of the benchmarks, written with Little-CMS as the tests write theirs:
// P3-D65 as a matrix profile of version 4, and a printer's table-based profile.

#include <string>

namespace bench {

// The profiles' files in dir.
std::string matrix_profile(const std::string& dir);
std::string table_profile(const std::string& dir);

// Appends both to the table of solids as models 6 (matrix) and 7 (table); the viewer's white
// must be computed.
void add_own_solids(const std::string& dir);

} // namespace bench
