/*
 * Has the profiles that testprofiles builds in memory written into the caller's directory, then
 * passes the returned strings on as profile options for the table of solids.
 */
#include "own_solids.h"

#include "own_table.h"

namespace bench {

std::string matrix_profile(const std::string& dir)
{
    return owntable::write_profile(dir, "bench-p3-v4.icc", testprofiles::matrix_v4_p3());
}

std::string table_profile(const std::string& dir)
{
    return owntable::write_profile(dir, "bench-print.icc", testprofiles::table_print());
}

std::string press_profile(const std::string& dir)
{
    testprofiles::Press press;
    press.detected = 300;
    return owntable::write_profile(dir, "bench-press.icc", testprofiles::press_profile(press));
}

void add_own_solids(const std::string& dir)
{
    using own::OwnOption;
    // The list's order gives the model numbers: matrix, table, press.
    owntable::add_solids({{OwnOption::profile, matrix_profile(dir)},
        {OwnOption::profile, table_profile(dir)}, {OwnOption::profile, press_profile(dir)}});
}

} // namespace bench
