#pragma once
// `inside`: for each colour, in or out of the optimal solid and of each RGB solid.

#include "info/output.h"

#include <string>
#include <string_view>

namespace info {

// Fills in[0..4] for the optimal solid, sRGB, P3-D65, Adobe RGB and Rec. 2020, in that order.
using Classify = void (*)(const double xyz[3], bool in[5]);

// The measured answer; measure::prepare() must have run.
void classify_by_measure(const double xyz[3], bool in[5]);

// The header line naming the columns.
void put_inside_header(Output& out);
// One line: the three numbers as typed, then in or out for each solid.
void put_inside_line(Output& out, const std::string_view text[3], const bool in[5]);

// Reads lines from in_fd to its end and answers each triple on out. Returns 0; 2 with error
// naming the line for a line that is not three numbers (the lines before it are answered);
// 1 with error when reading or writing fails.
int inside_stream(int in_fd, Output& out, Classify classify, std::string& error);

} // namespace info
