// The real program with the user's own solids: a matrix profile, primaries and a table-based
// profile given on its command line, against the memory canvas of the same table of solids.

// gtest before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include "shown.h"
#include "xharness.h"

#include "color/colorsetup.h"
#include "color/solids.h"
#include "own_table.h"
#include "scene.h"

#include <sys/wait.h>

#include <string>
#include <vector>

namespace {

using shown::expect_no_frame;
using shown::expect_shows;
using shown::Look;
using xh::Key;

std::vector<std::string> arguments()
{
    const std::string dir = GAMUT_TEST_BINARY_DIR;
    return {"--profile",
        owntable::write_profile(dir, "own window sRGB.icc", testprofiles::matrix_v2_srgb()),
        "--primaries", "wide=0.7347,0.2653,0.1152,0.8264,0.1566,0.0177", "--compare", "lab",
        "--profile=lab=" +
            owntable::write_profile(dir, "own_window_lab.icc", testprofiles::table_lab())};
}

std::vector<Key> keys(const char* typed)
{
    std::vector<Key> out;
    for (const char* c = typed; *c; c++) out.push_back(xh::key(*c));
    return out;
}

TEST(OwnWindow, TheUsersSolidsMatchTheMemoryCanvas)
{
    const std::vector<std::string> args = arguments();
    // The same solids in this process's table, from the same options.
    colorsetup();
    using own::OwnOption;
    owntable::add_solids({{OwnOption::profile, args[1]}, {OwnOption::primaries, args[3]},
        {OwnOption::profile, args[6].substr(10)}});
    ASSERT_EQ(solid(8).key, "lab");

    auto v = shown::launch({}, args);
    std::string help = scene::help_text;
    help.insert(help.find("[arrows]"),
        "[6]: sRGB from its primaries, versi\n[7]: wide\n[8]: Lab table of 17 points\n");
    EXPECT_EQ(v->err(), help);
    expect_shows(*v, Look{1, 0, 55, 45, 8});

    const struct {
        const char* typed;
        Look look;
        int frames;
    } steps[] = {
        {"6", {6, 0, 55, 45, 8}, 1},
        {"s", {6, 1, 55, 45, 8}, 1},
        {"8", {8, 1, 55, 45, 8}, 1},
        {"9", {8, 1, 55, 45, 8}, 0}, // no ninth solid
        {"w", {8, 0, 55, 45, 8}, 1},
        {"7", {7, 0, 55, 45, 8}, 1},
    };
    long flushes = 2;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed);
        v->send(keys(s.typed));
        if (s.frames == 0) {
            expect_no_frame(*v, flushes, s.typed);
        } else {
            EXPECT_EQ(v->wait_flushes(flushes + 1), flushes + 1);
            flushes++;
        }
        expect_shows(*v, s.look);
    }
    v->send(xh::key('q'));
    const int status = v->wait_exit(5000);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

} // namespace
