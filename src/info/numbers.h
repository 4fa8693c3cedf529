#pragma once
// Numbers as users type them, on the command line and in the lines of `inside -`.

#include <string>
#include <string_view>

namespace info {

// Parses the whole of text as a finite decimal number (an optional sign, digits, a point, an
// exponent). On failure returns false and describes the fault in error.
bool parse_number(std::string_view text, double& value, std::string& error);

// One line of input to `inside -`: three numbers separated by white space and at most one comma
// each; a '#' starts a comment that runs to the end of the line.
struct Triple {
    std::string_view text[3]; // each number as typed, echoed in the output
    double value[3];
};
enum class Line { blank, triple, bad };
Line parse_line(std::string_view line, Triple& triple, std::string& error);

} // namespace info
