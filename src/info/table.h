#pragma once
// The table of the solids: its figures, and the three ways it is printed.

#include "measure/measure.h"

#include <string>
#include <vector>

namespace info {

struct CornerOutside {
    measure::Corner corner;
    double distance; // to the optimal solid's surface, in XYZ
};

struct SolidFigures {
    int number; // in the table of solids
    std::string key, name;
    // For the user's own solids: "profile", "cmyk" or "cmy" (with the profile's file as given) or
    // "primaries";
    // empty for a built-in solid.
    std::string origin, file;
    bool has_corners; // an RGB cube's image, with coloured corners
    double volume;
    // Solids with corners only; shares as fractions 0..1
    double covers_optimal;
    double outside_optimal;
    int corners_outside_count;
    CornerOutside corners_outside[6];
    double volume_lab;         // CIELAB, in (delta E*ab)^3
    double covers_optimal_lab; // solids with corners only, fraction 0..1
    double area_xy, area_uv;   // of the region in the CIE 1931 xy and CIE 1976 u'v' diagrams
    // A profile's solid: "absolute" under --intent absolute, and for a press's always, "relative"
    // otherwise; empty for the others. A press's limit on the sum of its inks, percent; 0 for the
    // others.
    std::string intent = {};
    double ink_limit = 0;
};

// One row per solid, in the table's order.
struct Report {
    std::vector<SolidFigures> solid;
};

// Computes the figures, the optimal solid first (measure::prepare()) among them, and names
// every solid as the table of solids does.
Report measure_report();

// Aligned text for people, shares in percent; JSON and CSV for programs, shares as fractions.
std::string format_text(const Report& report);
std::string format_json(const Report& report);
std::string format_csv(const Report& report);

} // namespace info
