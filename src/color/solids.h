#pragma once
// The table of solids: every solid the programs know, numbered from 1 in table order (the
// viewer's keys 1, 2, ...). Names, keys, kinds and matrices come from here and nowhere else.
// The five built-in solids come first; the user's own (from profiles and primaries) may be added
// after them before the programs use the table.

#include "color/colorspace.h"
#include "color/sampled_surface.h"

#include <memory>
#include <string>
#include <string_view>

enum class SolidKind {
    rgb,     // an RGB space's unit cube carried into XYZ by its matrix
    optimal, // the optimal colour solid of D65, computed from the spectral data
    sampled, // the RGB cube carried through a profile's tables: a sampled closed surface
};

// Where a solid comes from: built in, or brought in by the user.
enum class SolidOrigin { builtin, profile, primaries };

struct Solid {
    std::string key;    // for the command line and programs: "srgb", "optimal"
    std::string name;   // in tables: "sRGB", "Optimal solid of D65"
    std::string legend; // in the viewer's legend and key help: "sRGB", "Optimal solid"
    SolidKind kind;
    // RGB solids: the cube's own matrices, which also colour it. Other kinds: the matrices of the
    // space they are shown in.
    Matrices matrices;
    SolidOrigin origin = SolidOrigin::builtin;
    std::string file; // the profile's file as given, for a solid from a profile
    // The sampled kind's samples; shared, so that a frame reads them without copying.
    std::shared_ptr<const SampledSurface> surface;
    bool absolute = false; // a profile's colours in the absolute colorimetric intent
    // A press's profile: its inks (4 CMYK, 3 CMY; 0 for every other solid) and the sum of their
    // amounts that bounds the solid, in percent.
    int inks = 0;
    double ink_limit = 0;
};

constexpr int builtin_solids = 5;

int solid_count();
// Solid 1..solid_count().
const Solid& solid(int number);
// The number of the solid with this key, 0 if none.
int find_solid(std::string_view key);
// The number of the first solid of this kind, 0 if none.
int first_of_kind(SolidKind kind);
// Appends a solid and returns its number.
int add_solid(const Solid& s);

// The corner of a cube image where the channels are (r, g, b), each 0 or 1: through the matrix
// of an RGB solid, the grid point of a sampled surface.
Xyz cube_corner(const Solid& s, int r, int g, int b);
