/*
 * Runs parse_decimal over two tables of texts: one whose entries must parse in full to an exact
 * double, and one whose entries must be refused with an exact message quoting the text. The
 * refusals are of two sorts: text that is not wholly a decimal number, and text that reads as
 * infinity, NaN or a value too large for a double.
 */
#include "color/decimal.h"

#include <gtest/gtest.h>

TEST(Decimal, AcceptsDecimalNumbersWhole)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {{"0", 0}, {"0.25", 0.25}, {"0.3127", 0.3127}, {"-1.5", -1.5}, {"+2", 2},
        {".5", 0.5}, {"+.5", 0.5}, {"-.5", -0.5}, {"1e-3", 1e-3}, {"-1e-3", -1e-3}, {"3E2", 300},
        {"1.", 1}};
    for (const auto& c : cases) {
        // No case expects 99, so a call that returned true without storing a value would fail the
        // comparison below.
        double v = 99;
        std::string error;
        EXPECT_TRUE(parse_decimal(c.text, v, error)) << c.text << ": " << error;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(Decimal, RejectsWithTheReason)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "'' is not a number"},
        {"abc", "'abc' is not a number"},
        {"1.5x", "'1.5x' is not a number"},
        {"1 ", "'1 ' is not a number"},
        {"1e", "'1e' is not a number"},
        {"0x10", "'0x10' is not a number"},
        {"+-1", "'+-1' is not a number"},
        {"++1", "'++1' is not a number"},
        {"+", "'+' is not a number"},
        {"1,5", "'1,5' is not a number"},
        {"inf", "'inf' is not a finite number"},
        {"-infinity", "'-infinity' is not a finite number"},
        {"nan", "'nan' is not a finite number"},
        {"1e400", "'1e400' is not a finite number"},
    };
    for (const auto& c : cases) {
        double v;
        std::string error;
        EXPECT_FALSE(parse_decimal(c.text, v, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}
