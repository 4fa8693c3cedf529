// Runs the real entry point linked against the recording double and checks its start-up sequence.
#include "scene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// A file that cannot be opened gives an empty string.
std::string slurp(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Keeps what stands before the first parenthesis of each line. A line without one stays whole,
// since substr then gets npos as its length; that is how the title= line comes through.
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
    std::string dir = ::testing::TempDir();
    std::string trace = dir + "startup_trace.txt", err = dir + "startup_stderr.txt";
    // The probe runs as a child process because it ends in exit(); GLD_TRACE is set for that child
    // alone.
    std::string cmd = "GLD_TRACE=" + trace + " " STARTUP_PROBE " 2>" + err;
    int status = std::system(cmd.c_str());
    // WEXITSTATUS means something only after a normal exit, hence the ASSERT.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0); // the loop returned: exit(0)

    // Compared whole, so help printed twice or any other message on stderr fails.
    EXPECT_EQ(slurp(err), scene::help_text);

    std::string t = slurp(trace);
    // The order matters: glClearColor and glOrtho need the context that glutCreateWindow makes
    // current.
    std::vector<std::string> expected = {"glutInitWindowPosition", "glutInitWindowSize", "glutInit",
        "glutInitDisplayMode", "glutCreateWindow", "glClearColor", "glOrtho", "glutDisplayFunc",
        "glutReshapeFunc", "glutKeyboardFunc", "glutSpecialFunc", "glutIdleFunc", "glutMouseFunc",
        "glutMotionFunc", "glutMainLoop", "title=Gamuts in the XYZ space"};
    EXPECT_EQ(call_names(t), expected) << t;
    // The comma after the last number ends it, so 100 cannot match 1000.
    EXPECT_NE(t.find("glutInitWindowPosition(100, 100,"), std::string::npos) << t;
    EXPECT_NE(t.find("glutInitWindowSize(800, 600,"), std::string::npos) << t;
    EXPECT_NE(t.find("glutInitDisplayMode(0,"), std::string::npos) << t;
    EXPECT_NE(t.find("glClearColor(0.3125, 0.3125, 0.3125, 1,"), std::string::npos) << t;
    // Top and bottom are swapped to put y = 0 at the top, one unit per pixel.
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

} // namespace
