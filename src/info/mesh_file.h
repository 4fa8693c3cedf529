#pragma once
// A closed triangle mesh with a colour per vertex as the bytes of a PLY or OBJ file.

#include "info/cli.h"
#include "measure/measure.h"

#include <string>
#include <string_view>

namespace info {

// Coordinates are written as single-precision numbers in every format (the binary PLY's float
// and, in text, the shortest decimal that reads back as that float), so that the three files of
// one solid describe the same mesh. PLY colours are bytes; OBJ colours are fractions 0..1 after
// each vertex's coordinates. comment goes in the file's header.
std::string encode_mesh(const measure::Mesh& mesh, MeshFormat format, std::string_view comment);

} // namespace info
