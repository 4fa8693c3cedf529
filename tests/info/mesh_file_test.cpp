/*
 * Encodes one small tetrahedron as binary PLY, ASCII PLY and OBJ and compares the results with
 * bytes or text worked out by hand. The two PLY tests share a header builder, since their headers
 * differ in the format name alone. The last test encodes two loose points without triangles, to
 * look at decimal rounding by itself.
 */
#include "info/mesh_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

// A tetrahedron, counter-clockwise from outside, with coordinates that are not floats exactly.
measure::Mesh tetrahedron()
{
    measure::Mesh m;
    m.vertex = {{0, 0, 0}, {1, 0, 0}, {0, 1.1, 0}, {0, 0, 0.3}};
    m.colour = {{{0, 0, 0}}, {{255, 0, 0}}, {{0, 255, 0}}, {{1, 2, 254}}};
    // Triangle 0 2 1 shows the winding: (0, 1.1, 0) x (1, 0, 0) = (0, 0, -1.1), pointing away from
    // vertex 3 at z = 0.3.
    m.triangle = {{{0, 2, 1}}, {{0, 1, 3}}, {{0, 3, 2}}, {{1, 2, 3}}};
    return m;
}

const char* comment = "test solid";

std::string header(const char* format)
{
    return std::string("ply\nformat ") + format +
        " 1.0\ncomment test solid\nelement vertex 4\n"
        "property float x\nproperty float y\nproperty float z\n"
        "property uchar red\nproperty uchar green\nproperty uchar blue\n"
        "element face 4\nproperty list uchar int vertex_indices\nend_header\n";
}

} // namespace

TEST(MeshFile, BinaryPlyIsLittleEndianFloatsBytesAndIntLists)
{
    const std::string file =
        info::encode_mesh(tetrahedron(), info::MeshFormat::ply_binary, comment);
    const std::string h = header("binary_little_endian");
    ASSERT_EQ(file.substr(0, h.size()), h);
    // A vertex takes three 4-byte floats and three colour bytes, 15 in all; a face takes a count
    // byte and three 4-byte indices, 13. A wrong size must end the test here, because the reads
    // below use fixed offsets into these 112 bytes.
    ASSERT_EQ(file.size(), h.size() + 4 * 15 + 4 * 13);

    const unsigned char* p = reinterpret_cast<const unsigned char*>(file.data() + h.size());
    // Puts the value together byte by byte, so the check does not depend on the host's byte order
    // or on alignment.
    auto le32 = [&](int at) {
        return static_cast<std::uint32_t>(p[at]) | static_cast<std::uint32_t>(p[at + 1]) << 8 |
            static_cast<std::uint32_t>(p[at + 2]) << 16 |
            static_cast<std::uint32_t>(p[at + 3]) << 24;
    };
    // Vertex 2: y = 1.1 as a float; vertex 3: its colour.
    EXPECT_EQ(le32(2 * 15 + 4), std::bit_cast<std::uint32_t>(1.1f));
    EXPECT_EQ(le32(3 * 15 + 8), std::bit_cast<std::uint32_t>(0.3f));
    EXPECT_EQ(p[3 * 15 + 12], 1);
    EXPECT_EQ(p[3 * 15 + 14], 254);
    // Face 3: count 3, then 1 2 3.
    const int face3 = 4 * 15 + 3 * 13;
    EXPECT_EQ(p[face3], 3);
    EXPECT_EQ(le32(face3 + 1), 1u);
    EXPECT_EQ(le32(face3 + 5), 2u);
    EXPECT_EQ(le32(face3 + 9), 3u);
}

TEST(MeshFile, AsciiPlyHoldsTheSameNumbers)
{
    const std::string expected = header("ascii") +
        "0 0 0 0 0 0\n"
        "1 0 0 255 0 0\n"
        "0 1.1 0 0 255 0\n"
        "0 0 0.3 1 2 254\n"
        "3 0 2 1\n3 0 1 3\n3 0 3 2\n3 1 2 3\n";
    EXPECT_EQ(info::encode_mesh(tetrahedron(), info::MeshFormat::ply_ascii, comment), expected);
}

TEST(MeshFile, ObjHasColouredVerticesAndFacesCountedFromOne)
{
    // Each index is one above the mesh's, so 0 2 1 becomes 1 3 2. Colours are divided by 255: 1
    // gives 0.0039 and 254 gives 0.9961.
    const std::string expected = "# test solid\n"
                                 "# vertices: x y z red green blue (colours as fractions of 255)\n"
                                 "v 0 0 0 0.0000 0.0000 0.0000\n"
                                 "v 1 0 0 1.0000 0.0000 0.0000\n"
                                 "v 0 1.1 0 0.0000 1.0000 0.0000\n"
                                 "v 0 0 0.3 0.0039 0.0078 0.9961\n"
                                 "f 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n";
    EXPECT_EQ(info::encode_mesh(tetrahedron(), info::MeshFormat::obj, comment), expected);
}

TEST(MeshFile, TextCoordinatesAreRoundedToSevenDecimals)
{
    measure::Mesh m;
    m.vertex = {{0.12345678, -2.5, -0.00000004}, {1e-7, 12.0000000499, -0.99999996}};
    m.colour = {{{0, 0, 0}}, {{0, 0, 0}}};
    const std::string file = info::encode_mesh(m, info::MeshFormat::obj, "c");
    // -0.00000004 rounds to zero and has to lose its minus sign too.
    EXPECT_NE(file.find("v 0.1234568 -2.5 0 0.0000"), std::string::npos) << file;
    EXPECT_NE(file.find("v 0.0000001 12 -1 0.0000"), std::string::npos) << file;
}
