#pragma once
// The chromaticity diagram: the spectral locus closed by the purple line, each solid's region
// labelled, and a legend with every region's area and how much of each reference it covers.

#include <string>
#include <vector>

#include "measure/chromaticity.h"

namespace info {

struct ChromaticityEntry {
    std::string name;
    std::string colour; // "#rrggbb"
    measure::Region corners;
    // Drawn as a shaded area under the others (the optimal solid's region) rather than an
    // outline with its corners marked (the triangles of the primaries).
    bool filled = false;
    double area;
    std::vector<double> covers; // of each reference, in the order of references, 0..1
};

struct ChromaticityPicture {
    measure::Diagram diagram;
    std::vector<measure::Chromaticity> locus; // the spectral locus, in order of wavelength
    double first_nm, step_nm;                 // the wavelength of locus[0], and between neighbours
    std::vector<std::string> references;      // the names of the legend's "covers" columns
    std::vector<ChromaticityEntry> regions;   // drawn in this order
};

// Where the diagram puts a chromaticity (x, y), or (u', v'), in pixels:
// (left + scale * x, top + scale * (ymax - y)). The axes run from 0 to xmax and to ymax.
struct ChromaticityFrame {
    double left, top, scale, xmax, ymax;
};
ChromaticityFrame chromaticity_frame(measure::Diagram d);

std::string chromaticity_svg(const ChromaticityPicture& picture);

} // namespace info
