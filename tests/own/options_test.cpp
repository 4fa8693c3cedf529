// --profile and --primaries taken out of a command line, whichever program's it is.
#include "own/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace own;

// When error is set, left and taken stay empty, because take() returns before filling them.
struct Outcome {
    std::vector<std::string> left;  // argv after, from argv[1]
    std::vector<std::string> taken; // "profile:..." or "primaries:..."
    std::string error;
};

// The words are taken by value because argv points into their own writable buffers; the results
// are copied into strings before those buffers go.
Outcome take(std::vector<std::string> words)
{
    std::vector<char*> argv = {const_cast<char*>("prog")};
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // As in main(), argc leaves out the closing null pointer: two words give four entries and an
    // argc of 3.
    int argc = static_cast<int>(argv.size()) - 1;
    std::vector<OwnOption> options;
    Outcome o;
    o.error = take_own_options(argc, argv.data(), options);
    if (!o.error.empty()) return o;
    // The shortened list must again end in a null pointer at the new argc. With "--profile --json"
    // argc falls from 3 to 1, so argv[1] must be null.
    EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
    for (int i = 1; i < argc; i++) o.left.push_back(argv[static_cast<std::size_t>(i)]);
    // Two labels are enough here, as the cases use no other kind of option.
    for (const OwnOption& e : options)
        o.taken.push_back(
            (e.kind == OwnOption::profile ? "profile:" : "primaries:") + e.argument);
    return o;
}

TEST(OwnOptions, TakenOutInOrderWithTheOtherWordsLeftInOrder)
{
    // Both spellings occur, the value as the next word and after "=". An empty value after "="
    // still counts as a value and is passed on; "--" itself stays among the words left.
    const struct {
        std::vector<std::string> words;
        std::vector<std::string> left, taken;
    } cases[] = {
        {{}, {}, {}},
        {{"--json", "mesh", "k", "k.ply"}, {"--json", "mesh", "k", "k.ply"}, {}},
        {{"--profile", "a.icc", "inside", "--primaries", "p=1,2,3,4,5,6", "0.1", "0.2", "0.3",
             "--profile=k=b.icc"},
            {"inside", "0.1", "0.2", "0.3"},
            {"profile:a.icc", "primaries:p=1,2,3,4,5,6", "profile:k=b.icc"}},
        // The value is the next word, whatever it looks like.
        {{"--profile", "--json"}, {}, {"profile:--json"}},
        {{"--primaries="}, {}, {"primaries:"}},
        // Not these options: other spellings, and everything after "--".
        {{"--profiles", "-profile", "--profile-x=1"}, {"--profiles", "-profile", "--profile-x=1"},
            {}},
        {{"--profile", "a.icc", "--", "--profile", "b.icc"}, {"--", "--profile", "b.icc"},
            {"profile:a.icc"}},
        {{"-display", ":1", "--compare", "srgb", "--primaries", "k=0,1,2,3,4,5"},
            {"-display", ":1", "--compare", "srgb"}, {"primaries:k=0,1,2,3,4,5"}},
    };
    for (const auto& c : cases) {
        const Outcome o = take(c.words);
        EXPECT_EQ(o.error, "");
        EXPECT_EQ(o.left, c.left);
        EXPECT_EQ(o.taken, c.taken);
    }
}

TEST(OwnOptions, AMissingValueIsNamed)
{
    // An option that is the last word has no next word to take as its value, and the message shows
    // the form expected for that option.
    EXPECT_EQ(take({"--profile"}).error, "--profile needs [KEY=]FILE");
    EXPECT_EQ(take({"a", "--primaries"}).error, "--primaries needs KEY=xr,yr,xg,yg,xb,yb[,xw,yw]");
}

} // namespace
