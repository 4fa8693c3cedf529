/*
 * Draws a solid's gamut rings as one SVG document, built up in a single string. rings_svg derives
 * one scale from the largest radius present and hands it to both axes and outline, so ticks, rings
 * and reference line agree. SVG paints later elements over earlier ones, so the order of the
 * appends matters: axes, rings from the outermost inward, reference line, then legend. Positions
 * come from the constants in rings_frame, and the svg functions format the elements.
 */
#include "info/rings_svg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "info/svg.h"

namespace info {

namespace {

using svg::Xy;
namespace frame = rings_frame;

// The sRGB grey of lightness L*, as #rrggbb.
std::string grey(double lightness)
{
    // The inverse of the CIELAB lightness formula, with white at Y = 1. Its two branches meet at
    // L* 8, where both give about 0.008856.
    const double y =
        lightness > 8 ? std::pow((lightness + 16) / 116, 3) : lightness / (24389.0 / 27);
    // The sRGB transfer curve, with its straight part near black. L* 50 gives y = 0.184, v = 0.466
    // and n = 119, hence "#777777".
    const double v = y <= 0.0031308 ? 12.92 * y : 1.055 * std::pow(y, 1 / 2.4) - 0.055;
    static const char hex[] = "0123456789abcdef";
    const int n = static_cast<int>(std::lround(255 * v));
    const std::string byte = {hex[n / 16], hex[n % 16]};
    return "#" + byte + byte + byte;
}

// The smallest of 1, 2, 2.5 and 5 times a power of ten that is at least v.
double nice(double v)
{
    // v must be above zero for the logarithm. For v = 32 the power is 10 and the candidates are
    // 10, 20, 25 and 50, so the result is 50; v = 60 passes them all and gives 100.
    const double power = std::pow(10, std::floor(std::log10(v)));
    // The slack of 1e-12 keeps a v that exceeds a round value only by rounding error at that
    // value.
    for (double m : {1.0, 2.0, 2.5, 5.0})
        if (m * power >= v * (1 - 1e-12)) return m * power;
    return 10 * power;
}

std::vector<Xy> outline(const RingRadii& r, double scale)
{
    std::vector<Xy> p;
    for (int j = 0; j < ring_hues; j++) {
        // Each radius stands at the middle of its one-degree step. The sine is subtracted below
        // because y grows downward in SVG while +b* points up.
        const double h = (j + 0.5) * std::numbers::pi / 180;
        p.push_back({frame::centre_x + scale * r[j] * std::cos(h),
            frame::centre_y - scale * r[j] * std::sin(h)});
    }
    return p;
}

constexpr const char* reference_colour = "#c62828";

// The a* and b* axes through the neutral point, under the rings; the values on a square frame
// round them, where the rings cannot cover them.
std::string axes(double scale)
{
    const double cx = frame::centre_x, cy = frame::centre_y, edge = frame::reach + 20;
    const char* ink = "stroke=\"#444444\" stroke-width=\"1\"";
    std::string s = svg::line({cx - edge, cy}, {cx + edge, cy}, "stroke=\"#999999\"") +
        svg::line({cx, cy - edge}, {cx, cy + edge}, "stroke=\"#999999\"") + "<rect x=\"" +
        svg::number(cx - edge) + "\" y=\"" + svg::number(cy - edge) + "\" width=\"" +
        svg::number(2 * edge) + "\" height=\"" + svg::number(2 * edge) + "\" fill=\"none\" " + ink +
        "/>\n" +
        svg::text({cx, cy + edge + 36}, "a*", "middle", "font-size=\"15\" font-style=\"italic\"") +
        svg::text(
            {cx - edge - 44, cy + 5}, "b*", "middle", "font-size=\"15\" font-style=\"italic\"");
    // About four ticks each way, at round values.
    const double step = nice(frame::reach / scale / 4);
    // Eight steps each way are enough: a step is at least about 70 pixels, a quarter of reach, so
    // k = 5 already falls beyond the edge at 300. With a largest radius of 130 the step is 50 and
    // the ticks run from -100 to 100.
    for (int k = -8; k <= 8; k++) {
        const double v = k * step, at = v * scale;
        if (std::fabs(at) > edge) continue;
        s += svg::line({cx + at, cy + edge}, {cx + at, cy + edge - 6}, ink) +
            svg::line({cx - edge, cy - at}, {cx - edge + 6, cy - at}, ink) +
            svg::text({cx + at, cy + edge + 16}, svg::number(v), "middle", "font-size=\"11\"") +
            svg::text({cx - edge - 6, cy - at + 4}, svg::number(v), "end", "font-size=\"11\"");
    }
    return s;
}

std::string legend(const RingsPicture& p)
{
    const double x = frame::centre_x + frame::reach + 50, top = frame::centre_y - 120;
    std::string s = svg::text({x, top - 12}, "L* of each band", "start", "font-size=\"12\"");
    for (int k = ring_count; k >= 1; k--) {
        // The lightest band is on top. k counts from 1 here, so 10 k - 5 is the same grey that
        // rings_svg gets as 10 k + 5 from its index starting at 0.
        const double y = top + (ring_count - k) * 20;
        s += "<rect x=\"" + svg::number(x) + "\" y=\"" + svg::number(y) +
            "\" width=\"16\" height=\"16\" stroke=\"#666666\" stroke-width=\"0.5\" fill=\"" +
            grey(10 * k - 5) + "\"/>\n" +
            svg::text({x + 24, y + 12},
                std::to_string(10 * (k - 1)) + "\u2013" + std::to_string(10 * k), "start",
                "font-size=\"12\"");
    }
    if (p.reference) {
        const double y = top + ring_count * 20 + 14;
        s += svg::line({x, y}, {x + 16, y},
                 "stroke=\"" + std::string(reference_colour) + "\" stroke-width=\"2\"") +
            svg::text(
                {x + 24, y + 4}, p.reference_name + ", outer ring", "start", "font-size=\"12\"");
    }
    // What the rings mean, under the key.
    const double note = top + ring_count * 20 + 48;
    const char* const lines[] = {
        "Ring k encloses", "an area equal to", "the CIELAB volume", "from L* 0 to 10 k."};
    for (int i = 0; i < 4; i++)
        s += svg::text({x, note + 15 * i}, lines[i], "start", "font-size=\"11\" fill=\"#555555\"");
    return s;
}

} // namespace

std::string rings_svg(const RingsPicture& p)
{
    double largest = 0;
    for (const RingRadii& r : p.radius)
        largest = std::max(largest, *std::max_element(r.begin(), r.end()));
    if (p.reference)
        largest = std::max(largest, *std::max_element(p.reference->begin(), p.reference->end()));
    // If every radius is zero, a scale of 1 stands in for an infinite one, which would make axes
    // ask nice for the logarithm of 0.
    const double scale = largest > 0 ? frame::reach / largest : 1;

    std::string s = svg::begin(frame::width, frame::height);
    s += svg::text(
        {24, 36}, p.name + ": gamut rings", "start", "font-size=\"20\" font-weight=\"bold\"");
    std::string figures = "CIELAB volume " + svg::grouped(p.volume) + " (\u0394E*ab)\u00b3";
    if (p.reference)
        figures += ", covers " + svg::fixed(100 * p.coverage, 2) + " % of " + p.reference_name;
    s += svg::text({24, 60}, figures, "start", "font-size=\"14\"");
    s += axes(scale);
    // Outermost first: each ring covers the lighter bands outside it.
    for (int k = ring_count - 1; k >= 0; k--) {
        // Index k is the band from L* 10 k to 10 k + 10, so k = 9 is filled with grey(95).
        const std::string style = "fill=\"" + grey(10 * k + 5) + "\"" +
            (k == ring_count - 1 ? " stroke=\"#555555\" stroke-width=\"1\"" : "");
        s += svg::path(outline(p.radius[k], scale), true, style);
    }
    if (p.reference)
        s += svg::path(outline(*p.reference, scale), true,
            "fill=\"none\" stroke=\"" + std::string(reference_colour) + "\" stroke-width=\"2\"");
    s += legend(p);
    return s + svg::end();
}

} // namespace info
