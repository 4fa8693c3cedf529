// RGB profiles made with Little-CMS, read back: matrices against the built-in spaces and the
// primaries, tables against their closed forms, and every kind of bad input.
#include "own/profile.h"

#include "color/bradford.h"
#include "color/colorsetup.h"
#include "color/colorspace.h"
#include "color/refwhite.h"
#include "color/solids.h"
#include "color/spectra.h"
#include "own/pcs_frame.h"
#include "own/primaries.h"
#include "test_profiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

using namespace own;
using testprofiles::Bytes;

Profile read(const Bytes& bytes)
{
    Profile profile;
    const std::string error = read_profile(bytes.data(), bytes.size(), "test.icc", profile);
    EXPECT_EQ(error, "");
    return profile;
}

double largest_difference(const Matrix3& a, const Matrix3& b)
{
    double d = 0;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) d = std::max(d, std::abs(a.m[r][c] - b.m[r][c]));
    return d;
}

Matrix3 matrix(const double (&m)[3][3])
{
    return {
        {{m[0][0], m[0][1], m[0][2]}, {m[1][0], m[1][1], m[1][2]}, {m[2][0], m[2][1], m[2][2]}}};
}

Xyz white_of(const double xy[2]) { return {xy[0] / xy[1], 1, (1 - xy[0] - xy[1]) / xy[1]}; }

Matrix3 builtin_matrix(int model) { return solid(model).matrices.to_xyz(); }

void primaries_of(const double rgb_xy[3][2], Matrix3& m)
{
    double xy[4][2];
    for (int i = 0; i < 3; i++) xy[i][0] = rgb_xy[i][0], xy[i][1] = rgb_xy[i][1];
    xy[3][0] = d65_x;
    xy[3][1] = d65_y;
    ASSERT_EQ(primaries_matrix(xy, m), "");
}

// The colorants are stored as s15.16 numbers, to 2^-17 = 7.6e-6 each; carried out of D50 that
// grows at most threefold (the inverse Bradford matrix's rows sum to no more than 1.3 in
// absolute value, and three entries add up).
constexpr double stored_colorants = 3 * 7.7e-6 * 1.3;
// The built-in sRGB matrix is rounded to 4 decimals.
constexpr double four_decimals = 5e-5;

TEST(MatrixProfile, SrgbGivesTheBuiltInSrgbMatrixOutOfItsOwnWhite)
{
    const Profile srgb = read(testprofiles::matrix_v2_srgb());
    EXPECT_EQ(srgb.kind, ProfileKind::matrix);
    EXPECT_DOUBLE_EQ(srgb.version, 2.1);
    EXPECT_EQ(srgb.description, "sRGB from its primaries, versi");

    // Carried into the frame of the white the profile was made from, D65 of x 0.3127, y 0.3290.
    const Matrix3 carried = carry(pcs_to_frame(white_of(testprofiles::d65_xy)), srgb.matrix);
    Matrix3 from_primaries;
    primaries_of(testprofiles::srgb_xy, from_primaries);
    const Matrix3 builtin = builtin_matrix(1);
    // Measured: 8.0e-6 and 4.3e-5.
    EXPECT_LT(largest_difference(carried, from_primaries), stored_colorants);
    EXPECT_LT(largest_difference(carried, builtin), four_decimals + stored_colorants);
}

TEST(MatrixProfile, SrgbInTheViewersFrameDiffersFromTheBuiltInByTheWhitesAlone)
{
    colorsetup();
    const Xyz viewer = {xxn, 1, zzn}, d65 = white_of(testprofiles::d65_xy);
    const Matrix3 carried =
        carry(pcs_to_frame(viewer), read(testprofiles::matrix_v2_srgb()).matrix);
    const Matrix3 builtin = builtin_matrix(1);
    // The viewer's white, integrated from the 0.5 nm tables, lies 4.6e-4 below the D65 of the
    // chromaticities in Z: the profile's blue column comes out 3.8e-4 shorter in Z than the
    // built-in one. Adapted from the one white to the other, they agree to the rounding.
    EXPECT_GT(largest_difference(carried, builtin), 3e-4);
    const Matrix3 adapt = bradford(d65, viewer), adapted = multiply(adapt, builtin);
    EXPECT_LT(largest_difference(carried, adapted), four_decimals + stored_colorants);
    // So the volume, 0.2071 for the built-in solid, by the determinant of that adaptation.
    EXPECT_NEAR(determinant(carried) / determinant(builtin), determinant(adapt), 3e-4);
}

TEST(MatrixProfile, Version4WithAdaptationTagGivesItsPrimaries)
{
    const Profile p3 = read(testprofiles::matrix_v4_p3());
    EXPECT_EQ(p3.kind, ProfileKind::matrix);
    EXPECT_GE(p3.version, 4.0);
    const Matrix3 carried = carry(pcs_to_frame(white_of(testprofiles::d65_xy)), p3.matrix);
    Matrix3 from_primaries;
    primaries_of(testprofiles::p3_xy, from_primaries);
    const Matrix3 builtin = builtin_matrix(2);
    EXPECT_LT(largest_difference(carried, from_primaries), stored_colorants);
    // The built-in P3-D65 matrix has 6 decimals.
    EXPECT_LT(largest_difference(carried, builtin), 5e-7 + stored_colorants);
}

TEST(MatrixProfile, CurvesThatEndShortOfOneAreSampled)
{
    const Profile half = read(testprofiles::matrix_half_curves());
    EXPECT_EQ(half.kind, ProfileKind::sampled);
    const Profile srgb = read(testprofiles::matrix_v2_srgb());
    // The cube under half the colorant matrix: its corners at half the colorants' sums, its
    // flat faces sampled exactly.
    EXPECT_NEAR(signed_volume(half.surface), determinant(srgb.matrix) / 8, 1e-6);
}

// The surface's vertices in the order of cube_surface's RGB points.
void expect_vertices(const Profile& profile, double bound, auto expected)
{
    const Surface rgb = cube_surface(surface_cells);
    ASSERT_EQ(profile.surface.vertex.size(), rgb.vertex.size());
    double worst = 0;
    for (std::size_t i = 0; i < rgb.vertex.size(); i++) {
        const Xyz e = expected(rgb.vertex[i]);
        const Xyz& p = profile.surface.vertex[i];
        worst = std::max({worst, std::abs(p.x - e.x), std::abs(p.y - e.y), std::abs(p.z - e.z)});
    }
    EXPECT_LT(worst, bound);
}

// The table's 16 bits: its inputs to 1/65535 (half a step each, through a matrix whose rows add
// up to less than 1), its outputs to 2^-15 (Little-CMS's fixed-point interpolation rounds to
// within one step); its single precision is far below.
constexpr double sixteen_bits = 0.5 / 65535 + 1.0 / 32768;

TEST(TableProfile, ALinearTableGivesTheCubeUnderItsMatrix)
{
    const Profile linear = read(testprofiles::table_linear(testprofiles::table_matrix));
    EXPECT_EQ(linear.kind, ProfileKind::sampled);
    EXPECT_EQ(linear.description, "Linear table");
    const Matrix3 m = matrix(testprofiles::table_matrix);
    expect_vertices(linear, sixteen_bits, [&](const Xyz& rgb) { return apply(m, rgb); });
    // Measured: 1.9e-9 relative: flat faces, the 16-bit rounding of their points averaging out.
    EXPECT_NEAR(signed_volume(linear.surface) / determinant(m), 1, 1e-5);
}

TEST(TableProfile, TheSamplingFollowsTheFoldsOfTetrahedralInterpolation)
{
    // The linear table's corners, white pulled in towards black and the red corner pushed out:
    // six flat tetrahedra around the diagonal from black to white, folded along the faces'
    // diagonals, which the sampled squares are cut along.
    double corner[8][3];
    for (int i = 0; i < 8; i++)
        for (int r = 0; r < 3; r++) {
            const auto& m = testprofiles::table_matrix;
            corner[i][r] = (i & 4 ? m[r][0] : 0) + (i & 2 ? m[r][1] : 0) + (i & 1 ? m[r][2] : 0);
        }
    for (int r = 0; r < 3; r++) {
        // Rounded to the table's 16 bits.
        corner[7][r] = std::round(corner[7][r] * 0.75 * 32768) / 32768;
        corner[4][r] = std::round(corner[4][r] * 1.25 * 32768) / 32768;
    }
    const Profile folded = read(testprofiles::table_corners(corner));
    // Each tetrahedron: black, one primary, the secondary of it and another, white.
    const int path[6][2] = {{4, 6}, {4, 5}, {2, 6}, {2, 3}, {1, 5}, {1, 3}};
    double volume = 0;
    for (const auto& p : path) {
        Matrix3 m;
        for (int r = 0; r < 3; r++)
            m.m[r][0] = corner[p[0]][r], m.m[r][1] = corner[p[1]][r], m.m[r][2] = corner[7][r];
        volume += std::abs(determinant(m)) / 6;
    }
    // Measured: 7.8e-8 relative; squares cut along the other diagonal give 3.1e-5.
    EXPECT_NEAR(signed_volume(folded.surface) / volume, 1, 1e-6);
}

TEST(TableProfile, AMirroringTableStillGivesAnOutwardSurface)
{
    Matrix3 swapped;
    for (int r = 0; r < 3; r++) {
        swapped.m[r][0] = testprofiles::table_matrix[r][1];
        swapped.m[r][1] = testprofiles::table_matrix[r][0];
        swapped.m[r][2] = testprofiles::table_matrix[r][2];
    }
    ASSERT_LT(determinant(swapped), 0);
    const Profile mirrored = read(testprofiles::table_linear(swapped.m));
    expect_vertices(mirrored, sixteen_bits, [&](const Xyz& rgb) { return apply(swapped, rgb); });
    EXPECT_NEAR(signed_volume(mirrored.surface) / -determinant(swapped), 1, 1e-5);
}

TEST(TableProfile, ACurvedTableMatchesItsClosedForm)
{
    const Matrix3 m = matrix(testprofiles::table_matrix);
    const Profile squared = read(testprofiles::table_squared(testprofiles::table_matrix));
    const double e = testprofiles::xyz_encoding_max;
    auto closed_form = [&](const Xyz& rgb) {
        const Xyz l = apply(m, rgb);
        return Xyz{l.x * l.x / e, l.y * l.y / e, l.z * l.z / e};
    };
    // Squaring doubles the table's rounding at most (values below 1 in its encoding).
    expect_vertices(squared, 2 * sixteen_bits * e, closed_form);

    // Volume: the Jacobian determinant (8 / e^3) X Y Z det m integrated over the cube, X Y Z a
    // cubic in each of r, g, b, which two Gauss points per axis integrate exactly.
    const double node[2] = {0.5 - 0.5 / std::sqrt(3.0), 0.5 + 0.5 / std::sqrt(3.0)};
    double integral = 0;
    for (double r : node)
        for (double g : node)
            for (double b : node) {
                const Xyz l = apply(m, {r, g, b});
                integral += l.x * l.y * l.z / 8;
            }
    const double volume = 8 / (e * e * e) * integral * determinant(m);
    // Measured: -4.7e-5 relative, the chords of the curved faces cutting inside; a quarter of
    // that each time the cells are halved (-3.0e-3 with 8 cells, -1.9e-4 with 32).
    EXPECT_NEAR(signed_volume(squared.surface) / volume, 1, 1e-3);
}

TEST(TableProfile, TheSamplingIsFineEnoughForALabTable)
{
    // A Lab table of 17 points sampled from sRGB, its colours bent by the cube root of Lab
    // near black: against a sampling of 256 cells per face edge.
    const Profile lab = read(testprofiles::table_lab());
    Surface fine;
    ASSERT_EQ(sample_surface(*lab.transform, 256, fine), "");
    // Measured: 3.3e-5 relative (and 1.9e-6 for 256 cells against 512).
    EXPECT_NEAR(signed_volume(lab.surface) / signed_volume(fine), 1, 1e-3);

    // How far the triangles' centres lie from the colours of their RGB centres: 1.4e-4 at worst
    // (the 16-bit table alone leaves 8e-5 at any fineness).
    const Surface rgb = cube_surface(surface_cells);
    std::vector<Xyz> centre, image(rgb.triangle.size());
    for (const auto& t : rgb.triangle) {
        const Xyz &a = rgb.vertex[t[0]], &b = rgb.vertex[t[1]], &c = rgb.vertex[t[2]];
        centre.push_back({(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3});
    }
    lab.transform->apply(&centre[0].x, &image[0].x, centre.size());
    double worst = 0;
    for (std::size_t i = 0; i < rgb.triangle.size(); i++) {
        const auto& t = rgb.triangle[i];
        const Xyz &a = lab.surface.vertex[t[0]], &b = lab.surface.vertex[t[1]],
                  &c = lab.surface.vertex[t[2]];
        const double dx = (a.x + b.x + c.x) / 3 - image[i].x,
                     dy = (a.y + b.y + c.y) / 3 - image[i].y,
                     dz = (a.z + b.z + c.z) / 3 - image[i].z;
        worst = std::max(worst, std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    EXPECT_LT(worst, 1e-3);
}

// Bytes of the sRGB profile, changed.
Bytes first_bytes(std::size_t n)
{
    Bytes b = testprofiles::matrix_v2_srgb();
    b.resize(n);
    return b;
}
Bytes with_size_field(Bytes b, std::uint32_t size)
{
    for (int i = 0; i < 4; i++) b[i] = static_cast<unsigned char>(size >> (24 - 8 * i));
    return b;
}
std::uint32_t big_endian(const Bytes& b, std::size_t at)
{
    return std::uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}
// The red colorant's type signature overwritten: its data no longer says what it holds.
Bytes with_red_colorant_spoilt()
{
    Bytes b = testprofiles::matrix_v2_srgb();
    for (std::size_t entry = 132; entry < 132 + 12 * big_endian(b, 128); entry += 12)
        if (big_endian(b, entry) == 0x7258595a) // 'rXYZ'
            for (int i = 0; i < 4; i++) b[big_endian(b, entry + 4) + i] = 'z';
    return b;
}

// The linear table's grid made 200 points a side, its data still 2: the table runs past its tag.
Bytes with_table_grid_spoilt()
{
    Bytes b = testprofiles::table_linear(testprofiles::table_matrix);
    for (std::size_t entry = 132; entry < 132 + 12 * big_endian(b, 128); entry += 12)
        if (big_endian(b, entry) == 0x41324230) { // 'A2B0'
            const std::size_t tag = big_endian(b, entry + 4);
            b[tag + big_endian(b, tag + 24)] = 200; // the table's offset, 4th of 5 after 12 bytes
        }
    return b;
}

// The absolute intent keeps a matrix profile a matrix, its rows scaled by the medium's white over
// D50 as Little-CMS scales its colours; the relative one leaves the medium out.
TEST(MatrixProfile, TheAbsoluteIntentScalesItsRowsByTheMediumsWhite)
{
    const double medium[3] = {0.85, 0.9, 0.7};
    const Bytes bytes = testprofiles::matrix_v4_p3_on_medium(medium);
    const Profile relative = read(bytes);
    ProfileRequest request;
    request.absolute = true;
    Profile absolute;
    ASSERT_EQ(read_profile(bytes.data(), bytes.size(), "medium.icc", absolute, request), "");
    ASSERT_EQ(absolute.kind, ProfileKind::matrix);
    const double d50[3] = {d50_white.x, d50_white.y, d50_white.z};
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(absolute.matrix.m[r][c], relative.matrix.m[r][c] * medium[r] / d50[r], 1e-4)
                << r << c;
    // White, (1, 1, 1), comes out at the medium's white.
    for (int r = 0; r < 3; r++)
        EXPECT_NEAR(absolute.matrix.m[r][0] + absolute.matrix.m[r][1] + absolute.matrix.m[r][2],
            medium[r], 2e-4)
            << r;
}

TEST(BadProfile, OneLineNamesTheInputAndTheFault)
{
    const Bytes srgb = testprofiles::matrix_v2_srgb();
    const std::string size = std::to_string(srgb.size());
    const struct {
        Bytes bytes;
        std::string error;
    } cases[] = {
        {{}, "not an ICC profile"},
        {Bytes(1000, 'x'), "not an ICC profile"},
        {first_bytes(200), "a truncated profile: 200 bytes of the " + size + " its header gives"},
        {with_size_field(first_bytes(400), 400),
            "a corrupt profile: tag 'desc' lies beyond its end"},
        {with_red_colorant_spoilt(), "a corrupt profile: tag 'rXYZ' cannot be read"},
        {with_table_grid_spoilt(), "a corrupt profile: "},
        {testprofiles::cmyk(), "its colours have no range of lightness"},
        {testprofiles::cmyk_without_inks_to_colours(),
            "a CMYK profile with no table from its inks to colours"},
        {testprofiles::five_colours(),
            "a profile of 5 colours ('5CLR'); only RGB, CMYK and CMY profiles can be shown"},
        {testprofiles::grey(), "a grey profile; only RGB, CMYK and CMY profiles can be shown"},
        {testprofiles::lab_colour_space(),
            "a Lab profile; only RGB, CMYK and CMY profiles can be shown"},
        {testprofiles::abstract_lab(),
            "an abstract profile; only display, input, output and colour space profiles can be "
            "shown"},
        {testprofiles::device_link(),
            "a device link profile; only display, input, output and colour space profiles can be "
            "shown"},
        {testprofiles::named_colour_class(),
            "a named colour profile; only display, input, output and colour space profiles can be "
            "shown"},
        {testprofiles::table_overflowing(),
            "it gives a colour that is not a finite number, at RGB ("},
        {testprofiles::table_far_outside(),
            "it gives a colour far outside the connection space (X, Y or Z beyond 16), at RGB ("},
        {testprofiles::table_black(), "its solid has no volume"},
        {testprofiles::matrix_far_outside(),
            "its colorants lie far outside the connection space (X, Y or Z beyond 16)"},
        {testprofiles::matrix_singular(), "its colorant matrix is singular"},
    };
    for (const auto& c : cases) {
        Profile profile;
        testing::internal::CaptureStderr();
        const std::string error = read_profile(c.bytes.data(), c.bytes.size(), "my.icc", profile);
        // Little-CMS's own complaints go into the line, never out by themselves.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(error.rfind("my.icc: " + c.error, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(BadProfile, TheCorruptOnesCarryLittleCmsComplaint)
{
    Profile profile;
    const Bytes spoilt = with_table_grid_spoilt();
    testing::internal::CaptureStderr();
    const std::string error = read_profile(spoilt.data(), spoilt.size(), "my.icc", profile);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(error,
        "my.icc: a corrupt profile: Read from memory error. Got 0 bytes, block should be of 2 "
        "bytes");
}

TEST(ProfileFile, ReadsTheFileOrSaysWhyNot)
{
    const std::string dir = GAMUT_TEST_BINARY_DIR;
    const std::string path = dir + "/profile_test_srgb.icc";
    const Bytes srgb = testprofiles::matrix_v2_srgb();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(srgb.data()), srgb.size());
    Profile profile;
    ASSERT_EQ(read_profile(path, profile), "");
    EXPECT_EQ(largest_difference(profile.matrix, read(srgb).matrix), 0);

    EXPECT_EQ(read_profile(dir + "/no-such.icc", profile),
        dir + "/no-such.icc: cannot be opened: No such file or directory");
    EXPECT_EQ(read_profile(dir, profile), dir + ": cannot be read: Is a directory");
}

} // namespace
