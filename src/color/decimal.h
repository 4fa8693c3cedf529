#pragma once
// Numbers as users type them: in the options that bring in their own gamuts, on gamut-info's
// command line and in the lines it reads.

#include <string>
#include <string_view>

// Parses the whole of text as a finite decimal number (an optional sign, digits, a point, an
// exponent): no blanks, no hexadecimal, no infinity or NaN. On failure returns false and
// describes the fault in error ("'abc' is not a number", "'1e400' is not a finite number").
bool parse_decimal(std::string_view text, double& value, std::string& error);
