#include "color/decimal.h"

#include <charconv>
#include <cmath>

// Built up by appending: GCC 12 warns falsely (-Wrestrict) at -O3 on a one-character literal
// concatenated to a string.
static std::string quoted(std::string_view text, const char* what)
{
    std::string line;
    line.push_back('\'');
    line.append(text);
    line += "' is ";
    line += what;
    return line;
}

bool parse_decimal(std::string_view text, double& value, std::string& error)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars takes no leading plus; people and other programs write one.
    if (last - first > 1 && *first == '+' && first[1] != '-' && first[1] != '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (first == last || end != last || ec == std::errc::invalid_argument) {
        error = quoted(text, "not a number");
        return false;
    }
    if (ec == std::errc::result_out_of_range || !std::isfinite(value)) {
        error = quoted(text, "not a finite number");
        return false;
    }
    return true;
}
