/*
 * Splits an input line into exactly three pieces at blanks or single commas, then converts each
 * piece to a number. Text after a hash is dropped first, so a line holding just a comment counts
 * as blank, not bad.
 */
#include "info/parse_line.h"

#include "color/decimal.h"

namespace info {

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
        // Tested before the piece is stored, since text has room for three: in 1 2 3 4 the fourth
        // piece is refused here.
        if (count == 3) {
            error = "more than three numbers";
            return Line::bad;
        }
        triple.text[count++] = line.substr(start, pos - start);
        skip_blanks();
        if (pos == end) break;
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
    // Conversion stops at the first bad piece, so after a failure triple may be partly filled.
    for (int i = 0; i < 3; ++i)
        if (!parse_decimal(triple.text[i], triple.value[i], error)) return Line::bad;
    return Line::triple;
}

} // namespace info
