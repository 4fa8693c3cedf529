// Writes the SVG pictures that the browser test draws, each beside a list of probes: pixels
// where a real browser must show a given colour, or must not. The positions come from the
// pictures' documented frames and from what the input is (the primaries; rings of known shape),
// worked out here and not by the writers.
//
// Usage: test_pictures DIR. Each NAME.svg gets NAME.probes: a first line "WIDTH HEIGHT", then
// lines "X Y is|not #RRGGBB TOLERANCE WHAT".

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "color/colorspace.h"
#include "color/solids.h"
#include "info/chromaticity_svg.h"
#include "info/rings_svg.h"

namespace {

using measure::Chromaticity;
using measure::Diagram;
using measure::Region;

struct Probes {
    std::ofstream out;
    Probes(const std::string& path, int width, int height)
        : out(path)
    {
        out << width << " " << height << "\n";
    }
    void add(double x, double y, bool is, const std::string& colour, int tolerance,
        const std::string& what)
    {
        out << static_cast<long>(std::floor(x)) << " " << static_cast<long>(std::floor(y)) << " "
            << (is ? "is " : "not ") << colour << " " << tolerance << " " << what << "\n";
    }
};

void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Width and height from the picture's own opening tag.
void size_of(const std::string& svg, int& width, int& height)
{
    std::sscanf(svg.c_str() + svg.find("<svg"),
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "width=\"%d\" height=\"%d\"",
        &width, &height);
}

// The sRGB grey of lightness L*, from the CIELAB and sRGB definitions.
std::string grey(double lightness)
{
    const double t = (lightness + 16) / 116;
    const double y = t > 6.0 / 29 ? t * t * t : 3 * (6.0 / 29) * (6.0 / 29) * (t - 4.0 / 29);
    const double v = y <= 0.0031308 ? 12.92 * y : 1.055 * std::pow(y, 1 / 2.4) - 0.055;
    char s[8];
    const int n = static_cast<int>(std::lround(255 * v));
    std::snprintf(s, sizeof s, "#%02x%02x%02x", n, n, n);
    return s;
}

// Signed distance from p to the boundary of a convex counter-clockwise region: positive inside.
double inset(const Region& r, Chromaticity p)
{
    double d = INFINITY;
    for (std::size_t k = 0; k < r.size(); k++) {
        const Chromaticity a = r[k], b = r[(k + 1) % r.size()];
        const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        d = std::min(d, cross / std::hypot(b.x - a.x, b.y - a.y));
    }
    return d;
}

struct Named {
    const char* name;
    const char* colour;
    int model;
};
const Named rgb_solids[] = {{"sRGB", "#1f77b4", 1}, {"P3-D65", "#2ca02c", 2},
    {"Adobe RGB", "#ff7f0e", 3}, {"Rec. 2020", "#d62728", 4}};
const char* optimal_colour = "#e2e2e2";

void chromaticity(const std::string& dir, Diagram d, const char* name)
{
    info::ChromaticityPicture p;
    p.diagram = d;
    const std::vector<measure::Point> samples = measure::spectral_samples();
    for (const auto& s : samples) p.locus.push_back(measure::chromaticity(s, d));
    p.first_nm = 380;
    p.step_nm = 0.5;
    p.references = {"optimal", "Rec. 2020"};
    const Region optimal = measure::hull_region(samples, d);
    std::vector<Region> triangles;
    for (const Named& n : rgb_solids) {
        loadmatrices(solid(n.model).matrices);
        const double m[3][3] = {{xr, xg, xb}, {yr, yg, yb}, {zr, zg, zb}};
        triangles.push_back(measure::primaries_region(m, d));
    }
    p.regions.push_back({"Optimal solid of D65", optimal_colour, optimal, true,
        measure::area(optimal), {1, measure::covers(optimal, triangles[3])}});
    for (std::size_t i = 0; i < triangles.size(); i++)
        p.regions.push_back({rgb_solids[i].name, rgb_solids[i].colour, triangles[i], false,
            measure::area(triangles[i]),
            {measure::covers(triangles[i], optimal), measure::covers(triangles[i], triangles[3])}});
    const std::string svg = info::chromaticity_svg(p);
    write(dir + "/" + name + ".svg", svg);

    int width = 0, height = 0;
    size_of(svg, width, height);
    Probes probes(dir + "/" + name + ".probes", width, height);
    const info::ChromaticityFrame f = info::chromaticity_frame(d);
    auto px = [&](Chromaticity c) { return f.left + f.scale * c.x; };
    auto py = [&](Chromaticity c) { return f.top + f.scale * (f.ymax - c.y); };
    // Every corner no other triangle's corner lies near: the mark of its colour on it, and not
    // 10 pixels out from the triangle's centre.
    for (std::size_t i = 0; i < triangles.size(); i++) {
        const Region& t = triangles[i];
        const Chromaticity centre = {
            (t[0].x + t[1].x + t[2].x) / 3, (t[0].y + t[1].y + t[2].y) / 3};
        for (Chromaticity c : t) {
            bool alone = true;
            for (std::size_t j = 0; j < triangles.size(); j++)
                for (Chromaticity o : triangles[j])
                    if (j != i && std::hypot(o.x - c.x, o.y - c.y) * f.scale < 12) alone = false;
            if (!alone) continue;
            const double out = std::hypot(c.x - centre.x, c.y - centre.y);
            const Chromaticity beyond = {c.x + (c.x - centre.x) * 10 / f.scale / out,
                c.y + (c.y - centre.y) * 10 / f.scale / out};
            const std::string what = std::string(rgb_solids[i].name) + "_corner";
            probes.add(px(c), py(c), true, rgb_solids[i].colour, 12, what);
            probes.add(px(beyond), py(beyond), false, rgb_solids[i].colour, 60, what + "_beyond");
        }
    }
    // The optimal solid's shade where no triangle is, and the page beyond the spectral locus.
    const Chromaticity in = d == Diagram::xy ? Chromaticity{0.08, 0.45} : Chromaticity{0.04, 0.45};
    const Chromaticity out = d == Diagram::xy ? Chromaticity{0.03, 0.15} : Chromaticity{0.05, 0.15};
    // Away from the grid lines at every 0.1, the locus and the triangles.
    auto off_grid = [&](double v) {
        return std::fabs(v * 10 - std::round(v * 10)) / 10 * f.scale > 4;
    };
    bool clear = inset(optimal, in) * f.scale > 10 && inset(optimal, out) * f.scale < -10;
    for (Chromaticity c : {in, out}) clear = clear && off_grid(c.x) && off_grid(c.y);
    for (const Region& t : triangles) clear = clear && inset(t, in) * f.scale < -10;
    if (!clear) {
        std::fprintf(stderr, "the probes of the optimal region are not clear of the lines\n");
        std::exit(1);
    }
    probes.add(px(in), py(in), true, optimal_colour, 3, "optimal_region");
    probes.add(px(out), py(out), true, "#ffffff", 3, "beyond_the_locus");
}

// Rings of the shapes given by outer(h) at the hues 0.5, ..., 359.5 degrees, ring k scaled by
// (k + 1) / 10. The outer ring's edge is probed at hues 0, 90, 180 and 270 degrees; ring 1's edge
// and, if there is one, the reference line at 45 degrees.
template <class Outer>
void rings(const std::string& dir, const char* name, Outer outer, double reference_radius)
{
    info::RingsPicture p;
    p.name = name;
    double largest = 0;
    for (int j = 0; j < info::ring_hues; j++) {
        const double h = (j + 0.5) * std::numbers::pi / 180;
        for (int k = 0; k < info::ring_count; k++) p.radius[k][j] = (k + 1) * outer(h) / 10;
        largest = std::max(largest, outer(h));
    }
    p.volume = 123456.7;
    if (reference_radius > 0) {
        p.reference.emplace();
        p.reference->fill(reference_radius);
        p.reference_name = "a circle";
        p.coverage = 0.5;
        largest = std::max(largest, reference_radius);
    }
    const std::string svg = info::rings_svg(p);
    write(dir + "/" + name + ".svg", svg);
    int width = 0, height = 0;
    size_of(svg, width, height);
    Probes probes(dir + "/" + name + ".probes", width, height);
    namespace frame = info::rings_frame;
    const double scale = frame::reach / largest;
    // At radius r (in the picture's units) plus `by` pixels along hue h.
    auto at = [&](double hue, double r, double by, bool is, const std::string& colour,
                  const std::string& what) {
        const double h = hue * std::numbers::pi / 180, d = r * scale + by;
        probes.add(frame::centre_x + d * std::cos(h), frame::centre_y - d * std::sin(h), is, colour,
            3, what);
    };
    for (int hue : {0, 90, 180, 270}) {
        const double r = outer(hue * std::numbers::pi / 180);
        const std::string what = "outer_ring_at_" + std::to_string(hue);
        at(hue, r, -3, true, grey(95), what + "_inside");
        at(hue, r, 3, false, grey(95), what + "_outside");
    }
    const double inner = outer(std::numbers::pi / 4) / 10;
    at(45, inner, -3, true, grey(5), "ring_1_inside");
    at(45, inner, 3, true, grey(15), "ring_1_outside");
    if (reference_radius > 0) at(0, reference_radius, 0, true, "#c62828", "reference_line");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: test_pictures DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    measure::prepare();
    chromaticity(dir, Diagram::xy, "chromaticity-xy");
    chromaticity(dir, Diagram::uv, "chromaticity-uv");
    // Circles round the neutral point, and a reference circle inside the outer ring.
    rings(
        dir, "rings-circles", [](double) { return 500.0; }, 450);
    // A circle of radius 400 round (a*, b*) = (60, 90): every extent differs, so a mirror or a
    // turn would show.
    rings(
        dir, "rings-off-centre",
        [](double h) {
            const double a = 60, b = 90, rho = 400;
            const double across = a * std::sin(h) - b * std::cos(h);
            return a * std::cos(h) + b * std::sin(h) + std::sqrt(rho * rho - across * across);
        },
        0);
    return 0;
}
