#pragma once
// The lines of `inside -`: three numbers as users type them.

#include <string>
#include <string_view>

namespace info {

// One line of input to `inside -`: three numbers separated by white space and at most one comma
// each; a '#' starts a comment that runs to the end of the line.
struct Triple {
    std::string_view text[3]; // each number as typed, echoed in the output
    double value[3];
};
enum class Line { blank, triple, bad };
Line parse_line(std::string_view line, Triple& triple, std::string& error);

} // namespace info
