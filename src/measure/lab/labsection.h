#pragma once
// A solid's cross-section at one lightness as rays from the neutral point see it: for each of a
// number of evenly spread hues, where the ray enters and leaves the section. Internal to the
// measurements: the gamut rings and the volumes of solids known by their surface both walk it.
//
// A cross-section at constant L* is a plane of constant adapted Y' (y in the normalized adapted
// frame). Its boundary is a set of straight segments in (x, z): a convex polygon's edges, or the
// cuts of a closed surface's triangles. In (f(x), f(z)) a segment is a curve, along which a* and
// b* are cubic (or linear) in the chroma along a ray: each crossing is a root of a polynomial of
// degree three at most, found to rounding.

#include <utility>
#include <vector>

#include "measure/lab/labsurface.h"

namespace measure {

class LabSolid;

namespace detail {

// Hue sample j of n: (j + 0.5) 360 / n degrees.
inline double hue_step_deg(int hues) { return 360.0 / hues; }

struct ChromaEvent {
    double c;
    int sign; // +1 leaving the section, -1 entering it
};

struct ChromaInterval {
    double in, out;
};

struct LabSection {
    double q, y;
    int hues;
    // Segments: ends, f of them, outward normal in (x, z) and its offset.
    std::vector<double> x0, z0, x1, z1, u0, v0, u1, v1, nx, nz, d;
    bool grey_inside = false;
    std::vector<std::pair<int, int>> candidates; // (hue sample, segment), by hue

    // The section of an exact solid: a convex polygon.
    LabSection(const LabSolid& solid, double l, int hues);
    // The section of a closed surface: the neutral point inside where the surface winds
    // around it, and each ray in and out alternately from there: a crossing found twice where
    // segments meet counts once. (Where a surface passes through itself, that is not its
    // winding number.)
    LabSection(const LabSurface& surface, double l, int hues);

    bool empty() const { return x0.empty(); }
    // Each segment tried at every hue sample: for hues other than the samples.
    void try_every_segment();
    // Sum over the chroma intervals inside of c_out^2 - c_in^2 at hue (radians), from the
    // candidates [first, last).
    double moment(
        double hue, std::size_t first, std::size_t last, std::vector<ChromaEvent>& scratch) const;
    // The chroma intervals inside along the ray u = q + al c, v = q - be c (al = cos h / 500,
    // be = sin h / 200), from the candidates [first, last), in order.
    void intervals(double al, double be, std::size_t first, std::size_t last,
        std::vector<ChromaEvent>& scratch, std::vector<ChromaInterval>& out) const;
    // The section's area in (a*, b*), from its boundary.
    double area() const;
    // Where each hue sample's candidates start in candidates; hues + 1 entries.
    std::vector<std::size_t> hue_starts() const;

private:
    void add_segment(double xa, double za, double xb, double zb, double nxs, double nzs);
    void file_hues();
    void events(double al, double be, std::size_t first, std::size_t last,
        std::vector<ChromaEvent>& ev) const;
};

} // namespace detail
} // namespace measure
