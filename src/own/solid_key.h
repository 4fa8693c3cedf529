#pragma once
// Keys of the own solids: how the options, the tables and the meshes name a solid the user
// brings in, beside the five built-in ones.

#include <string>
#include <string_view>
#include <vector>

namespace own {

// A key is one or more of a-z, 0-9 and '-'.
bool well_formed_key(std::string_view key);

// The key of a profile given without one: its file name without the directories and the
// extension, in lower case, every other character than a-z, 0-9 and '-' turned into '-' (a
// character of several UTF-8 bytes into one '-'); "profile" when nothing is left. When the key
// is among taken, "-2", "-3", ... is appended, the first that is free.
std::string key_from_file_name(std::string_view path, const std::vector<std::string>& taken);

// "[KEY=]FILE" as given to --profile, split. The text before the first '=' is a key when it
// holds no '/': "dir/a=b.icc" is a file, "k=dir/a.icc" a key and a file; a file named "a=b.icc"
// in the current directory is given as "./a=b.icc".
struct ProfileOption {
    std::string key;
    std::string file;
};
// Splits argument and settles its key against the keys already taken (the built-in ones and
// every earlier own solid's). Returns "" or one line naming the argument and what is wrong:
// an empty file name, a key that is not well-formed or is taken.
std::string parse_profile_option(
    std::string_view argument, const std::vector<std::string>& taken, ProfileOption& option);

// Why key cannot name a new solid ("" when it can): not well-formed, or taken.
std::string check_new_key(std::string_view key, const std::vector<std::string>& taken);

} // namespace own
