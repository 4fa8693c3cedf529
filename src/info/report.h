#pragma once
// The table of the five solids: its figures, and the three ways it is printed.

#include <string>

namespace info {

struct CornerOutside {
    int corner;      // 0..5: red, green, blue, cyan, magenta, yellow
    double distance; // to the optimal solid's surface, in XYZ
};

struct SolidFigures {
    double volume;
    // RGB solids only (models 1..4); shares as fractions 0..1
    double covers_optimal;
    double outside_optimal;
    int corners_outside_count;
    CornerOutside corners_outside[6];
};

// Indexed by model - 1: sRGB, P3-D65, Adobe RGB, Rec. 2020, the optimal solid.
struct Report {
    SolidFigures solid[5];
};

// Computes the figures; measure::prepare() must have run.
Report measure_report();

// Aligned text for people, shares in percent; JSON and CSV for programs, shares as fractions.
std::string format_text(const Report& report);
std::string format_json(const Report& report);
std::string format_csv(const Report& report);

} // namespace info
