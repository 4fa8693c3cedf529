/*
 * Carries XYZ colours into the space chosen at construction and, except for CAM16-UCS, back. The
 * constructor prepares the CIELAB frame, its inverse and the CAM16 conditions whichever space is
 * chosen. units does the conversion and decides whether a colour has a place; drawn calls it and
 * then only reorders, scales and flips axes.
 */
#include "color/view_space.h"

#include "color/lab.h"
#include "color/matrix3.h"
#include "color/refwhite.h"

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

bool finite(const double v[3])
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

} // namespace

namespace {

// In the order of Space: the option's word, the menu's name, the legend's line.
struct SpaceTexts {
    // The three text functions index this table by the enum's value, so a new Space needs its row
    // at the same position.
    const char *word, *name, *legend;
};
constexpr SpaceTexts texts[4] = {{"xyz", "XYZ", ""}, {"xyy", "xyY", "Space: xyY"},
    {"lab", "CIELAB", "Space: CIELAB (D50)"}, {"cam16ucs", "CAM16-UCS", "Space: CAM16-UCS"}};

} // namespace

const char* space_word(Space s) { return texts[static_cast<int>(s)].word; }
const char* space_name(Space s) { return texts[static_cast<int>(s)].name; }
const char* space_legend(Space s) { return texts[static_cast<int>(s)].legend; }

std::optional<Space> space_of_word(std::string_view word)
{
    for (Space s : all_spaces)
        if (word == space_word(s)) return s;
    return std::nullopt;
}

SpaceMap::SpaceMap(Space s)
    : space_(s)
    , lab_{}
    , lab_inv_{}
    , cam_{}
{
    lab_frame(lab_);
    Matrix3 m{};
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) m.m[r][c] = lab_[r][c];
    Matrix3 inv{};
    invert(m, inv);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) lab_inv_[r][c] = inv.m[r][c];
    // xxn and zzn are read here once, so a later change of the white does not reach an existing
    // map.
    cam_ = cam16_conditions({100 * xxn, 100.0, 100 * zzn}, 64 / pi * 0.2, 20, 1, 0.69, 1);
}

bool SpaceMap::units(const Xyz& p, double out[3]) const
{
    switch (space_) {
    case Space::xyz:
        out[0] = p.x;
        out[1] = p.y;
        out[2] = p.z;
        return true;
    case Space::xyy: {
        const double s = p.x + p.y + p.z;
        // Written as a negation so that a NaN sum is refused too, before out is touched.
        if (!(s > 1e-12)) return false;
        out[0] = p.x / s;
        out[1] = p.y / s;
        out[2] = p.y;
        return true;
    }
    case Space::lab: {
        double q[3];
        for (int r = 0; r < 3; r++) q[r] = lab_[r][0] * p.x + lab_[r][1] * p.y + lab_[r][2] * p.z;
        lab_of_frame(q, out);
        return finite(out);
    }
    case Space::cam16ucs:
        // A colour whose compressed cone responses sum to nothing has no chroma: no place.
        cam16_ucs(cam16(cam_, {100 * p.x, 100 * p.y, 100 * p.z}), out);
        return finite(out);
    }
    return false;
}

bool SpaceMap::drawn(const Xyz& p, double out[3]) const
{
    double u[3];
    // On failure drawn leaves its own out untouched, since units writes into the local u.
    if (!units(p, u)) return false;
    switch (space_) {
    case Space::xyz:
        out[0] = u[0];
        out[1] = u[1];
        out[2] = u[2];
        break;
    case Space::xyy:
        // Units are x, y, Y but the vertical axis is the second drawn one, so Y moves to the
        // middle.
        out[0] = u[0];
        out[1] = u[2];
        out[2] = u[1];
        break;
    case Space::lab:
    case Space::cam16ucs:
        out[0] = u[1] / 100;
        out[1] = u[0] / 100;
        out[2] = -u[2] / 100;
        break;
    }
    return true;
}

bool SpaceMap::xyz_of_units(const double in[3], Xyz& out) const
{
    switch (space_) {
    case Space::xyz: out = {in[0], in[1], in[2]}; return true;
    case Space::xyy:
        if (in[1] == 0) return false;
        // With x = 0.3, y = 0.6, Y = 0.5 this gives X = 0.25 and Z = 0.1 * 0.5 / 0.6, about 0.083.
        out = {in[0] * in[2] / in[1], in[2], (1 - in[0] - in[1]) * in[2] / in[1]};
        return true;
    case Space::lab: {
        const double fy = (in[0] + 16) / 116;
        // L* = 100 with a* = b* = 0 gives fy = 1 in all three places, a neutral colour; lab_inv_
        // then leads from the adapted frame back to XYZ.
        const double q[3] = {lab_finv(fy + in[1] / 500), lab_finv(fy), lab_finv(fy - in[2] / 200)};
        double r[3];
        for (int i = 0; i < 3; i++)
            r[i] = lab_inv_[i][0] * q[0] + lab_inv_[i][1] * q[1] + lab_inv_[i][2] * q[2];
        out = {r[0], r[1], r[2]};
        return true;
    }
    case Space::cam16ucs: return false;
    }
    return false;
}
