/*
 * Puts a test's profile files on disk and turns options into solids, treating any non-empty
 * message from own::add_solids as fatal.
 */
#include "own_table.h"

#include "own/add_solids.h"
#include "color/refwhite.h"

#include <cstdio>
#include <cstdlib>

namespace owntable {

std::string write_profile(
    const std::string& dir, const std::string& name, const testprofiles::Bytes& bytes)
{
    const std::string path = dir + "/" + name;
    testprofiles::save_file(bytes, path);
    return path;
}

void add_solids(const std::vector<own::OwnOption>& options)
{
    // xxn and zzn are read at each call, with Y scaled to 1.
    const double white[3] = {xxn, 1, zzn};
    const std::string error = own::add_solids(options, white);
    if (!error.empty()) {
        std::fprintf(stderr, "the user's own solids: %s\n", error.c_str());
        std::abort();
    }
}

} // namespace owntable
