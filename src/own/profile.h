#pragma once
// RGB, CMYK and CMY ICC profiles (version 2 or 4; display, input, output or colour space class;
// matrix and curves or tables) read through Little-CMS: the colours that the relative or the
// absolute colorimetric intent gives them in the profile connection space, PCS XYZ with the D50
// white at Y = 1.

#include "color/matrix3.h"
#include "own/ink_solid.h"
#include "own/surface.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace own {

// Cells per face edge of the surface sampled for a table-based profile. The chords of a curved
// table fall short by the square of the cell: a Lab table of 17^3 points (colours bent by Lab's
// cube root near black) comes out 3.3e-5 short in volume, its triangles' centres at most 1.4e-4
// from the colours of their RGB centres (8e-5 of that from its 16 bits at any fineness); 32
// cells would give 1.3e-4 and 4.3e-4, still inside 1e-3. 64 is also a multiple of the steps of
// the usual grids (2, 3, 5, 9, 17, 33 points), whose tetrahedral folds the squares' diagonals
// then follow exactly where no input curves bend the grid.
constexpr int surface_cells = 64;

// Little-CMS's transform of one profile from device values (RGB, or amounts of ink) in [0, 1] to
// PCS XYZ (D50), with the context that owns it. Safe to use from several threads at once.
class ProfileTransform {
public:
    ~ProfileTransform();
    ProfileTransform(const ProfileTransform&) = delete;
    ProfileTransform& operator=(const ProfileTransform&) = delete;

    // xyz[i] of device[i], for count points of channels() doubles each.
    void apply(const double* device, double* xyz, std::size_t count) const;
    int channels() const;

    struct State; // Little-CMS's handles, in profile.cpp alone

private:
    friend class ProfileReader;
    ProfileTransform();
    std::unique_ptr<State> state_;
};

enum class ProfileKind {
    // The unit cube under matrix: matrix and curves that run from 0 to 1.
    matrix,
    // The image of the cube through the transform, a closed surface sampled on the cube's faces:
    // tables, and curves that do not run from 0 to 1 or turn back.
    sampled,
    // A press's inks (CMYK or CMY): the colours of every amount of ink within the ink limit, a
    // closed surface over the envelope of the images of the allowed amounts' faces.
    inks,
};

// How a profile's colours are read.
struct ProfileRequest {
    bool absolute = false; // absolute colorimetric: the paper or medium where it was measured
    // Ink profiles: the sum of the inks in percent, 100 < limit <= 100 inks; 0 for the one that
    // Little-CMS detects in the profile (or no limit, when it finds none).
    double ink_limit = 0;
    int cells = 0; // per face edge of a sampled surface; 0 for surface_cells
    InkSampling ink_sampling;
};

struct Profile {
    std::string description; // printable ASCII, at most 30 characters; "" when it has none
    double version = 0;      // 2.1, 4.3, ...
    ProfileKind kind = ProfileKind::matrix;
    int inks = 0;              // 4 for CMYK, 3 for CMY, 0 for RGB
    double ink_limit = 0;      // the limit used, percent; ink profiles only
    double detected_limit = 0; // what Little-CMS finds in the profile, 0 when nothing
    // RGB to PCS XYZ (D50), rows X, Y, Z, columns R, G, B: for the matrix kind, the colorant tags
    // (which Little-CMS's transform of (1,0,0), (0,1,0), (0,0,1) was checked to give, to 1e-4);
    // NaN for the sampled kind.
    Matrix3 matrix = {};
    // The transform, kept for sampling. Both kinds.
    std::shared_ptr<const ProfileTransform> transform;
    // For the sampled kind: the image of cube_surface(surface_cells, or the cells asked for),
    // outward, in PCS XYZ; for the inks kind, cube_surface's vertices moved onto the solid's
    // envelope (own/envelope.h), which lays it out in the same way.
    Surface surface;
};

// Reads the profile in the file at path. Returns "" or one line naming the file and what is
// wrong, Little-CMS's own complaint included: unreadable, not a profile, truncated or corrupt,
// not RGB, CMYK or CMY, of a class that has no colours of its own, a table that gives no number
// (or an XYZ beyond 16) or a solid of no volume, colorants beyond 16 or a singular matrix, an
// ink limit out of range.
std::string read_profile(
    const std::string& path, Profile& profile, const ProfileRequest& request = {});

// The same for the bytes of a profile; name stands for it in the message. A table-based
// profile's surface is sampled with cells per face edge.
std::string read_profile(const void* data, std::size_t size, std::string_view name,
    Profile& profile, int cells = surface_cells);
std::string read_profile(const void* data, std::size_t size, std::string_view name,
    Profile& profile, const ProfileRequest& request);

// The image of cube_surface(n) through transform, outward. Returns "" or what is wrong (without
// a name): a colour that is not a finite number or lies beyond 16 in X, Y or Z, a solid of no
// volume.
std::string sample_surface(const ProfileTransform& transform, int n, Surface& surface);

} // namespace own
