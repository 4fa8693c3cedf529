/*
 * Registers a googletest environment that adds two profile-based solids to the table before the
 * first test runs and keeps their model numbers for the tests to ask for.
 */
#include "measured_solids.h"

#include "color/colorsetup.h"
#include "color/solids.h"
#include "measure/measure.h"
#include "own_table.h"
#include "test_profiles.h"

#include <gtest/gtest.h>

namespace measured {

namespace {

// Both are 0 until SetUp has run, so read them from running tests, not from static initialisers.
int ink_model = 0, squared_model = 0;

class Solids : public ::testing::Environment {
public:
    void SetUp() override
    {
        colorsetup();
        using own::OwnOption;
        using namespace testprofiles;
        const std::string dir = GAMUT_TEST_BINARY_DIR;
        owntable::add_solids(
            {{OwnOption::profile,
                 "ink=" + owntable::write_profile(dir, "info_print.icc", table_print())},
                {OwnOption::profile,
                    "sq=" +
                        owntable::write_profile(
                            dir, "info_squared.icc", table_squared(table_matrix))}});
        ink_model = find_solid("ink");
        squared_model = find_solid("sq");
        measure::prepare();
    }
};
// Registered during static initialisation, ahead of RUN_ALL_TESTS; googletest owns and deletes the
// object.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new Solids);

} // namespace

int ink() { return ink_model; }
int squared() { return squared_model; }

} // namespace measured
