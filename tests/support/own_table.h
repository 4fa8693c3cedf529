#pragma once
// The user's own solids for the test programs and the benchmarks: profiles written into a
// directory of the build, then appended to the table of solids as the viewer's options append
// them.

#include "own/options.h"
#include "test_profiles.h"

#include <string>
#include <vector>

namespace owntable {

// Writes a profile's bytes to dir/name and returns the path. Processes side by side write the
// same files: each file is replaced whole, never seen half written.
std::string write_profile(
    const std::string& dir, const std::string& name, const testprofiles::Bytes& bytes);

// Appends the solids of options after those in the table, with the viewer's white (refwhite()
// must have run). A solid refused stops the process with the reason: a failed set-up would
// otherwise leave the tests after it skipped, which ctest does not count as a failure.
void add_solids(const std::vector<own::OwnOption>& options);

} // namespace owntable
