/*
 * Walks argv once, moving each option found in a table, with its value, into a vector and sliding
 * the other words down over the gaps. Values are kept as text, not checked here.
 */
#include "own/options.h"

#include <string_view>

namespace own {

namespace {

struct Spelling {
    std::string_view name;
    OwnOption::Kind kind;
    const char* value; // what the value looks like, for the message when it is missing
};

const Spelling spellings[] = {
    {"--profile", OwnOption::profile, "[KEY=]FILE"},
    {"--primaries", OwnOption::primaries, "KEY=xr,yr,xg,yg,xb,yb[,xw,yw]"},
    {"--intent", OwnOption::intent, "relative|absolute"},
    {"--ink-limit", OwnOption::ink_limit, "[KEY=]PERCENT"},
};

} // namespace

std::string take_own_options(int& argc, char** argv, std::vector<OwnOption>& options)
{
    int kept = 1;
    bool ended = false;
    for (int i = 1; i < argc; i++) {
        const std::string_view word = argv[i];
        const Spelling* found = nullptr;
        std::string_view value;
        bool has_value = false;
        for (const Spelling& s : spellings) {
            if (ended) break;
            if (word == s.name) {
                found = &s;
                if (i + 1 < argc) {
                    // The next word is the value whatever it looks like, even if it starts with
                    // dashes.
                    value = argv[++i];
                    has_value = true;
                }
            } else if (word.size() > s.name.size() && word.substr(0, s.name.size()) == s.name &&
                word[s.name.size()] == '=') {
                found = &s;
                value = word.substr(s.name.size() + 1);
                // "--profile=" counts as having a value, an empty one.
                has_value = true;
            }
            if (found) break;
        }
        if (!found) {
            // The "--" itself stays in argv.
            ended = ended || word == "--";
            argv[kept++] = argv[i];
            continue;
        }
        if (!has_value) return std::string(found->name) + " needs " + found->value;
        options.push_back({found->kind, std::string(value)});
    }
    argc = kept;
    // Keeps argv null-terminated at its new length: "prog --intent relative x" becomes "prog x"
    // with argc 2.
    argv[argc] = nullptr;
    return "";
}

} // namespace own
