/*
 * Builds SVG elements as strings, for a caller to join between begin and end. Point coordinates
 * pass through number, which trims what fixed writes; std::to_chars ignores the locale, so the
 * decimal sign stays a point. Of the arguments only the content given to text is escaped, so
 * attributes must arrive as finished markup.
 */
#include "info/svg.h"

#include <charconv>
#include <cmath>

namespace info::svg {

std::string fixed(double v, int decimals)
{
    char buffer[48];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals).ptr;
    std::string s(buffer, end);
    // A negative value that rounds to zero shows no sign.
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string number(double v, int decimals)
{
    std::string s = fixed(v, decimals);
    // Zeros go only when there is a point: "12.50" becomes "12.5" and "3.00" becomes "3", but
    // "100" keeps its zeros.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

std::string grouped(double v)
{
    const long long n = std::llround(v);
    std::string digits = std::to_string(n < 0 ? -n : n), s;
    for (std::size_t k = 0; k < digits.size(); k++) {
        // A comma goes in where the digits left are a multiple of three: before k = 1 and k = 4 in
        // 1234567. Without k > 0, 123456 would start with one.
        if (k > 0 && (digits.size() - k) % 3 == 0) s += ',';
        s += digits[k];
    }
    return n < 0 ? "-" + s : s;
}

std::string escape(std::string_view text)
{
    std::string s;
    for (char c : text) {
        switch (c) {
        case '&': s += "&amp;"; break;
        case '<': s += "&lt;"; break;
        case '>': s += "&gt;"; break;
        case '"': s += "&quot;"; break;
        default: s += c;
        }
    }
    return s;
}

std::string begin(int width, int height)
{
    const std::string w = std::to_string(width), h = std::to_string(height);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
        "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n"
        "<rect width=\"" +
        w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
}

std::string end() { return "</svg>\n"; }

std::string path(const std::vector<Xy>& points, bool closed, std::string_view attributes)
{
    std::string d;
    for (std::size_t k = 0; k < points.size(); k++) {
        // An L holds for the coordinate pairs after it, so only the second point writes it: "M0,0
        // L10,0 10,10 Z".
        d += k == 0 ? "M" : k == 1 ? " L" : " ";
        d += number(points[k].x) + "," + number(points[k].y);
    }
    if (closed) d += " Z";
    return "<path d=\"" + d + "\" " + std::string(attributes) + "/>\n";
}

std::string line(Xy from, Xy to, std::string_view attributes)
{
    return "<line x1=\"" + number(from.x) + "\" y1=\"" + number(from.y) + "\" x2=\"" +
        number(to.x) + "\" y2=\"" + number(to.y) + "\" " + std::string(attributes) + "/>\n";
}

std::string text(
    Xy at, std::string_view content, std::string_view anchor, std::string_view attributes)
{
    std::string s = "<text x=\"" + number(at.x) + "\" y=\"" + number(at.y) + "\"";
    // SVG anchors text at its start by default, so that case needs no attribute.
    if (anchor != "start") s += " text-anchor=\"" + std::string(anchor) + "\"";
    if (!attributes.empty()) s += " " + std::string(attributes);
    return s + ">" + escape(content) + "</text>\n";
}

} // namespace info::svg
