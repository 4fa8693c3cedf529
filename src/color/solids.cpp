#include "color/solids.h"

#include <stdexcept>
#include <vector>

namespace {

// D65 white throughout; each matrix is rounded from the one derived from the primaries. sRGB
// after IEC 61966-2-1, P3-D65 after SMPTE EG 432-1, Adobe RGB (1998) as Adobe Systems published
// it, Rec. 2020 after ITU-R BT.2020.
// clang-format off
//                    RGB to XYZ, row by row                       XYZ to RGB, row by row
const Matrices srgb = {
    0.4124, 0.3576, 0.1805, 0.2126, 0.7152, 0.0722, 0.0193, 0.1192, 0.9505,
    3.241, -1.5374, -0.4986, -0.9692, 1.876, 0.0416, 0.0556, -0.204, 1.057,
};
const Matrices p3d65 = {
    0.486571, 0.265668, 0.198217, 0.228975, 0.691739, 0.079287, 0.0, 0.045113, 1.043944,
    2.493497, -0.931384, -0.402711, -0.829489, 1.762664, 0.023625, 0.035846, -0.076172, 0.956885,
};
const Matrices adobergb = {
    0.5767, 0.1856, 0.1882, 0.2973, 0.6274, 0.0753, 0.027, 0.0707, 0.9913,
    2.04159, -0.56501, -0.34473, -0.96924, 1.87597, 0.04156, 0.01344, -0.11836, 1.01517,
};
const Matrices rec2020 = {
    0.636958, 0.144617, 0.168881, 0.2627, 0.677998, 0.059302, 0.0, 0.028073, 1.060985,
    1.716651, -0.355671, -0.253366, -0.666684, 1.616481, 0.015769, 0.01764, -0.042771, 0.942103,
};
// clang-format on

// Filled before main, so that no frame is the first to touch it. The optimal solid is shown in
// Rec. 2020, the widest of the four spaces.
std::vector<Solid> solids = {
    {"srgb", "sRGB", "sRGB", SolidKind::rgb, srgb, SolidOrigin::builtin, "", nullptr},
    {"p3-d65", "P3-D65", "P3-D65", SolidKind::rgb, p3d65, SolidOrigin::builtin, "", nullptr},
    {"adobe-rgb", "Adobe RGB", "Adobe RGB", SolidKind::rgb, adobergb, SolidOrigin::builtin, "",
        nullptr},
    {"rec2020", "Rec. 2020", "Rec. 2020", SolidKind::rgb, rec2020, SolidOrigin::builtin, "",
        nullptr},
    {"optimal", "Optimal solid of D65", "Optimal solid", SolidKind::optimal, rec2020,
        SolidOrigin::builtin, "", nullptr},
};

std::vector<Solid>& table() { return solids; }

} // namespace

int solid_count() { return static_cast<int>(table().size()); }

const Solid& solid(int number) { return table()[static_cast<std::size_t>(number - 1)]; }

int find_solid(std::string_view key)
{
    for (int n = 1; n <= solid_count(); n++)
        if (solid(n).key == key) return n;
    return 0;
}

int first_of_kind(SolidKind kind)
{
    for (int n = 1; n <= solid_count(); n++)
        if (solid(n).kind == kind) return n;
    return 0;
}

int add_solid(const Solid& s)
{
    table().push_back(s);
    return solid_count();
}

Xyz cube_corner(const Solid& s, int r, int g, int b)
{
    switch (s.kind) {
    case SolidKind::rgb: return apply(s.matrices.to_xyz(), {double(r), double(g), double(b)});
    case SolidKind::sampled: return s.surface->corner(r, g, b);
    case SolidKind::optimal: break;
    }
    throw std::invalid_argument("the optimal solid has no cube corners");
}
