#pragma once
// `inside`: for each colour, in or out of each solid.

#include "color/view_space.h"
#include "info/output.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace info {

// The solids of the answer's columns: the optimal solid first, the one the others are measured
// against, then the others in the order of the table of solids.
struct InsideColumns {
    std::vector<int> solids;       // by number
    std::vector<std::string> keys; // of the same solids, as printed
};
const InsideColumns& inside_columns();

// Fills in[i] for the solid of column i.
using Classify = void (*)(const double xyz[3], bool in[]);

// The measured answer; measure::prepare() must have run.
void classify_by_measure(const double xyz[3], bool in[]);

// The header line naming the three numbers in the space's units, then the columns by their solids'
// keys.
void put_inside_header(Output& out, ::Space space, std::span<const std::string> keys);
// One line: the three numbers as typed, then in or out for each of the columns.
void put_inside_line(
    Output& out, const std::string_view text[3], const bool in[], std::size_t columns);

// Reads lines from in_fd to its end and answers each triple, a colour in the units of given's
// space, on out, in the columns keys names. Returns 0; 2 with error naming the line for a line
// that is not three numbers or not a colour (the lines before it are answered); 1 with error when
// reading or writing fails.
int inside_stream(int in_fd, Output& out, const SpaceMap& given, std::span<const std::string> keys,
    Classify classify, std::string& error);

} // namespace info
