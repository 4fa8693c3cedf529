// Keys of the own solids: from file names, given with KEY=, and the ones already taken.
#include "own/solid_key.h"

#include "color/solids.h"

#include <gtest/gtest.h>

namespace {

using namespace own;

// The built-in solids' keys, from the table of solids.
std::vector<std::string> builtins()
{
    std::vector<std::string> keys;
    for (int n = 1; n <= builtin_solids; n++) keys.push_back(solid(n).key);
    return keys;
}

TEST(SolidKey, FromTheFileNameWithoutDirectoriesAndExtension)
{
    // Letters become lower case and other characters outside the key alphabet become '-', one for
    // one: the space and the bracket in "My_Monitor (2024).ICM" give two. Only the last extension
    // goes, a leading dot starts no extension, and an empty name falls back to "profile".
    const struct {
        const char* path;
        const char* key;
    } cases[] = {
        {"display.icc", "display"},
        {"/home/me/profiles/Display P3.icc", "display-p3"},
        {"My_Monitor (2024).ICM", "my-monitor--2024-"},
        {"a.b.icc", "a-b"},
        {"no-extension", "no-extension"},
        {"dir.d/plain", "plain"},
        {".icc", "-icc"},
        {"dir/", "profile"},
        {"Écran.icc", "-cran"},
        {"sRGB.icc", "srgb-2"},
        {"Rec2020.icc", "rec2020-2"},
        {"optimal", "optimal-2"},
    };
    for (const auto& c : cases) EXPECT_EQ(key_from_file_name(c.path, builtins()), c.key) << c.path;
}

TEST(SolidKey, TakenKeysGetTheFirstFreeNumber)
{
    std::vector<std::string> taken = builtins();
    // Each key is added to the taken ones before the next call, so the same file name has to move
    // on to the next number.
    for (const char* expected : {"srgb-2", "srgb-3", "srgb-4"}) {
        const std::string key = key_from_file_name("sRGB.icc", taken);
        EXPECT_EQ(key, expected);
        taken.push_back(key);
    }
    // The gap is filled: x-2 is free although x-3 is taken, so the search does not start after the
    // highest number.
    taken = {"x", "x-3"};
    EXPECT_EQ(key_from_file_name("x.icc", taken), "x-2");
}

TEST(SolidKey, ProfileOptionWithOrWithoutKey)
{
    // The first '=' ends the key and later ones belong to the file name. A '/' before it makes the
    // whole argument a path, as in "./a=b.icc", whose key then comes from the name.
    const struct {
        const char* argument;
        const char* key;
        const char* file;
    } cases[] = {
        {"mine=display.icc", "mine", "display.icc"},
        {"display.icc", "display", "display.icc"},
        {"sRGB.icc", "srgb-2", "sRGB.icc"},
        {"k=dir/a=b.icc", "k", "dir/a=b.icc"},
        {"dir=x/a.icc", "dir", "x/a.icc"},
        {"./a=b.icc", "a-b", "./a=b.icc"},
    };
    for (const auto& c : cases) {
        ProfileOption option;
        EXPECT_EQ(parse_profile_option(c.argument, builtins(), option), "") << c.argument;
        EXPECT_EQ(option.key, c.key) << c.argument;
        EXPECT_EQ(option.file, c.file) << c.argument;
    }
}

TEST(SolidKey, BadProfileOptionsNameTheArgument)
{
    // A key given explicitly is refused when it is taken or malformed, never numbered or rewritten
    // as one from a file name is. An empty key before '=' is malformed too, not a missing one.
    const struct {
        const char* argument;
        const char* error;
    } cases[] = {
        {"", "--profile : no file name"},
        {"k=", "--profile k=: no file name"},
        {"srgb=a.icc", "--profile srgb=a.icc: the key 'srgb' is taken already"},
        {"Mine=a.icc",
            "--profile Mine=a.icc: 'Mine' is not a key: keys are made of a-z, 0-9 and '-'"},
        {"=a.icc", "--profile =a.icc: '' is not a key: keys are made of a-z, 0-9 and '-'"},
        {"my key=a.icc",
            "--profile my key=a.icc: 'my key' is not a key: keys are made of a-z, 0-9 and '-'"},
    };
    for (const auto& c : cases) {
        ProfileOption option;
        EXPECT_EQ(parse_profile_option(c.argument, builtins(), option), c.error);
    }
}

} // namespace
