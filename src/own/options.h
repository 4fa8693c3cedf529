#pragma once
// The options that bring the user's own gamuts into either program: --profile [KEY=]FILE and
// --primaries KEY=xr,yr,xg,yg,xb,yb[,xw,yw], repeatable, in the order given; and how profiles
// are read: --intent relative|absolute, --ink-limit [KEY=]PERCENT.

#include <string>
#include <vector>

namespace own {

struct OwnOption {
    enum Kind { profile, primaries, intent, ink_limit } kind;
    std::string argument; // what follows the option, as typed
};

// Takes every --profile, --primaries, --intent and --ink-limit (the value as the next word, or after '=') out of argv,
// keeping the other words in order (argc shrinks); a "--" ends the options, and the words after
// it stay as they are. Returns "" or one line naming what is wrong: an option without its value.
std::string take_own_options(int& argc, char** argv, std::vector<OwnOption>& options);

} // namespace own
