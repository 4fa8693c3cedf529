// Runs the real entry point linked against the recording double and checks its start-up sequence.
#include "linked_sanitizer.h"
#include "scene.h"
#include "test_profiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The entry point linked against the double, built as this test program is.
std::string probe() { return same_build(STARTUP_PROBE, STARTUP_PROBE_ASAN, STARTUP_PROBE_TSAN); }

// The start of this process's file names: the plain and the sanitized copies of these tests may
// run at once.
std::string temp_dir()
{
    return ::testing::TempDir() + "startup_" + std::to_string(getpid()) + "_";
}

std::string slurp(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> call_names(const std::string& trace)
{
    std::vector<std::string> out;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) out.push_back(line.substr(0, line.find('(')));
    return out;
}

TEST(Startup, HelpOnceThenWindowThenCallbacksThenLoop)
{
    const std::string dir = temp_dir();
    std::string trace = dir + "startup_trace.txt", err = dir + "startup_stderr.txt";
    std::string cmd = "GLD_TRACE=" + trace + " " + probe() + " 2>" + err;
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0); // the loop returned: exit(0)

    EXPECT_EQ(slurp(err), scene::help_text);

    std::string t = slurp(trace);
    std::vector<std::string> expected = {"glutInitWindowPosition", "glutInitWindowSize", "glutInit",
        "glutInitDisplayMode", "glutCreateWindow", "glClearColor", "glOrtho", "glutDisplayFunc",
        "glutReshapeFunc", "glutKeyboardFunc", "glutSpecialFunc", "glutIdleFunc", "glutMouseFunc",
        "glutMotionFunc"};
    // The right-button menu: "Solid" (five entries), "Mode" (two), "Compare with" (six),
    // "Space" (four), then the top menu of four submenus, attached, and its status callback.
    for (int entries : {5, 2, 6, 4}) {
        expected.push_back("glutCreateMenu");
        expected.insert(expected.end(), entries, "glutAddMenuEntry");
    }
    expected.push_back("glutCreateMenu");
    expected.insert(expected.end(), 4, "glutAddSubMenu");
    expected.insert(expected.end(),
        {"glutAttachMenu", "glutMenuStatusFunc", "glutMainLoop", "title=Gamuts in the XYZ space"});
    EXPECT_EQ(call_names(t), expected) << t;
    EXPECT_NE(t.find("glutInitWindowPosition(100, 100,"), std::string::npos) << t;
    EXPECT_NE(t.find("glutInitWindowSize(800, 600,"), std::string::npos) << t;
    EXPECT_NE(t.find("glutInitDisplayMode(0,"), std::string::npos) << t;
    EXPECT_NE(t.find("glClearColor(0.3125, 0.3125, 0.3125, 1,"), std::string::npos) << t;
    EXPECT_NE(t.find("glOrtho(0, 800, 600, 0, -1, 1;"), std::string::npos) << t;
    // every callback registered is a real function, the idle callback included
    std::istringstream in(t);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("glut", 0) == 0 && line.find("Func(") != std::string::npos) {
            EXPECT_EQ(line.find("(nil)"), std::string::npos) << line;
        }
    }
}

// Options are checked before the display is opened: a mistake is one line on standard error and
// status 2, with no window and not even the key help.
TEST(Startup, BadOptionsEndBeforeAnythingIsShown)
{
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--compare cmyk",
            "gamut-viewer: --compare: unknown solid 'cmyk' (srgb, p3-d65, adobe-rgb, rec2020, "
            "optimal)\n"},
        {"--compare",
            "gamut-viewer: --compare needs a solid's key (srgb, p3-d65, adobe-rgb, "
            "rec2020, optimal)\n"},
        {"--compare=",
            "gamut-viewer: --compare: unknown solid '' (srgb, p3-d65, adobe-rgb, "
            "rec2020, optimal)\n"},
        {"--profil x.icc", "gamut-viewer: unknown option '--profil'\n"},
        {"--space cielab",
            "gamut-viewer: --space: unknown space 'cielab' (xyz, xyy, lab or cam16ucs)\n"},
        {"--space", "gamut-viewer: --space needs a space (xyz, xyy, lab or cam16ucs)\n"},
        {"srgb", "gamut-viewer: unexpected argument 'srgb'\n"},
        {"-iconic -displya :1", "gamut-viewer: unexpected argument '-displya'\n"},
        {"--profile", "gamut-viewer: --profile needs [KEY=]FILE\n"},
        {"--profile /no/such.icc",
            "gamut-viewer: /no/such.icc: cannot be opened: No such file or directory\n"},
        {"--intent perceptual",
            "gamut-viewer: --intent perceptual: must be relative or absolute\n"},
        {"--ink-limit 100",
            "gamut-viewer: --ink-limit 100: must be above 100 and at most 400 (300 for CMY)\n"},
        {"--ink-limit 300", "gamut-viewer: --ink-limit 300: no CMYK or CMY profile to limit\n"},
        {"--primaries k=0.64,0.33",
            "gamut-viewer: --primaries k=0.64,0.33: expected 6 or 8 "
            "numbers, found 2\n"},
        {"--primaries a=0.64,0.33,0.3,0.6,0.15,0.06 --primaries b=0.64,0.33,0.3,0.6,0.15,0.06 "
         "--primaries c=0.64,0.33,0.3,0.6,0.15,0.06 --primaries d=0.64,0.33,0.3,0.6,0.15,0.06 "
         "--primaries e=0.64,0.33,0.3,0.6,0.15,0.06",
            "gamut-viewer: at most 4 extra solids (keys 6 to 9) with --profile and --primaries; "
            "got 5\n"},
        {"--compare a --primaries b=0.64,0.33,0.3,0.6,0.15,0.06",
            "gamut-viewer: --compare: unknown solid 'a' (srgb, p3-d65, adobe-rgb, rec2020, "
            "optimal, "
            "b)\n"},
    };
    const std::string dir = temp_dir();
    std::string trace = dir + "startup_bad_trace.txt", err = dir + "startup_bad_stderr.txt";
    for (const Case& c : cases) {
        std::remove(trace.c_str());
        std::string cmd =
            "GLD_TRACE=" + trace + " " + probe() + " " + c.args + " 2>" + err + " >/dev/null";
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.args;
        EXPECT_EQ(WEXITSTATUS(status), 2) << c.args;
        EXPECT_EQ(slurp(err), c.message) << c.args;
        EXPECT_EQ(slurp(trace).find("glutInit"), std::string::npos) << c.args;
    }
}

// A good --compare is taken out of the arguments; freeglut's own options reach glutInit.
TEST(Startup, CompareOptionOpensTheWindowAsUsual)
{
    const std::string dir = temp_dir();
    std::string trace = dir + "startup_cmp_trace.txt", err = dir + "startup_cmp_stderr.txt";
    std::string cmd = "GLD_TRACE=" + trace + " " + probe() + " --compare optimal 2>" + err;
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(slurp(err), scene::help_text);
    EXPECT_NE(slurp(trace).find("glutMainLoop"), std::string::npos);
}

// The user's own solids come after the built-in ones: in the key help, in both solid menus, and
// as keys that --compare takes, whichever comes first on the command line.
TEST(Startup, OwnSolidsJoinTheKeyHelpAndTheMenus)
{
    const std::string dir = temp_dir();
    const std::string profile = dir + "startup Display.icc";
    testprofiles::save_file(testprofiles::matrix_v4_p3(), profile);
    std::string trace = dir + "startup_extra_trace.txt", err = dir + "startup_extra_stderr.txt";
    std::string cmd = "GLD_TRACE=" + trace + " " + probe() + " --compare wide --profile '" +
        profile + "' --primaries=wide=0.708,0.292,0.170,0.797,0.131,0.046 2>" + err;
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string help = scene::help_text;
    help.insert(help.find("[arrows]"), "[6]: P3-D65 from its primaries, ver\n[7]: wide\n");
    EXPECT_EQ(slurp(err), help);
    const std::vector<std::string> calls = call_names(slurp(trace));
    std::vector<int> entries; // per menu, in the order made
    for (const std::string& c : calls) {
        if (c == "glutCreateMenu") entries.push_back(0);
        if (c == "glutAddMenuEntry") entries.back()++;
    }
    EXPECT_EQ(entries, (std::vector<int>{7, 2, 8, 4, 0}));
}

} // namespace
