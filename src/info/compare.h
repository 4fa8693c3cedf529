#pragma once
// `compare`: how much of each solid every other covers, and their sizes' ratios, in CIELAB and
// XYZ volumes and in xy and u'v' chromaticity areas; and the three ways it is printed.

#include "info/cli.h"
#include "measure/lab/labsolid.h"

#include <array>
#include <string>
#include <vector>

namespace info {

struct Comparison {
    std::vector<int> solids;       // by number, in the table's order
    std::vector<std::string> keys; // of the same solids, as printed
    // [space][a][b]: solid a against solid b (a covers b, 0..1), spaces in the order of Space
    std::array<std::vector<std::vector<measure::Coverage>>, 4> pair;
};

// Computes every pair in every space, and keys every solid as the table of solids does;
// measure::prepare() must have run.
Comparison measure_comparison();

// Text: the matrix "row covers column" in percent, then the ratios row / column, in one space.
std::string format_comparison_text(const Comparison& c, Space space);
// Every ordered pair in every space, as fractions.
std::string format_comparison_json(const Comparison& c);
std::string format_comparison_csv(const Comparison& c);

} // namespace info
