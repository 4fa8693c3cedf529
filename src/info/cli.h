#pragma once
// The command line of gamut-info: what to do, or what is wrong with it.

#include "color/view_space.h"

#include <string>
#include <string_view>

namespace info {

enum class Command { table, inside, mesh, compare, rings, chromaticity, help, version };
enum class TableFormat { text, json, csv };
// What compare's text matrix is of: CIELAB or XYZ volumes, or xy or u'v' chromaticity areas. Not
// the spaces a solid is seen in (::Space, color/view_space.h), which inside and mesh take.
enum class Space { lab, xyz, xy, uv };
enum class MeshFormat { ply_binary, ply_ascii, obj };

struct Arguments {
    Command command = Command::table;
    TableFormat table_format = TableFormat::text;
    // inside: the three numbers as typed and their values in view_space's units, or read from
    // standard input
    bool inside_stdin = false;
    std::string_view colour_text[3];
    double colour[3] = {0, 0, 0};
    // inside: the space of the colours given; mesh: of the coordinates written
    ::Space view_space = ::Space::xyz;
    // mesh
    int model = 0; // its number in the table of solids
    std::string file;
    MeshFormat mesh_format = MeshFormat::ply_binary;
    // compare
    Space space = Space::lab;
    // rings: model, and the reference solid drawn as a line (0 none)
    int reference = 0;
    // rings and chromaticity: the picture's file, empty for standard output
    std::string output;
    // chromaticity: the CIE 1976 u'v' diagram rather than CIE 1931 xy
    bool uv = false;
};

// Returns true and fills arguments, or returns false with a one-line description in error.
bool parse_arguments(int argc, const char* const* argv, Arguments& arguments, std::string& error);

// A solid's number from its key ("srgb", ..., "optimal") or its number as one digit; 0 if
// neither.
int model_from_name(std::string_view name);

} // namespace info
