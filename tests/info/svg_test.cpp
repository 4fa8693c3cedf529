// The SVG pictures' text: numbers, escaping, titles and legends. Where things are drawn is the
// browser test's part (browser_test.sh).
#include "info/chromaticity_svg.h"
#include "info/rings_svg.h"
#include "info/svg.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks number formatting case by case, then builds small made-up pictures and searches the SVG
// text for exact fragments. The fragments hold no coordinates. Bracketing a fragment as ">text<"
// ties it to a whole text node, and counting opening tags or labels catches extra or lost
// elements. The counter steps on by one character after a hit, so overlapping matches would count
// too.
std::size_t count(const std::string& s, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) n++;
    return n;
}

TEST(Svg, NumbersAsThePicturesShowThem)
{
    // By default two decimals are kept and trailing zeros dropped, so -3.004 gives "-3", while
    // fixed() pads: 100 gives "100.00". A negative value that rounds to zero loses its sign, as
    // -0.001 does.
    const struct {
        std::string got, want;
    } cases[] = {
        {info::svg::number(12.5), "12.5"},
        {info::svg::number(-3.004), "-3"},
        {info::svg::number(-0.001), "0"},
        {info::svg::number(0.125, 1), "0.1"},
        {info::svg::number(400), "400"},
        {info::svg::fixed(0.11206895, 4), "0.1121"},
        {info::svg::fixed(100, 2), "100.00"},
        {info::svg::fixed(-0.004, 2), "0.00"},
        {info::svg::grouped(1234567.49), "1,234,567"},
        {info::svg::grouped(999.5), "1,000"},
        {info::svg::grouped(-12345), "-12,345"},
        {info::svg::grouped(12), "12"},
        {info::svg::escape("a & b <c> \"d\""), "a &amp; b &lt;c&gt; &quot;d&quot;"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

info::RingsPicture rings(bool with_reference)
{
    info::RingsPicture p;
    p.name = "Solid <A & B>";
    // The rings are nested circles of radius 10, 20 and so on, so a reference of radius 80 lies
    // among them.
    for (int k = 0; k < info::ring_count; k++) p.radius[k].fill(10.0 * (k + 1));
    p.volume = 1234567.8;
    if (with_reference) {
        p.reference.emplace();
        p.reference->fill(80);
        p.reference_name = "sRGB";
        p.coverage = 0.98765;
    }
    return p;
}

TEST(Svg, RingsTitleGivesTheVolumeAndTheReferenceCoverage)
{
    const std::string with = info::rings_svg(rings(true)), without = info::rings_svg(rings(false));
    EXPECT_NE(with.find("Solid &lt;A &amp; B&gt;"), std::string::npos);
    EXPECT_NE(with.find("CIELAB volume 1,234,568 (\u0394E*ab)\u00b3, covers 98.77 % of sRGB"),
        std::string::npos);
    // The "<" straight after the cubed unit proves that the title ends there, without a coverage
    // clause.
    EXPECT_NE(without.find("CIELAB volume 1,234,568 (\u0394E*ab)\u00b3<"), std::string::npos);
    for (const std::string* s : {&with, &without}) {
        EXPECT_NE(s->find(">a*<"), std::string::npos);
        EXPECT_NE(s->find(">b*<"), std::string::npos);
        // "</svg>\n" is seven characters long, so its last occurrence must end the text.
        EXPECT_EQ(s->rfind("</svg>\n"), s->size() - 7);
    }
    // Ten rings and, with a reference, its line: one path each.
    EXPECT_EQ(count(with, "<path "), 11u);
    EXPECT_EQ(count(without, "<path "), 10u);
}

TEST(Svg, ChromaticityLegendListsEveryRegionsAreaAndCoverages)
{
    info::ChromaticityPicture p;
    p.diagram = measure::Diagram::uv;
    // The 41 samples run from 500 to 540 nm in steps of 1, so the labels 520 and 540 belong to k =
    // 20 and k = 40.
    for (int k = 0; k <= 40; k++) p.locus.push_back({0.1 + 0.01 * k, 0.1 + 0.012 * k});
    p.first_nm = 500;
    p.step_nm = 1;
    p.references = {"big", "small"};
    // The last list of a region follows the order of p.references. The small triangle's area is
    // 0.005 against 0.1, hence 0.05 of "big", shown as 5.00 %, and 1 of itself.
    p.regions = {{"big", "#dddddd", {{0.1, 0.1}, {0.5, 0.1}, {0.3, 0.6}}, true, 0.1, {1, 1}},
        {"small", "#ff0000", {{0.2, 0.2}, {0.3, 0.2}, {0.25, 0.3}}, false, 0.005, {0.05, 1}}};
    const std::string s = info::chromaticity_svg(p);
    EXPECT_NE(s.find("CIE 1976 (u\u2032, v\u2032) chromaticity diagram"), std::string::npos);
    for (const char* text : {">0.1000<", ">100.00 %<", ">0.0050<", ">5.00 %<", ">covers<", ">520<",
             ">540<", ">u\u2032<", ">v\u2032<"})
        EXPECT_NE(s.find(text), std::string::npos) << text;
    // Each name on the plot and in the legend; the outlined triangle's three corners marked.
    EXPECT_EQ(count(s, ">big<"), 3u); // and as a column heading
    EXPECT_EQ(count(s, ">small<"), 3u);
    EXPECT_EQ(count(s, "<circle "), 3u);
}

} // namespace
