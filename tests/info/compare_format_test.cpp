/*
 * Checks the text, JSON and CSV writers on small invented inputs whose output can be worked out by
 * hand. fixture() supplies one comparison of two solids to the matrix tests, and the rings test
 * fills its own picture by formula. Whole outputs or chosen pieces of them are compared as
 * strings, so spacing and line breaks count too.
 */
#include "info/compare.h"
#include "info/rings_json.h"

#include <gtest/gtest.h>

namespace {

// Two solids, sRGB and the optimal solid, with made-up figures that differ in every space.
info::Comparison fixture()
{
    info::Comparison c;
    c.keys = {"srgb", "optimal"};
    for (int s = 0; s < 4; ++s) {
        const double k = 1 + 0.1 * s;
        // The indices are space, row and column, and the two figures are covers and ratio. k is 1,
        // 1.1, 1.2 and 1.3 for lab, xyz, xy and uv, so mixed-up spaces show as wrong digits: xyz
        // covers 0.5 / 1.1 = 0.4545.
        c.pair[s] = {{{1, 1}, {0.5 / k, 0.45 / k}}, {{1, 2.2 * k}, {1, 1}}};
    }
    return c;
}

} // namespace

TEST(CompareFormat, TextIsTheMatrixOfOneSpaceThenItsRatios)
{
    EXPECT_EQ(info::format_comparison_text(fixture(), info::Space::lab),
        "CIELAB volume (Bradford-adapted to D50): row covers column, percent of the column's\n"
        "             srgb  optimal\n"
        "srgb       100.00    50.00\n"
        "optimal    100.00   100.00\n"
        "\n"
        "CIELAB volume (Bradford-adapted to D50): ratio row / column\n"
        "             srgb  optimal\n"
        "srgb        1.000    0.450\n"
        "optimal     2.200    1.000\n");
    const std::string uv = info::format_comparison_text(fixture(), info::Space::uv);
    EXPECT_EQ(uv.substr(0, uv.find(':')), "CIE 1976 u'v' chromaticity area");
    // 0.5 / 1.3 is 0.3846, printed as 38.46 percent.
    EXPECT_NE(uv.find("srgb       100.00    38.46\n"), std::string::npos) << uv;
}

TEST(CompareFormat, JsonAndCsvGiveEveryOrderedPairInEverySpace)
{
    const std::string json = info::format_comparison_json(fixture());
    EXPECT_TRUE(json.starts_with(
        "{\"pairs\": [\n"
        "  {\"a\": \"srgb\", \"b\": \"srgb\", \"lab\": {\"covers\": 1, \"ratio\": 1}, \"xyz\": "
        "{\"covers\": 1, \"ratio\": 1}, \"xy\": {\"covers\": 1, \"ratio\": 1}, \"uv\": "
        "{\"covers\": "
        "1, \"ratio\": 1}},\n"))
        << json;
    EXPECT_NE(json.find("{\"a\": \"srgb\", \"b\": \"optimal\", \"lab\": {\"covers\": 0.5, "
                        "\"ratio\": 0.45}, \"xyz\": {\"covers\": 0.45454545454545453, \"ratio\": "
                        "0.40909090909090906}"),
        std::string::npos)
        << json;
    EXPECT_TRUE(json.ends_with("\"uv\": {\"covers\": 1, \"ratio\": 1}}\n]}\n")) << json;

    // Doubles are written with the digits needed to read back the same value, hence 2.2 * 1.1 as
    // 2.4200000000000004.
    EXPECT_EQ(info::format_comparison_csv(fixture()),
        "a,b,lab_covers,lab_ratio,xyz_covers,xyz_ratio,xy_covers,xy_ratio,uv_covers,uv_ratio\n"
        "srgb,srgb,1,1,1,1,1,1,1,1\n"
        "srgb,optimal,0.5,0.45,0.45454545454545453,0.40909090909090906,0.4166666666666667,0.375,"
        "0.3846153846153846,0.34615384615384615\n"
        "optimal,srgb,1,2.2,1,2.4200000000000004,1,2.64,1,2.8600000000000003\n"
        "optimal,optimal,1,1,1,1,1,1,1,1\n");
}

TEST(RingsJson, KeyHuesTenRingsOf360AndTheVolume)
{
    info::RingsPicture p;
    // Ring and hue can be read off a radius: the first ring's second value is 10.001, and the last
    // ring's last is 10 * 10 + 0.359 = 100.359.
    for (int k = 0; k < info::ring_count; ++k)
        for (int j = 0; j < info::ring_hues; ++j) p.radius[k][j] = 10 * (k + 1) + j / 1000.0;
    p.volume = 1234567.8;
    const std::string json = info::rings_json("rec2020", p);
    EXPECT_TRUE(json.starts_with("{\"key\": \"rec2020\",\n \"hue_deg\": [0.5, 1.5, 2.5, ")) << json;
    EXPECT_NE(json.find("358.5, 359.5],\n \"radius\": [\n  [10, 10.001, "), std::string::npos);
    EXPECT_NE(
        json.find("100.358, 100.359]\n ],\n \"volume_lab_0_100\": 1234567.8}\n"), std::string::npos)
        << json.substr(json.size() - 200);
    int rows = 0;
    // A ring's row opens with a line break, two spaces and a bracket. Moving at one past a match
    // keeps find from returning it again.
    for (std::size_t at = 0; (at = json.find("\n  [", at)) != std::string::npos; ++at) ++rows;
    EXPECT_EQ(rows, 10);
}
