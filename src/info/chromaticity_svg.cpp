/*
 * Draws a chromaticity diagram as one SVG string: shaded regions, grid, spectral locus, outlined
 * regions with their corners, names, and a legend of areas and coverages. Later elements cover
 * earlier ones, so the order of the calls in draw is the stacking order. Chromaticities become
 * pixels through one frame that sets margins, scale and limits. Wavelength labels, corner marks
 * and region names record their boxes in a shared list, which is why the names are placed after
 * the locus and the corners.
 */
#include "info/chromaticity_svg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "info/svg.h"

namespace info {

namespace {

using measure::Chromaticity;
using svg::Xy;

// A rectangle in pixels, y running down, so y0 is the upper edge. Boxes that merely touch do not
// overlap, because the comparisons are strict.
struct Box {
    double x0, y0, x1, y1;
    bool overlaps(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
};

// A label's box, from an estimate of the width of its characters: 7.2 px for 11 px type, 8 px
// for bold 12 px type.
Box label_box(Xy at, std::string_view text, std::string_view anchor, double per_character)
{
    // The size counts bytes, so a name with multi-byte UTF-8 characters is taken as wider than its
    // character count suggests. "520" at 7.2 px is 21.6 px wide; centred on x = 100 it spans 89.2
    // to 110.8.
    const double width = per_character * static_cast<double>(text.size());
    const double x0 = anchor == "start" ? at.x : anchor == "end" ? at.x - width : at.x - width / 2;
    // at.y is the text's baseline: 10 px above it for the letters, 3 px below for descenders.
    return {x0, at.y - 10, x0 + width, at.y + 3};
}

// Builds one picture. taken_ only grows, so a second draw on the same object would find its places
// occupied by the labels of the first.
class Drawing {
public:
    explicit Drawing(const ChromaticityPicture& p)
        : p_(p)
        , f_(chromaticity_frame(p.diagram))
        , plot_{f_.left, f_.top, f_.left + f_.scale * f_.xmax, f_.top + f_.scale * f_.ymax}
    {
    }

    std::string draw()
    {
        // The legend can be wider than the plot: with three references its last column ends 260 +
        // 3 * 140 = 680 px right of the plot's left edge.
        const int width =
            static_cast<int>(std::max(plot_.x1, legend_column(p_.references.size())) + 40);
        // 64 px leave room for the tick labels at 18 px and the axis title at 42 px below the
        // plot.
        const double legend_top = plot_.y1 + 64;
        // Has to agree with the row spacing in legend: with three regions the last baseline is at
        // 36 + 2 * 20 = 76 px below legend_top, and the page ends at 112 px.
        const int height = static_cast<int>(legend_top + 40 + 20 * p_.regions.size() + 12);
        std::string s = svg::begin(width, height);
        s += svg::text({f_.left, 36},
            p_.diagram == measure::Diagram::xy ? "CIE 1931 (x, y) chromaticity diagram"
                                               : "CIE 1976 (u\u2032, v\u2032) chromaticity diagram",
            "start", "font-size=\"18\" font-weight=\"bold\"");
        // Shaded regions go first so that grid, locus and outlines stay visible over them.
        for (const ChromaticityEntry& r : p_.regions)
            if (r.filled) s += svg::path(pixels(r.corners), true, "fill=\"" + r.colour + "\"");
        s += grid();
        s += locus();
        for (const ChromaticityEntry& r : p_.regions)
            if (!r.filled)
                s += svg::path(pixels(r.corners), true,
                    "fill=\"none\" stroke=\"" + r.colour + "\" stroke-width=\"1.8\"");
        // The corners over every outline, where no other line hides them.
        for (const ChromaticityEntry& r : p_.regions) {
            if (r.filled) continue;
            for (Xy c : pixels(r.corners)) {
                s += "<circle cx=\"" + svg::number(c.x) + "\" cy=\"" + svg::number(c.y) +
                    "\" r=\"3.5\" fill=\"" + r.colour + "\"/>\n";
                // Half a pixel more than the circle's radius on each side, so that names keep off
                // the mark.
                taken_.push_back({c.x - 4, c.y - 4, c.x + 4, c.y + 4});
            }
        }
        // Regions are named in their given order, so earlier ones get the first choice of free
        // places.
        for (const ChromaticityEntry& r : p_.regions) s += label(r);
        s += legend(legend_top);
        return s + svg::end();
    }

private:
    Xy pixel(Chromaticity c) const
    {
        // Chromaticity grows upward and SVG's y downward: ymax lands on the plot's top edge and 0
        // on its bottom edge.
        return {f_.left + f_.scale * c.x, f_.top + f_.scale * (f_.ymax - c.y)};
    }
    std::vector<Xy> pixels(const std::vector<Chromaticity>& cs) const
    {
        std::vector<Xy> p;
        for (Chromaticity c : cs) p.push_back(pixel(c));
        return p;
    }

    std::string grid() const
    {
        const bool xy = p_.diagram == measure::Diagram::xy;
        const char* light = "stroke=\"#d8d8d8\" stroke-width=\"0.8\"";
        std::string s;
        // 7 * 0.1 comes out slightly above 0.7 in doubles; the 1e-9 keeps the last line when the
        // limit is such a multiple.
        for (int k = 0; k * 0.1 <= f_.xmax + 1e-9; k++) {
            const double x = pixel({k * 0.1, 0}).x;
            // No line at 0, where the plot's border already runs; the number is still written.
            if (k > 0) s += svg::line({x, plot_.y0}, {x, plot_.y1}, light);
            s += svg::text(
                {x, plot_.y1 + 18}, svg::number(k * 0.1, 1), "middle", "font-size=\"12\"");
        }
        for (int k = 0; k * 0.1 <= f_.ymax + 1e-9; k++) {
            const double y = pixel({0, k * 0.1}).y;
            if (k > 0) s += svg::line({plot_.x0, y}, {plot_.x1, y}, light);
            s += svg::text(
                {plot_.x0 - 8, y + 4}, svg::number(k * 0.1, 1), "end", "font-size=\"12\"");
        }
        s += "<rect x=\"" + svg::number(plot_.x0) + "\" y=\"" + svg::number(plot_.y0) +
            "\" width=\"" + svg::number(plot_.x1 - plot_.x0) + "\" height=\"" +
            svg::number(plot_.y1 - plot_.y0) + "\" fill=\"none\" stroke=\"#444444\"/>\n";
        const char* title = "font-size=\"16\" font-style=\"italic\"";
        s += svg::text(
            {(plot_.x0 + plot_.x1) / 2, plot_.y1 + 42}, xy ? "x" : "u\u2032", "middle", title);
        s += svg::text(
            {plot_.x0 - 46, (plot_.y0 + plot_.y1) / 2}, xy ? "y" : "v\u2032", "middle", title);
        return s;
    }

    // The curve of the spectral colours, the purple line between its ends, and some wavelengths
    // marked outward of it.
    std::string locus()
    {
        const std::vector<Chromaticity>& l = p_.locus;
        if (l.size() < 2) return {};
        std::string s = svg::path(pixels(l), false,
            "fill=\"none\" stroke=\"#222222\" stroke-width=\"1.3\" stroke-linejoin=\"round\"");
        s += svg::line(pixel(l.back()), pixel(l.front()),
            "stroke=\"#222222\" stroke-width=\"1.3\" stroke-dasharray=\"6,4\"");
        // Outward is to the right of the curve's direction when it runs counter-clockwise.
        double twice_area = 0;
        for (std::size_t k = 0; k < l.size(); k++) {
            const Chromaticity a = l[k], b = l[(k + 1) % l.size()];
            // Shoelace sum, closed by the wrap from the last sample to the first. Only its sign is
            // used: (0,0), (1,0), (0,1) gives +1, counter-clockwise.
            twice_area += a.x * b.y - b.x * a.y;
        }
        const double side = twice_area > 0 ? 1 : -1;
        for (int nm :
            {460, 470, 480, 490, 500, 510, 520, 530, 540, 550, 560, 570, 580, 590, 600, 620, 700}) {
            // Position of the wavelength in the samples: from 380 nm in steps of 5 nm, 460 nm is
            // sample 16.
            const double at = (nm - p_.first_nm) / p_.step_nm;
            const auto k = static_cast<std::size_t>(std::lround(at));
            // Marks sit only on actual samples. A wavelength between two samples or outside the
            // table is skipped; testing at < 0 also covers negative values that wrapped in the
            // unsigned k.
            if (at < 0 || k >= l.size() || std::fabs(at - static_cast<double>(k)) > 1e-6) continue;
            // The direction comes from samples up to four steps to either side, which evens out
            // small irregularities; at the ends of the curve the span is cut short.
            const Xy before = pixel(l[k > 4 ? k - 4 : 0]),
                     after = pixel(l[std::min(k + 4, l.size() - 1)]);
            const double tx = after.x - before.x, ty = after.y - before.y;
            const double length = std::hypot(tx, ty);
            // Coinciding neighbours give no direction, and the normal would be a division by zero.
            if (length == 0) continue;
            // In pixels y runs down: the normal to the right of the direction in the diagram.
            const double nx = -side * ty / length, ny = side * tx / length;
            const Xy c = pixel(l[k]);
            s += svg::line(c, {c.x + 5 * nx, c.y + 5 * ny}, "stroke=\"#222222\"");
            // Outward where the plot has room, inward otherwise (near the axis).
            const std::string text = std::to_string(nm);
            Xy at_text;
            std::string_view anchor;
            // The first way that fits wins; if neither does, the inward position of the second
            // pass stays.
            for (double way : {1.0, -1.0}) {
                at_text = {c.x + way * 16 * nx, c.y + way * 16 * ny + 4};
                // The text extends away from the curve when the normal is clearly sideways, and is
                // centred when it is nearly vertical: nx = 0.8 outward gives "start", inward
                // "end".
                anchor = way * nx > 0.4 ? "start" : way * nx < -0.4 ? "end" : "middle";
                if (inside_plot(label_box(at_text, text, anchor, 7.2))) break;
            }
            s += svg::text(at_text, text, anchor, "font-size=\"11\" fill=\"#333333\"");
            taken_.push_back(label_box(at_text, text, anchor, 7.2));
        }
        return s;
    }

    bool inside_plot(const Box& b) const
    {
        return b.x0 >= plot_.x0 && b.x1 <= plot_.x1 && b.y0 >= plot_.y0 && b.y1 <= plot_.y1;
    }

    // A triangle's name beside its highest corner it can, clear of the labels and marks placed
    // before; a shaded region's along the inner side of its longest edge (the optimal solid's
    // purple line), where no triangle reaches.
    std::string label(const ChromaticityEntry& r)
    {
        const std::vector<Xy> p = pixels(r.corners);
        // Fewer than three corners enclose no area, so the region gets no name in the diagram.
        if (p.size() < 3) return {};
        // A white rim keeps the name readable over the lines it crosses.
        const std::string style = "font-size=\"12\" font-weight=\"bold\" stroke=\"#ffffff\" "
                                  "stroke-width=\"3\" paint-order=\"stroke\" fill=\"" +
            (r.filled ? std::string("#555555") : r.colour) + "\"";
        if (r.filled) {
            std::size_t longest = 0;
            auto length = [&](std::size_t k) {
                const Xy a = p[k], b = p[(k + 1) % p.size()];
                return std::hypot(b.x - a.x, b.y - a.y);
            };
            // The closing edge from last corner to first is included by the modulo in length;
            // among equal edges the first wins.
            for (std::size_t k = 1; k < p.size(); k++)
                if (length(k) > length(longest)) longest = k;
            Xy a = p[longest], b = p[(longest + 1) % p.size()];
            // With a on the left, ux is not negative and the rotation stays within -90 to 90
            // degrees.
            if (b.x < a.x) std::swap(a, b); // upright text
            const double l = length(longest), ux = (b.x - a.x) / l, uy = (b.y - a.y) / l;
            // Inward: toward the corners' mean, which lies inside.
            Xy centre = {0, 0};
            for (Xy c : p) centre = {centre.x + c.x / p.size(), centre.y + c.y / p.size()};
            // (-uy, ux) is the edge's unit normal, and the sign of its product with centre - a
            // tells which side is inward. For an edge running right, (1, 0), the normal points
            // down the page; a centre below gives side 1 and moves the name 9 px down.
            const double side = (centre.x - a.x) * -uy + (centre.y - a.y) * ux > 0 ? 1 : -1;
            const Xy mid = {(a.x + b.x) / 2 - side * 9 * uy, (a.y + b.y) / 2 + side * 9 * ux};
            // atan2 on pixel coordinates and SVG's rotate both count clockwise on the page, so no
            // sign change is needed.
            const double degrees = std::atan2(uy, ux) * 180 / std::numbers::pi;
            return "<text x=\"" + svg::number(mid.x) + "\" y=\"" + svg::number(mid.y) +
                "\" text-anchor=\"middle\" dominant-baseline=\"middle\" transform=\"rotate(" +
                svg::number(degrees) + " " + svg::number(mid.x) + " " + svg::number(mid.y) +
                ")\" " + style + ">" + svg::escape(r.name) + "</text>\n";
        }
        std::vector<Xy> corners = p;
        // Smaller y is higher on the page, so the topmost corner is tried first.
        std::sort(corners.begin(), corners.end(), [](Xy a, Xy b) { return a.y < b.y; });
        struct Place {
            double dx, dy;
            const char* anchor;
        };
        // Right, left, above, below, in order of preference. Each offset clears the corner's own 4
        // px mark: above, the box ends at -9 + 3 = -6; below, it starts at 17 - 10 = 7.
        static const Place places[] = {
            {8, 4, "start"}, {-8, 4, "end"}, {0, -9, "middle"}, {0, 17, "middle"}};
        // Used when no corner has a free place: the name is then written right of the topmost
        // corner, whatever it crosses.
        Xy at = {corners.front().x + 8, corners.front().y + 4};
        const char* anchor = "start";
        bool placed = false;
        for (std::size_t k = 0; k < corners.size() && !placed; k++) {
            for (const Place& q : places) {
                const Xy t = {corners[k].x + q.dx, corners[k].y + q.dy};
                const Box b = label_box(t, r.name, q.anchor, 8);
                if (!inside_plot(b) || std::any_of(taken_.begin(), taken_.end(), [&](const Box& o) {
                        return o.overlaps(b);
                    }))
                    continue;
                at = t;
                anchor = q.anchor;
                placed = true;
                break;
            }
        }
        // Recorded for the fallback position too, so that later names avoid it.
        taken_.push_back(label_box(at, r.name, anchor, 8));
        return svg::text(at, r.name, anchor, style);
    }

    // The right end of the legend's column c: 0 the areas, 1 on the references' coverages.
    double legend_column(std::size_t c) const
    {
        return plot_.x0 + 260 + 140 * static_cast<double>(c);
    }

    std::string legend(double top) const
    {
        const double name_x = plot_.x0 + 22, area_x = legend_column(0);
        std::string s;
        const char* head = "font-size=\"12\" fill=\"#444444\"";
        s += svg::text({area_x, top + 14}, "area", "end", head);
        for (std::size_t c = 0; c < p_.references.size(); c++) {
            const double x = legend_column(c + 1);
            s += svg::text({x, top}, "covers", "end", head);
            s += svg::text({x, top + 14}, p_.references[c], "end", head);
        }
        for (std::size_t i = 0; i < p_.regions.size(); i++) {
            const ChromaticityEntry& r = p_.regions[i];
            // The headings take the baselines at top and top + 14; rows start at top + 36.
            const double y = top + 36 + 20 * static_cast<double>(i);
            if (r.filled)
                s += "<rect x=\"" + svg::number(plot_.x0) + "\" y=\"" + svg::number(y - 10) +
                    "\" width=\"14\" height=\"12\" fill=\"" + r.colour +
                    "\" stroke=\"#444444\" stroke-width=\"0.5\"/>\n";
            else
                s += svg::line({plot_.x0, y - 4}, {plot_.x0 + 14, y - 4},
                    "stroke=\"" + r.colour + "\" stroke-width=\"2.5\"");
            s += svg::text({name_x, y}, r.name, "start", "font-size=\"13\"");
            s += svg::text({area_x, y}, svg::fixed(r.area, 4), "end", "font-size=\"13\"");
            // Stops at the shorter list, so missing coverages leave blank cells. Coverages are
            // fractions: 0.9312 is written as 93.12 %.
            for (std::size_t c = 0; c < r.covers.size() && c < p_.references.size(); c++)
                s += svg::text({legend_column(c + 1), y}, svg::fixed(100 * r.covers[c], 2) + " %",
                    "end", "font-size=\"13\"");
        }
        return s;
    }

    // Held by reference, so the picture must outlive the Drawing.
    const ChromaticityPicture& p_;
    // Must stay declared before plot_, which is computed from it: members are initialised in
    // declaration order.
    const ChromaticityFrame f_;
    const Box plot_;
    std::vector<Box> taken_;
};

} // namespace

ChromaticityFrame chromaticity_frame(measure::Diagram d)
{
    if (d == measure::Diagram::xy) return {80, 64, 700, 0.8, 0.9};
    return {80, 64, 800, 0.7, 0.65};
}

// A fresh Drawing for each call, so taken_ starts empty and the reference to picture lasts only
// for this expression.
std::string chromaticity_svg(const ChromaticityPicture& picture) { return Drawing(picture).draw(); }

} // namespace info
