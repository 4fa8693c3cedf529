#pragma once
// The spaces a solid can be seen in, and the carrying of the frame's XYZ into each: the
// coordinates drawn where X, Y and Z are drawn in XYZ, and the space's own units.
//
//   xyz       (X, Y, Z) as it is.
//   xyy       (x, Y, y), x = X / (X + Y + Z), y = Y / (X + Y + Z); nothing where X + Y + Z is at
//             most 1e-12.
//   lab       (a* / 100, L* / 100, -b* / 100), CIELAB as color/lab.h works it out (Bradford to
//             the ICC D50 white), so that the white lies at 1 up the vertical axis.
//   cam16ucs  (a' / 100, J' / 100, -b' / 100), CAM16-UCS (color/cam16.h) of the frame's values
//             scaled to a white of Y = 100: the frame's white, L_A = 64 / pi * 0.2 cd/m^2,
//             Y_b = 20, the average surround (F = 1, c = 0.69, N_c = 1).
// b* and b' are drawn negated so that the three drawn coordinates keep the right-handed turn
// of XYZ with the vertical axis up.

#include "color/cam16.h"
#include "color/xyz.h"

#include <optional>
#include <string_view>

enum class Space { xyz, xyy, lab, cam16ucs };

inline constexpr Space all_spaces[4] = {Space::xyz, Space::xyy, Space::lab, Space::cam16ucs};

// The option's word (xyz, xyy, lab, cam16ucs), its name in menus (XYZ, xyY, CIELAB, CAM16-UCS),
// and the legend's line for it ("" for XYZ).
const char* space_word(Space s);
const char* space_name(Space s);
const char* space_legend(Space s);
std::optional<Space> space_of_word(std::string_view word);

// The carrying of XYZ into one space, with what it needs worked out once. Needs refwhite().
class SpaceMap {
public:
    explicit SpaceMap(Space s);
    Space space() const { return space_; }
    // The drawn coordinates of an XYZ colour; false where the space has no place for it.
    bool drawn(const Xyz& xyz, double out[3]) const;
    // The space's own units: X Y Z; x y Y; L* a* b*; J' a' b'. False as for drawn, and where
    // the numbers are not finite (CAM16 of colours far outside the spectrum's reach); out is
    // written all the same, but for xyY's black.
    bool units(const Xyz& xyz, double out[3]) const;
    // XYZ of a colour given in the space's own units; not for CAM16-UCS (returns false), and
    // false for xyY with y = 0.
    bool xyz_of_units(const double in[3], Xyz& out) const;

private:
    Space space_;
    double lab_[3][3];     // the normalized adapted frame of CIELAB
    double lab_inv_[3][3]; // and its inverse
    Cam16Conditions cam_;
};
