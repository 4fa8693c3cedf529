#pragma once
// Numbers for programs: JSON and CSV give every figure in full, so that a program reading them
// gets the very double that was measured.

#include <string>

namespace info {

// Appends the shortest decimal text that reads back as value exactly ("0.1", "1857193.4567",
// "1e-09", "1.5e+20"), except that a whole number below 2^53 is written in all its digits
// ("900000", "1100000"). value is finite, as every figure measured is; the text is then a valid
// JSON number.
void append_shortest(std::string& out, double value);

} // namespace info
