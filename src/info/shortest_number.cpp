#include "info/shortest_number.h"

#include <charconv>
#include <cmath>

namespace info {

void append_shortest(std::string& out, double value)
{
    // The longest shortest form of a double: "-2.2250738585072014e-308", 24 characters.
    char buffer[32];
    char* const last = buffer + sizeof buffer;
    // A whole number that a double holds to the unit is written in all its digits, as people
    // write volumes: "900000", where the shortest text would be "9e+05".
    const bool whole = std::trunc(value) == value && std::fabs(value) < 0x1p53;
    const char* end = whole ? std::to_chars(buffer, last, value, std::chars_format::fixed).ptr
                            : std::to_chars(buffer, last, value).ptr;
    out.append(buffer, static_cast<std::size_t>(end - buffer));
}

} // namespace info
