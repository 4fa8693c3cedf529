/*
 * Checks the text of info::append_shortest against a table of exact spellings and against random
 * doubles, passing both through one helper that demands a bit-exact round trip and JSON's number
 * grammar.
 */
#include "info/shortest_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <regex>

namespace {

// A JSON number: no leading plus, no leading zeros, digits on both sides of a point.
const std::regex json_number(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?)");

// The text reads back as the very same double, sign of zero included.
void expect_reads_back(double value, const std::string& text)
{
    double back = 0;
    // The end pointer must reach the end of the text, or a number followed by stray characters
    // would pass.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
    // Bits are compared because 0.0 == -0.0 is true and would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value))
        << text << " reads back as " << back;
    EXPECT_TRUE(std::regex_match(text, json_number)) << text;
}

} // namespace

TEST(ShortestNumber, ReadsBackExactlyInTheShortestTextOrAllTheDigitsOfAWholeNumber)
{
    // Whole numbers such as 900000 are expected in full although 9e+05 is shorter, while 1.5e20
    // keeps its exponent.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {1e-9, "1e-09"},
        {1857193.4567891, "1857193.4567891"},
        {1100000, "1100000"},
        {900000, "900000"},
        {-3e15, "-3000000000000000"},
        {0x1p53, "9007199254740992"},
        {830123.4, "830123.4"},
        {0.11206896551724138, "0.11206896551724138"},
        {1, "1"},
        {0, "0"},
        {-0.0, "-0"},
        {-0.0213456, "-0.0213456"},
        {1.5e20, "1.5e+20"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
    };
    for (const auto& c : cases) {
        // The bracket shows that the number is appended and earlier content kept; substr(1) takes
        // it off again.
        std::string out = "[";
        info::append_shortest(out, c.value);
        EXPECT_EQ(out, std::string("[") + c.text);
        expect_reads_back(c.value, out.substr(1));
    }
}

TEST(ShortestNumber, AnyFiniteDoubleReadsBack)
{
    std::mt19937_64 random(20261218);
    for (int i = 0; i < 100000; ++i) {
        const double value = std::bit_cast<double>(random());
        // Random bits also form infinities and NaNs, about one pattern in 2048, which have no JSON
        // spelling.
        if (!std::isfinite(value)) continue;
        std::string text;
        info::append_shortest(text, value);
        expect_reads_back(value, text);
        // Stops at the first failure instead of printing up to 100000 of them.
        if (::testing::Test::HasFailure()) break;
    }
}
