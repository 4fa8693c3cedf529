#pragma once
// The user's own solids of the benchmarks, written with Little-CMS as the tests write theirs:
// P3-D65 as a matrix profile of version 4, a printer's table-based profile and a CMYK press of
// closed form.

#include <string>

namespace bench {

// The profiles' files in dir.
std::string matrix_profile(const std::string& dir);
std::string table_profile(const std::string& dir);
std::string press_profile(const std::string& dir);

// Appends them to the table of solids as models 6 (matrix), 7 (table) and 8 (press); the
// viewer's white must be computed.
void add_own_solids(const std::string& dir);

} // namespace bench
