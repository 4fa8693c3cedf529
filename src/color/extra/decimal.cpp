/*
 * Parses a whole string as one finite number, telling malformed text apart from values a double
 * cannot hold.
 */
#include "color/extra/decimal.h"

#include <charconv>
#include <cmath>

namespace extra {

bool parse_decimal(std::string_view text, double& value, std::string& error)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars takes no leading plus; people write one.
    if (last - first > 1 && *first == '+' && first[1] != '-' && first[1] != '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // Trailing text such as "12abc" fails here, though value has already been set to 12.
    if (first == last || end != last || ec == std::errc::invalid_argument) {
        error = "'" + std::string(text) + "' is not a number";
        return false;
    }
    // "1e400" is well formed, so it gets past the test above; isfinite catches "inf" and "nan",
    // which from_chars accepts.
    if (ec == std::errc::result_out_of_range || !std::isfinite(value)) {
        error = "'" + std::string(text) + "' is not a finite number";
        return false;
    }
    return true;
}

} // namespace extra
