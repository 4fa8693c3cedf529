/*
 * Checks typed numbers strictly: a text must be consumed whole and give a finite value. A line is
 * first cut into three pieces, with its separators checked, and only then are the pieces
 * converted, so a layout fault is reported ahead of a bad number. Failures leave a message for the
 * caller in error.
 */
#include "info/numbers.h"

#include <charconv>
#include <cmath>

namespace info {

// Character by character at the start: GCC 12 warns falsely (-Wrestrict) on assigning or
// concatenating a one-character literal to a string at -O3.
static void quoted(std::string& error, std::string_view text, const char* what)
{
    error.clear();
    error.push_back('\'');
    error.append(text);
    error += "' is ";
    error += what;
}

bool parse_number(std::string_view text, double& value, std::string& error)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars takes no leading plus; people and other programs write one.
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-' && first[1] != '+')
        ++first;
    // Parsing stops at the first character that does not fit, so 1.5x leaves end short of last and
    // is refused. Spelled infinities and 1e999 get through that test and fail the next one.
    auto [end, ec] = std::from_chars(first, last, value);
    if (first == last || end != last || ec == std::errc::invalid_argument) {
        quoted(error, text, "not a number");
        return false;
    }
    if (ec == std::errc::result_out_of_range || !std::isfinite(value)) {
        quoted(error, text, "not a finite number");
        return false;
    }
    return true;
}

static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

Line parse_line(std::string_view line, Triple& triple, std::string& error)
{
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::size_t pos = 0;
    const std::size_t end = line.size();
    auto skip_blanks = [&] {
        while (pos < end && blank(line[pos])) ++pos;
    };
    skip_blanks();
    if (pos == end) return Line::blank;

    int count = 0;
    for (;;) {
        const std::size_t start = pos;
        while (pos < end && !blank(line[pos]) && line[pos] != ',') ++pos;
        if (pos == start) {
            error = "a comma without a number before it";
            return Line::bad;
        }
        if (count == 3) {
            error = "more than three numbers";
            return Line::bad;
        }
        // These are views into the caller's line, valid only as long as its text is.
        triple.text[count++] = line.substr(start, pos - start);
        skip_blanks();
        if (pos == end) break;
        // At most one comma is taken per gap: in 1,,2 the second comma starts an empty piece and
        // the next pass refuses it.
        if (line[pos] == ',') {
            ++pos;
            skip_blanks();
            if (pos == end) {
                error = "a comma at the end of the line";
                return Line::bad;
            }
        }
    }
    if (count != 3) {
        error = "expected three numbers, found " + std::to_string(count);
        return Line::bad;
    }
    for (int i = 0; i < 3; ++i)
        if (!parse_number(triple.text[i], triple.value[i], error)) return Line::bad;
    return Line::triple;
}

} // namespace info
