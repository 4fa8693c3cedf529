#pragma once
// A closed triangle mesh with a colour per vertex as the bytes of a PLY or OBJ file.

#include "info/cli.h"
#include "measure/measure.h"

#include <string>
#include <string_view>

namespace info {

// Coordinates are single-precision floats in binary PLY and decimals to 1e-7 in the text formats:
// the files of one solid agree to within 1e-7. PLY colours are bytes; OBJ colours are fractions
// 0..1 after each vertex's coordinates. comment goes in the file's header.
std::string encode_mesh(const measure::Mesh& mesh, MeshFormat format, std::string_view comment);

} // namespace info
