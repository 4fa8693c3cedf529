// The viewer's options come out of argv; freeglut's own options, with their values, stay for
// glutInit in their order; any other word is refused.
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> left_for_glut(std::vector<std::string> words, std::string& error)
{
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());
    Options o;
    if (!take_options(argc, argv.data(), o, error)) return {};
    return std::vector<std::string>(argv.begin(), argv.begin() + argc);
}

TEST(Options, FreeglutsOptionsAndTheirValuesStayInOrder)
{
    std::string error;
    EXPECT_EQ(left_for_glut({"gamut-viewer", "-display", ":3", "--compare", "srgb", "-geometry",
                                "800x600", "-iconic", "-sync"},
                  error),
        (std::vector<std::string>{
            "gamut-viewer", "-display", ":3", "-geometry", "800x600", "-iconic", "-sync"}));
    EXPECT_EQ(error, "");
    // A value-taking option at the end is left to freeglut, which names it.
    EXPECT_EQ(left_for_glut({"gamut-viewer", "-display"}, error),
        (std::vector<std::string>{"gamut-viewer", "-display"}));
}

TEST(Options, AWordThatIsNoOneOptionIsRefused)
{
    for (const char* word : {"srgb", "-displayx", "-", "5"}) {
        std::string error;
        EXPECT_TRUE(left_for_glut({"gamut-viewer", word}, error).empty()) << word;
        EXPECT_EQ(error, std::string("unexpected argument '") + word + "'");
    }
}

// --space takes one of four words, as the next argument or after "=", and nothing else.
TEST(Options, SpaceIsOneOfFourWords)
{
    const struct {
        std::vector<std::string> words;
        Space space;
        const char* error;
    } cases[] = {
        {{"v"}, Space::xyz, ""},
        {{"v", "--space", "lab"}, Space::lab, ""},
        {{"v", "--space=cam16ucs"}, Space::cam16ucs, ""},
        {{"v", "--space", "xyy", "--space", "xyz"}, Space::xyz, ""},
        {{"v", "--space", "Lab"}, Space::xyz,
            "--space: unknown space 'Lab' (xyz, xyy, lab or cam16ucs)"},
        {{"v", "--space="}, Space::xyz, "--space: unknown space '' (xyz, xyy, lab or cam16ucs)"},
        {{"v", "--space"}, Space::xyz, "--space needs a space (xyz, xyy, lab or cam16ucs)"},
    };
    for (auto c : cases) {
        std::vector<char*> argv;
        for (std::string& w : c.words) argv.push_back(w.data());
        argv.push_back(nullptr);
        int argc = static_cast<int>(c.words.size());
        Options o;
        std::string error;
        EXPECT_EQ(take_options(argc, argv.data(), o, error), *c.error == 0) << c.words.back();
        EXPECT_EQ(error, c.error);
        if (*c.error == 0) {
            EXPECT_EQ(o.space, c.space) << c.words.back();
            EXPECT_EQ(argc, 1);
        }
    }
}

} // namespace
