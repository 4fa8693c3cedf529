/*
 * Turns a mesh into the complete bytes of a file, held in memory. A text header comes first, then
 * one record per vertex with its colour, then one per triangle. The string is allocated once at an
 * upper estimate, filled through a moving pointer and finally cut to the length written. Binary
 * PLY stores raw little-endian values, while ASCII PLY and OBJ share one text path that differs in
 * prefixes, colours and index base.
 */
#include "info/mesh_file.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace info {

namespace {

// Writing goes through a raw pointer into a string sized beforehand for the longest possible
// output: appending piece by piece cost more than the numbers' conversion.
struct Writer {
    // Next byte to write. The caller sizes the buffer for everything written, as no method checks
    // its end.
    char* p;
    void text(std::string_view s)
    {
        std::memcpy(p, s.data(), s.size());
        p += s.size();
    }
    void c(char ch) { *p++ = ch; }
    // Seven decimals, trailing zeros left out: as fine as the binary file's floats for
    // coordinates of the order of 1, and a tenth of the time of the shortest float.
    void decimal(double v)
    {
        // The value becomes a whole count of 1e-7 steps, so one rounding settles both parts: 0.25
        // gives 2500000, split into 0 and 2500000, and prints as 0.25. A tiny negative that rounds
        // to 0 prints without a minus sign.
        long long n = std::llround(v * 1e7);
        if (n < 0) {
            c('-');
            n = -n;
        }
        p = std::to_chars(p, p + 24, n / 10000000).ptr;
        long long fraction = n % 10000000;
        if (fraction == 0) return;
        char digit[7];
        // Digits are filled from the right so that leading zeros survive: a fraction of 500000
        // becomes 0500000 and is trimmed to 05. The zero case has already returned, so trimming
        // stops at a nonzero digit.
        for (int k = 6; k >= 0; --k, fraction /= 10)
            digit[k] = static_cast<char>('0' + fraction % 10);
        int size = 7;
        while (digit[size - 1] == '0') --size;
        c('.');
        text({digit, static_cast<std::size_t>(size)});
    }
    void number(long v) { p = std::to_chars(p, p + 24, v).ptr; }
    void le32(std::uint32_t v)
    {
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(p, &v, 4);
        else
            for (int k = 0; k < 4; ++k) p[k] = static_cast<char>(v >> (8 * k));
        p += 4;
    }
};

// The property order here must match the order in which encode_mesh writes each record. The
// comment is copied as it is, so it has to stay on one line.
std::string ply_header(const measure::Mesh& mesh, bool ascii, std::string_view comment)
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

// "0.0000" to "1.0000": four decimals tell the 256 levels apart, round(value * 255) gives the
// level back.
using Fractions = std::array<std::array<char, 6>, 256>;
Fractions fractions()
{
    Fractions f;
    for (int c = 0; c < 256; ++c) {
        // Adding 255, half the divisor, rounds to nearest: 128 gives 2560255 / 510 = 5020, hence
        // 0.5020, and 0.5020 * 255 = 128.01 returns to 128.
        const long tenths_of_thousandths = (c * 20000L + 255) / 510; // c / 255 rounded to 1e-4
        f[c] = {static_cast<char>('0' + tenths_of_thousandths / 10000), '.',
            static_cast<char>('0' + tenths_of_thousandths / 1000 % 10),
            static_cast<char>('0' + tenths_of_thousandths / 100 % 10),
            static_cast<char>('0' + tenths_of_thousandths / 10 % 10),
            static_cast<char>('0' + tenths_of_thousandths % 10)};
    }
    return f;
}

} // namespace

std::string encode_mesh(const measure::Mesh& mesh, MeshFormat format, std::string_view comment)
{
    const std::size_t nv = mesh.vertex.size(), nt = mesh.triangle.size();
    const bool binary = format == MeshFormat::ply_binary, obj = format == MeshFormat::obj;
    std::string head;
    if (obj) {
        head = "# ";
        head += comment;
        head += "\n# vertices: x y z red green blue (colours as fractions of 255)\n";
    } else
        head = ply_header(mesh, !binary, comment);

    // Longest text: a coordinate takes at most 16 characters, an index 11.
    const std::size_t most =
        binary ? nv * 15 + nt * 13 : nv * (2 + 3 * 16 + 3 * 7 + 1) + nt * (2 + 3 * 12 + 1);
    // A binary vertex is three 4-byte floats and three colour bytes, 15 in all; a binary face is a
    // count byte and three 4-byte indices, 13.
    std::string out(head.size() + most, '\0');
    Writer w{out.data()};
    w.text(head);

    if (binary) {
        for (std::size_t i = 0; i < nv; ++i) {
            const measure::Point& v = mesh.vertex[i];
            w.le32(std::bit_cast<std::uint32_t>(static_cast<float>(v.x)));
            w.le32(std::bit_cast<std::uint32_t>(static_cast<float>(v.y)));
            w.le32(std::bit_cast<std::uint32_t>(static_cast<float>(v.z)));
            w.text({reinterpret_cast<const char*>(mesh.colour[i].data()), 3});
        }
        for (const auto& t : mesh.triangle) {
            // Count byte of the vertex list, declared uchar in the header.
            w.c('\3');
            for (int k = 0; k < 3; ++k) w.le32(static_cast<std::uint32_t>(t[k]));
        }
    } else {
        static const Fractions fraction = fractions();
        for (std::size_t i = 0; i < nv; ++i) {
            const measure::Point& v = mesh.vertex[i];
            if (obj) w.text("v ");
            w.decimal(v.x);
            w.c(' ');
            w.decimal(v.y);
            w.c(' ');
            w.decimal(v.z);
            for (int k = 0; k < 3; ++k) {
                w.c(' ');
                const int c = mesh.colour[i][k];
                if (obj)
                    w.text({fraction[c].data(), 6});
                else
                    w.number(static_cast<long>(c));
            }
            w.c('\n');
        }
        for (const auto& t : mesh.triangle) {
            w.c(obj ? 'f' : '3');
            for (int k = 0; k < 3; ++k) {
                w.c(' ');
                w.number(obj ? t[k] + 1L : static_cast<long>(t[k])); // OBJ counts vertices from 1
            }
            w.c('\n');
        }
    }
    // Cuts off the zero bytes left after the last record.
    out.resize(static_cast<std::size_t>(w.p - out.data()));
    return out;
}

} // namespace info
