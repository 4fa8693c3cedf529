#pragma once
// Pieces of the SVG pictures gamut-info writes: numbers, text, the document's frame.

#include <string>
#include <string_view>
#include <vector>

namespace info::svg {

// Exactly `decimals` places: "0.1120", "100.00"; no sign on a value that rounds to zero.
std::string fixed(double v, int decimals);
// The same with trailing zeros left out: "12.5", "-3", "0".
std::string number(double v, int decimals = 2);
// A whole number with a comma between groups of three digits: "1,234,567".
std::string grouped(double v);
// Text with &, <, > and " written as entities, for element content and attribute values.
std::string escape(std::string_view text);

// The opening tag at width x height pixels, user units being pixels, on a white page; and the
// closing tag.
std::string begin(int width, int height);
std::string end();

struct Xy {
    double x, y;
};
// A path through the points, closed back to the first when closed is true.
std::string path(const std::vector<Xy>& points, bool closed, std::string_view attributes);
std::string line(Xy from, Xy to, std::string_view attributes);
// anchor: "start", "middle" or "end".
std::string text(
    Xy at, std::string_view content, std::string_view anchor, std::string_view attributes = {});

} // namespace info::svg
