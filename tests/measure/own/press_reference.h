#pragma once
// A closed-form press's solid computed another way than the programs compute it: in the space of
// log X, log Y, log Z its colours are the linear image of the allowed ink amounts, so the solid
// there is the convex hull of the images of the amounts' corners. A colour is inside when its
// logarithms satisfy every face of that hull; the CIELAB volume is integrated over rays from the
// axis between the solid's darkest and lightest colours, each ray's reach found by stepping out
// and bisecting with that test.

#include "test_profiles.h"

#include <array>
#include <vector>

namespace pressref {

class PressSolid {
public:
    // limit: the largest sum of the amounts (1 < limit <= inks). Black beyond the press's turn
    // only repeats colours of less black, so the hull takes black up to the turn.
    PressSolid(const testprofiles::Press& press, double limit, bool absolute);

    // For L*a*b* of D50.
    bool inside(const double lab[3]) const;
    double lab_volume(int levels = 160, int hues = 240) const;
    // The axis's a*, b* at lightness l.
    void axis(double l, double& a, double& b) const;
    double darkest() const { return dark_[0]; }
    double lightest() const { return light_[0]; }

private:
    std::vector<std::array<double, 4>> face_; // n . log10(XYZ) <= d, n of length 1
    double dark_[3], light_[3];               // L*a*b* of the hull's darkest and lightest colour
};

} // namespace pressref
