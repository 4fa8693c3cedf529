#pragma once
// Numbers as users type them in the options that bring in their own gamuts.

#include <string>
#include <string_view>

namespace extra {

// Parses the whole of text as a finite decimal number (an optional sign, digits, a point, an
// exponent): no blanks, no hexadecimal, no infinity or NaN. On failure returns false and
// describes the fault in error ("'abc' is not a number").
bool parse_decimal(std::string_view text, double& value, std::string& error);

} // namespace extra
