/*
 * Feeds tables of lines to info::parse_line and checks the kind returned (triple, blank or bad)
 * together with the texts, values or error message that go with it.
 */
#include "info/parse_line.h"

#include <gtest/gtest.h>

#include <cmath>

using info::Line;

TEST(ParseLine, ThreeNumbersAmongBlanksCommasAndComments)
{
    // The texts are expected as typed: +4 keeps its plus and 5. its bare point, though a # follows
    // it directly.
    const struct {
        const char* line;
        const char* text[3];
    } cases[] = {
        {"0.1 0.2 0.3", {"0.1", "0.2", "0.3"}},
        {"  \t0.1\t0.2   0.3  \r", {"0.1", "0.2", "0.3"}},
        {"0.1,0.2,0.3", {"0.1", "0.2", "0.3"}},
        {"0.1 , 0.2 ,0.3", {"0.1", "0.2", "0.3"}},
        {"-1e-2 +4 5.# trailing note", {"-1e-2", "+4", "5."}},
    };
    for (const auto& c : cases) {
        info::Triple t;
        std::string error;
        ASSERT_EQ(info::parse_line(c.line, t, error), Line::triple) << c.line << ": " << error;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(t.text[i], c.text[i]) << c.line;
    }
    // Exact comparison holds for 3e-1 because correct rounding gives the same double as the
    // literal 0.3.
    info::Triple t;
    std::string error;
    info::parse_line("1 -2 3e-1", t, error);
    EXPECT_EQ(t.value[0], 1.0);
    EXPECT_EQ(t.value[1], -2.0);
    EXPECT_EQ(t.value[2], 0.3);
}

TEST(ParseLine, BlankAndCommentLinesAreSkipped)
{
    for (const char* line : {"", "   ", "\t\r", "# x y z", "   # indented comment 1 2 3"}) {
        info::Triple t;
        std::string error;
        EXPECT_EQ(info::parse_line(line, t, error), Line::blank) << "'" << line << "'";
    }
}

TEST(ParseLine, BadLinesSayWhatIsWrong)
{
    // A comma needs a number before it and another after it, so 1 2 3, is bad although its triple
    // is complete. A semicolon does not separate numbers: 1;2;3 reports one found, not three.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"0.1 0.2", "expected three numbers, found 2"},
        {"0.5", "expected three numbers, found 1"},
        {"1 2 3 4", "more than three numbers"},
        {"1 2 x", "'x' is not a number"},
        {"1 nan 3", "'nan' is not a finite number"},
        {",1 2 3", "a comma without a number before it"},
        {"1,,2,3", "a comma without a number before it"},
        {"1 2 3,", "a comma at the end of the line"},
        {"1;2;3", "expected three numbers, found 1"},
    };
    for (const auto& c : cases) {
        info::Triple t;
        std::string error;
        EXPECT_EQ(info::parse_line(c.line, t, error), Line::bad) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
}
