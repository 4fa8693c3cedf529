#include "own_solids.h"

#include "color/extra/add_solids.h"
#include "color/refwhite.h"
#include "test_profiles.h"

#include <cstdio>
#include <cstdlib>

namespace bench {

std::string matrix_profile(const std::string& dir)
{
    const std::string path = dir + "/bench-p3-v4.icc";
    testprofiles::save_file(testprofiles::matrix_v4_p3(), path);
    return path;
}

std::string table_profile(const std::string& dir)
{
    const std::string path = dir + "/bench-print.icc";
    testprofiles::save_file(testprofiles::table_print(), path);
    return path;
}

void add_own_solids(const std::string& dir)
{
    const double white[3] = {xxn, 1, zzn};
    using extra::ExtraOption;
    const std::string error = extra::add_extra_solids(
        {{ExtraOption::profile, matrix_profile(dir)}, {ExtraOption::profile, table_profile(dir)}},
        white);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
}

} // namespace bench
