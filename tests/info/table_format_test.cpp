/*
 * Runs one made-up report through the text, JSON and CSV writers and compares each result with a
 * complete literal, so a changed space, column or digit fails. A last test appends two solids of
 * the user's own and searches the output for their rows, since the first five are already pinned
 * down. The fixture is shared: a changed figure there has to be carried into all three literals.
 */
#include "info/table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Made-up figures that exercise every layout: no corner outside, one, several, all six.
info::Report fixture()
{
    using namespace measure;
    info::Report r;
    // The number before each corner list is the count of corners in it: 0, 1, 2 and 6. The optimal
    // solid differs by its false flag; its zero coverages and zero outside share are placeholders
    // that no format prints, whereas sRGB's zero outside share is a real figure and does appear.
    r.solid = {
        {1, "srgb", "sRGB", "", "", true, 0.2345678, 0.41234, 0.0, 0, {}, 830123.4, 0.3512355,
            0.1120689, 0.0649077},
        {2, "p3-d65", "P3-D65", "", "", true, 0.3, 0.5, 0.0013, 1, {{red, 0.0213456}}, 1.1e6, 0.45,
            0.152, 0.08148},
        {3, "adobe-rgb", "Adobe RGB", "", "", true, 0.35, 0.55, 0.01, 2,
            {{green, 0.05}, {magenta, 0.00049}}, 1.2e6, 0.5, 0.15, 0.075},
        {4, "rec2020", "Rec. 2020", "", "", true, 0.4, 0.6, 0.1234567, 6,
            {{red, 0.1}, {green, 0.2}, {blue, 0.3}, {cyan, 0.4}, {magenta, 0.5}, {yellow, 0.6}},
            1.9e6, 0.75, 0.2118664, 0.1118226},
        {5, "optimal", "Optimal solid of D65", "", "", false, 0.5612345, 0, 0, 0, {}, 2.4567891e6,
            0, 0.3356133, 0.1976092},
    };
    return r;
}

} // namespace

TEST(TableFormat, TextIsAlignedWithPercentAndOneCornerPerRow)
{
    // Figures are rounded for reading: 0.2345678 becomes 0.2346, the fraction 0.1234567 becomes
    // 12.35 %, and the distance 0.00049 becomes 0.0005. A solid's further corners go on rows of
    // their own with the other columns blank, so Rec. 2020 takes six rows. The optimal row stops
    // after its volume with no trailing spaces, but in the second table its blank coverage is
    // padded so that the areas stay in their columns.
    const char* expected =
        "solid                  volume  covers optimal  outside optimal  corner  distance\n"
        "sRGB                   0.2346         41.23 %           0.00 %  none\n"
        "P3-D65                 0.3000         50.00 %           0.13 %  red       0.0213\n"
        "Adobe RGB              0.3500         55.00 %           1.00 %  green     0.0500\n"
        "                                                                magenta   0.0005\n"
        "Rec. 2020              0.4000         60.00 %          12.35 %  red       0.1000\n"
        "                                                                green     0.2000\n"
        "                                                                blue      0.3000\n"
        "                                                                cyan      0.4000\n"
        "                                                                magenta   0.5000\n"
        "                                                                yellow    0.6000\n"
        "Optimal solid of D65   0.5612\n"
        "\n"
        "solid                 CIELAB volume  covers optimal   area xy  area u'v'\n"
        "sRGB                         830123         35.12 %    0.1121     0.0649\n"
        "P3-D65                      1100000         45.00 %    0.1520     0.0815\n"
        "Adobe RGB                   1200000         50.00 %    0.1500     0.0750\n"
        "Rec. 2020                   1900000         75.00 %    0.2119     0.1118\n"
        "Optimal solid of D65        2456789                    0.3356     0.1976\n";
    EXPECT_EQ(info::format_text(fixture()), expected);
}

// Every figure in full: a program reading them gets the doubles of the table, not six digits.
TEST(TableFormat, JsonHasKeysNamesAndFractionsInFull)
{
    // The optimal solid has no keys for its coverages, outside share or corners, while sRGB has an
    // empty corner array: a reader can tell "does not apply" from "none outside". Large values are
    // written without an exponent, 1.1e6 as 1100000, and a whole number has no decimal point.
    const char* expected =
        "{\"solids\": [\n"
        "  {\"key\": \"srgb\", \"name\": \"sRGB\", \"volume\": 0.2345678, \"covers_optimal\": "
        "0.41234, \"outside_optimal\": 0, \"corners_outside\": [], \"volume_lab\": 830123.4, "
        "\"covers_optimal_lab\": 0.3512355, \"area_xy\": 0.1120689, \"area_uv\": 0.0649077},\n"
        "  {\"key\": \"p3-d65\", \"name\": \"P3-D65\", \"volume\": 0.3, \"covers_optimal\": 0.5, "
        "\"outside_optimal\": 0.0013, \"corners_outside\": [{\"corner\": \"red\", \"distance\": "
        "0.0213456}], \"volume_lab\": 1100000, \"covers_optimal_lab\": 0.45, \"area_xy\": 0.152, "
        "\"area_uv\": 0.08148},\n"
        "  {\"key\": \"adobe-rgb\", \"name\": \"Adobe RGB\", \"volume\": 0.35, \"covers_optimal\": "
        "0.55, \"outside_optimal\": 0.01, \"corners_outside\": [{\"corner\": \"green\", "
        "\"distance\": 0.05}, {\"corner\": \"magenta\", \"distance\": 0.00049}], \"volume_lab\": "
        "1200000, \"covers_optimal_lab\": 0.5, \"area_xy\": 0.15, \"area_uv\": 0.075},\n"
        "  {\"key\": \"rec2020\", \"name\": \"Rec. 2020\", \"volume\": 0.4, \"covers_optimal\": "
        "0.6, \"outside_optimal\": 0.1234567, \"corners_outside\": [{\"corner\": \"red\", "
        "\"distance\": 0.1}, {\"corner\": \"green\", \"distance\": 0.2}, {\"corner\": \"blue\", "
        "\"distance\": 0.3}, {\"corner\": \"cyan\", \"distance\": 0.4}, {\"corner\": \"magenta\", "
        "\"distance\": 0.5}, {\"corner\": \"yellow\", \"distance\": 0.6}], \"volume_lab\": "
        "1900000, \"covers_optimal_lab\": 0.75, \"area_xy\": 0.2118664, \"area_uv\": "
        "0.1118226},\n"
        "  {\"key\": \"optimal\", \"name\": \"Optimal solid of D65\", \"volume\": 0.5612345, "
        "\"volume_lab\": 2456789.1, \"area_xy\": 0.3356133, \"area_uv\": 0.1976092}\n"
        "]}\n";
    EXPECT_EQ(info::format_json(fixture()), expected);
}

TEST(TableFormat, CsvHasTheSameColumns)
{
    // Corners share one field as name:distance pairs joined by semicolons, so a row has ten fields
    // however many corners lie outside. Figures that do not apply are left empty to hold their
    // places: the optimal row has three empty fields after its volume and one after its CIELAB
    // volume. An empty corner field alone is therefore ambiguous, and the outside share tells the
    // cases apart: 0 for sRGB, empty for the optimal solid.
    const char* expected =
        "key,name,volume,covers_optimal,outside_optimal,corners_outside,volume_lab,"
        "covers_optimal_lab,area_xy,area_uv\n"
        "srgb,sRGB,0.2345678,0.41234,0,,830123.4,0.3512355,0.1120689,0.0649077\n"
        "p3-d65,P3-D65,0.3,0.5,0.0013,red:0.0213456,1100000,0.45,0.152,0.08148\n"
        "adobe-rgb,Adobe RGB,0.35,0.55,0.01,green:0.05;magenta:0.00049,1200000,0.5,0.15,0.075\n"
        "rec2020,Rec. 2020,0.4,0.6,0.1234567,red:0.1;green:0.2;blue:0.3;cyan:0.4;magenta:0.5;"
        "yellow:0.6,1900000,0.75,0.2118664,0.1118226\n"
        "optimal,Optimal solid of D65,0.5612345,,,,2456789.1,,0.3356133,0.1976092\n";
    EXPECT_EQ(info::format_csv(fixture()), expected);
}

// The user's own solids after the five: a profile's name and file as the user's system gives them,
// quotes, backslashes, control characters and bytes that are no UTF-8 among them.
TEST(TableFormat, OwnSolidsCarryTheirKindAndFileEscaped)
{
    info::Report r = fixture();
    // The name holds a comma, quotes and a backslash, which CSV and JSON treat differently. In the
    // file, C3 A9 is a valid two-byte UTF-8 character, FF can never occur in UTF-8, and the tab is
    // a control character.
    r.solid.push_back(
        {6, "mine", "A \"wide\", \\ space of my own", "profile", "dir/\xC3\xA9\xFF\t.icc", true,
            0.25, 0.5, 0.125, 1, {{measure::blue, 0.5}}, 9e5, 0.25, 0.125, 0.0625});
    r.solid.push_back(
        {7, "p", "p", "primaries", "", true, 0.25, 0.5, 0.125, 0, {}, 8e5, 0.375, 0.125, 0.0625});
    // The text table shows the name unescaped. At 27 characters it is seven longer than "Optimal
    // solid of D65", which is what moves the volumes to the right.
    const std::string json = info::format_json(r), csv = info::format_csv(r),
                      text = info::format_text(r);
    EXPECT_NE(json.find("  {\"key\": \"mine\", \"name\": \"A \\\"wide\\\", \\\\ space of my own\", "
                        "\"kind\": \"profile\", \"file\": \"dir/\xC3\xA9\\ufffd\\u0009.icc\", "
                        "\"volume\": 0.25, \"covers_optimal\": 0.5, \"outside_optimal\": "
                        "0.125, \"corners_outside\": [{\"corner\": \"blue\", \"distance\": "
                        "0.5}], \"volume_lab\": 900000, \"covers_optimal_lab\": 0.25, \"area_xy\": "
                        "0.125, \"area_uv\": 0.0625},\n"),
        std::string::npos)
        << json;
    // Volume must follow kind directly, so this solid has no file key.
    EXPECT_NE(json.find("  {\"key\": \"p\", \"name\": \"p\", \"kind\": \"primaries\", "
                        "\"volume\": 0.25,"),
        std::string::npos)
        << json;
    // The name is put in quotes and its inner quotes are doubled, while the backslash stays
    // single. Volume comes right after the name: kind and file are not CSV columns, so the header
    // still fits these rows.
    EXPECT_NE(csv.find("mine,\"A \"\"wide\"\", \\ space of my own\",0.25,0.5,0.125,blue:0.5,900000,"
                       "0.25,0.125,0.0625\n"),
        std::string::npos)
        << csv;
    // The name column widens to the longest name, for every row.
    for (const char* line : {"solid                         volume  covers optimal",
             "A \"wide\", \\ space of my own   0.2500         50.00 %          12.50 %  "
             "blue      0.5000\n",
             "Optimal solid of D65          0.5612\n",
             "A \"wide\", \\ space of my own         900000         25.00 %    0.1250     "
             "0.0625\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
}
