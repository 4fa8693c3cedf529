#include "info/mesh_file.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>

namespace info {

static void put_float(std::string& out, float value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

static void put_int(std::string& out, long value)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

static void put_le32(std::string& out, std::uint32_t v)
{
    const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8),
        static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    out.append(bytes, 4);
}

static std::string ply_header(const measure::Mesh& mesh, bool ascii, std::string_view comment)
{
    std::string h = "ply\nformat ";
    h += ascii ? "ascii 1.0\n" : "binary_little_endian 1.0\n";
    h += "comment ";
    h += comment;
    h += "\nelement vertex " + std::to_string(mesh.vertex.size()) +
        "\nproperty float x\nproperty float y\nproperty float z\n"
        "property uchar red\nproperty uchar green\nproperty uchar blue\n"
        "element face " +
        std::to_string(mesh.triangle.size()) +
        "\nproperty list uchar int vertex_indices\nend_header\n";
    return h;
}

std::string encode_mesh(const measure::Mesh& mesh, MeshFormat format, std::string_view comment)
{
    std::string out;
    const std::size_t nv = mesh.vertex.size(), nt = mesh.triangle.size();
    if (format == MeshFormat::ply_binary) {
        out = ply_header(mesh, false, comment);
        out.reserve(out.size() + nv * 15 + nt * 13);
        for (std::size_t i = 0; i < nv; ++i) {
            const measure::Point& p = mesh.vertex[i];
            put_le32(out, std::bit_cast<std::uint32_t>(static_cast<float>(p.x)));
            put_le32(out, std::bit_cast<std::uint32_t>(static_cast<float>(p.y)));
            put_le32(out, std::bit_cast<std::uint32_t>(static_cast<float>(p.z)));
            out.append(reinterpret_cast<const char*>(mesh.colour[i].data()), 3);
        }
        for (const auto& t : mesh.triangle) {
            out += '\3';
            for (int k = 0; k < 3; ++k) put_le32(out, static_cast<std::uint32_t>(t[k]));
        }
        return out;
    }

    const bool ply = format == MeshFormat::ply_ascii;
    if (ply)
        out = ply_header(mesh, true, comment);
    else {
        out = "# ";
        out += comment;
        out += "\n# vertices: x y z red green blue (colours as fractions of 255)\n";
    }
    out.reserve(out.size() + nv * 40 + nt * 24);
    for (std::size_t i = 0; i < nv; ++i) {
        const measure::Point& p = mesh.vertex[i];
        if (!ply) out += "v ";
        put_float(out, static_cast<float>(p.x));
        out += ' ';
        put_float(out, static_cast<float>(p.y));
        out += ' ';
        put_float(out, static_cast<float>(p.z));
        for (int k = 0; k < 3; ++k) {
            out += ' ';
            const int c = mesh.colour[i][k];
            if (ply)
                put_int(out, c);
            else {
                // Four decimals tell the 256 levels apart: round(value * 255) gives c back.
                char buffer[16];
                const auto end = std::to_chars(
                    buffer, buffer + sizeof buffer, c / 255.0, std::chars_format::fixed, 4)
                                     .ptr;
                out.append(buffer, end);
            }
        }
        out += '\n';
    }
    for (const auto& t : mesh.triangle) {
        out += ply ? "3" : "f";
        for (int k = 0; k < 3; ++k) {
            out += ' ';
            put_int(out, ply ? t[k] : t[k] + 1L); // OBJ counts vertices from 1
        }
        out += '\n';
    }
    return out;
}

} // namespace info
