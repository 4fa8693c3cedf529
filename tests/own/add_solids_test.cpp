// The user's own gamuts appended to the table of solids: what each option adds, in which
// order, under which key, and the first bad one named.
#include "own/add_solids.h"

#include "color/colorsetup.h"
#include "color/refwhite.h"
#include "color/solids.h"
#include "own/pcs_frame.h"
#include "own/primaries.h"
#include "own/profile.h"
#include "test_profiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using namespace own;
using testprofiles::Bytes;

// The name matters beyond the disk: add_solids() makes a key from it when the option gives none,
// so "Display.icc" leads to the key "display".
std::string saved(const Bytes& bytes, const std::string& name)
{
    const std::string path = std::string(GAMUT_TEST_BINARY_DIR) + "/" + name;
    testprofiles::save_file(bytes, path);
    return path;
}

// The table of solids is global and nothing here takes entries out again, so what one test adds is
// still there for the next. Each test therefore reads solid_count() first and looks at solids
// relative to it, and a key used in one test cannot be given again in another.
struct AddSolids : ::testing::Test {
    static void SetUpTestSuite() { colorsetup(); }
    // Y is 1, so the white also fixes the scale of every matrix compared below. The initializer
    // runs for each test's own fixture object, which is after colorsetup() has run for the suite.
    const double white[3] = {xxn, 1, zzn};

    // The viewer's frame from the connection space.
    Matrix3 to_frame() const { return pcs_to_frame({white[0], white[1], white[2]}); }
};

// Row r is X, Y or Z and column c is R, G or B, so a row's sum is that coordinate of the solid's
// white.
double rows(const Matrices& m, int r, int c) { return m.to_xyz().m[r][c]; }
double inverse_rows(const Matrices& m, int r, int c) { return m.to_rgb().m[r][c]; }

// The XYZ-to-RGB matrix undoes the RGB-to-XYZ one to the last bits.
void expect_exact_inverse(const Matrices& m)
{
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) {
            // Entry (r, c) of to_rgb() times to_xyz(), which must be 1 on the diagonal and 0
            // elsewhere. The product is taken in this order only; for square matrices that settles
            // the other order too.
            double sum = 0;
            for (int k = 0; k < 3; k++) sum += inverse_rows(m, r, k) * rows(m, k, c);
            EXPECT_NEAR(sum, r == c ? 1 : 0, 1e-14) << r << c;
        }
}

TEST_F(AddSolids, AMatrixProfileIsAnRgbSolidInTheViewersFrame)
{
    const int before = solid_count();
    const std::string path = saved(testprofiles::matrix_v2_srgb(), "sRGB.icc");
    ASSERT_EQ(add_solids({{OwnOption::profile, path}}, white), "");
    ASSERT_EQ(solid_count(), before + 1);
    // Solids are numbered from 1, so the first one added after a count of before is before + 1.
    const Solid& s = solid(before + 1);
    EXPECT_EQ(s.key, "srgb-2"); // the built-in sRGB has "srgb"
    // The expected name stops in the middle of a word, after 30 characters.
    EXPECT_EQ(s.name, "sRGB from its primaries, versi");
    EXPECT_EQ(s.legend, s.name);
    EXPECT_EQ(s.kind, SolidKind::rgb);
    EXPECT_EQ(s.origin, SolidOrigin::profile);
    EXPECT_EQ(s.file, path);
    EXPECT_EQ(s.surface, nullptr);

    // The file is read a second time, apart from add_solids(), so that the expected matrix comes
    // from the profile's own numbers and the frame.
    Profile profile;
    ASSERT_EQ(read_profile(path, profile), "");
    const Matrix3 frame = to_frame();
    const auto &a = frame.m, &pcs = profile.matrix.m;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) {
            // Frame times profile matrix, in that order: the profile's column for one primary is a
            // colour in the connection space, and the frame's rows turn it into the viewer's X, Y
            // and Z.
            const double carried = a[r][0] * pcs[0][c] + a[r][1] * pcs[1][c] + a[r][2] * pcs[2][c];
            EXPECT_NEAR(rows(s.matrices, r, c), carried, 1e-15);
            // The built-in sRGB: the viewer's white lies 4.6e-4 from the D65 of the
            // chromaticities in Z, which moves the blue column by 3.8e-4.
            EXPECT_NEAR(rows(s.matrices, r, c), rows(solid(1).matrices, r, c), 4e-4);
        }
    expect_exact_inverse(s.matrices);
    // The white (R = G = B = 1) lands on the viewer's white.
    for (int r = 0; r < 3; r++)
        EXPECT_NEAR(rows(s.matrices, r, 0) + rows(s.matrices, r, 1) + rows(s.matrices, r, 2),
            white[r], 3e-5);
}

TEST_F(AddSolids, PrimariesAreAnRgbSolidNamedByTheirKey)
{
    const int before = solid_count();
    const char* argument = "wide=0.7347,0.2653,0.1152,0.8264,0.1566,0.0177";
    ASSERT_EQ(add_solids({{OwnOption::primaries, argument}}, white), "");
    const Solid& s = solid(before + 1);
    EXPECT_EQ(s.key, "wide");
    EXPECT_EQ(s.name, "wide");
    EXPECT_EQ(s.legend, "wide");
    EXPECT_EQ(s.kind, SolidKind::rgb);
    EXPECT_EQ(s.origin, SolidOrigin::primaries);
    EXPECT_EQ(s.file, "");
    Primaries p;
    ASSERT_EQ(parse_primaries_option(argument, {}, p), "");
    // Exact equality, unlike the profile's matrix above: the parsed matrix goes into the solid as
    // it is, with no change of frame that could round it.
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) EXPECT_EQ(rows(s.matrices, r, c), p.matrix.m[r][c]);
    expect_exact_inverse(s.matrices);
}

TEST_F(AddSolids, ATableProfileIsASampledSurfaceShownLikeTheOptimalSolid)
{
    const int before = solid_count();
    const std::string path =
        saved(testprofiles::table_squared(testprofiles::table_matrix), "squared table.icc");
    // The part before "=" becomes the key in place of one made from the file name; the solid's
    // name still comes out different from the key.
    ASSERT_EQ(add_solids({{OwnOption::profile, "sq=" + path}}, white), "");
    const Solid& s = solid(before + 1);
    EXPECT_EQ(s.key, "sq");
    EXPECT_EQ(s.name, "Squared table");
    EXPECT_EQ(s.kind, SolidKind::sampled);
    EXPECT_EQ(s.origin, SolidOrigin::profile);
    const Matrices& optimal = solid(first_of_kind(SolidKind::optimal)).matrices;
    // Compared byte for byte, as the sampled solid must carry the very matrices of the optimal one
    // and not merely close ones.
    EXPECT_EQ(std::memcmp(&s.matrices, &optimal, sizeof optimal), 0);
    ASSERT_NE(s.surface, nullptr);
    const SampledSurface& surface = *s.surface;
    ASSERT_EQ(surface.cells, surface_cells);
    const int n = surface.cells;
    // The grid points on the cube's surface, each counted once though edges and corners belong to
    // several faces: all points less the inner ones. With n = 2 that is 27 - 1 = 26.
    EXPECT_EQ(surface.vertex.size(),
        std::size_t((n + 1) * (n + 1) * (n + 1) - (n - 1) * (n - 1) * (n - 1)));
    // Six faces of n * n cells, two triangles to a cell; n = 2 would give 48.
    EXPECT_EQ(surface.triangle.size(), std::size_t(12 * n * n));

    // Every face's grid point is the profile's colour of its RGB point, carried into the frame.
    Profile profile;
    ASSERT_EQ(read_profile(path, profile), "");
    const Matrix3 a = to_frame();
    double worst = 0;
    for (int face = 0; face < 6; face++)
        for (int u = 0; u <= n; u++)
            for (int v = 0; v <= n; v++) {
                double rgb[3];
                // Faces come in pairs by axis, the even one at 0 and the odd one at 1. Face 3 has
                // axis 1 and holds rgb[1] at 1, while u runs along rgb[2] and v along rgb[0]. The
                // surface's at() must number its points the same way.
                const int axis = face / 2;
                rgb[axis] = face % 2;
                rgb[(axis + 1) % 3] = double(u) / n;
                rgb[(axis + 2) % 3] = double(v) / n;
                Xyz pcs;
                // The colour is written through a pointer to x, which relies on Xyz holding x, y
                // and z one after the other.
                profile.transform->apply(rgb, &pcs.x, 1);
                const Xyz& p = surface.at(face, u, v);
                const Xyz expected = apply(a, pcs);
                worst = std::max({worst, std::abs(p.x - expected.x), std::abs(p.y - expected.y),
                    std::abs(p.z - expected.z)});
            }
    EXPECT_LT(worst, 1e-15);
}

TEST_F(AddSolids, KeysAreSettledInOrderAgainstEveryKeyBefore)
{
    const int before = solid_count();
    const std::string path = saved(testprofiles::matrix_v4_p3(), "Display.icc");
    // The second profile finds "display" taken and gets "-2". The fourth finds "-2" and also "-3",
    // which the primaries before it claimed by name, and gets "-4". Were all profiles settled
    // before the primaries, the fourth would take "display-3" and the primaries would clash.
    ASSERT_EQ(add_solids({{OwnOption::profile, path}, {OwnOption::profile, path},
                             {OwnOption::primaries, "display-3=0.64,0.33,0.3,0.6,0.15,0.06"},
                             {OwnOption::profile, path}},
                  white),
        "");
    ASSERT_EQ(solid_count(), before + 4);
    EXPECT_EQ(solid(before + 1).key, "display");
    EXPECT_EQ(solid(before + 2).key, "display-2");
    EXPECT_EQ(solid(before + 3).key, "display-3");
    EXPECT_EQ(solid(before + 4).key, "display-4");
    EXPECT_EQ(find_solid("display-4"), before + 4);
}

TEST_F(AddSolids, TheFirstBadInputIsNamedInOneLine)
{
    const std::string cmyk = saved(testprofiles::cmyk(), "printer.icc");
    const std::string good = saved(testprofiles::matrix_v2_srgb(), "good.icc");
    // A key the user writes out is refused when taken, whereas one made from a file name gets a
    // number instead, as "srgb-2" does above. The second case puts a good profile first, so the
    // error must name the later option. The flat primaries all lie on y = x.
    const struct {
        std::vector<OwnOption> options;
        std::string error;
    } cases[] = {
        {{{OwnOption::profile, cmyk}}, cmyk + ": its colours have no range of lightness"},
        {{{OwnOption::profile, good}, {OwnOption::profile, "srgb=" + good}},
            "--profile srgb=" + good + ": the key 'srgb' is taken already"},
        {{{OwnOption::primaries, "optimal=0.64,0.33,0.3,0.6,0.15,0.06"}},
            "--primaries optimal=0.64,0.33,0.3,0.6,0.15,0.06: the key 'optimal' is taken already"},
        {{{OwnOption::primaries, "flat=0.1,0.1,0.2,0.2,0.3,0.3"}},
            "--primaries flat=0.1,0.1,0.2,0.2,0.3,0.3: the three primaries lie on one line"},
        {{{OwnOption::profile, "/no/such.icc"}},
            "/no/such.icc: cannot be opened: No such file or directory"},
    };
    for (const auto& c : cases) {
        // Standard error must stay empty: the message reaches the caller only as the returned
        // string, and printing it is left to the program.
        testing::internal::CaptureStderr();
        EXPECT_EQ(add_solids(c.options, white), c.error);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

// The ink limit: the profile's own as Little-CMS detects it, all inks when it detects none, or
// one given for all presses or for one by its key, the latest winning; the intent for all.
TEST_F(AddSolids, APressTakesItsLimitAndTheIntent)
{
    // The first press has four inks and a detected limit of 280 %. The second has three and no
    // limit set here, so it falls back to all its inks, 300 %.
    testprofiles::Press detected, cmy;
    detected.detected = 280;
    cmy.inks = 3;
    const std::string cmyk_path = saved(testprofiles::press_profile(detected), "press280.icc");
    const std::string cmy_path = saved(testprofiles::press_profile(cmy), "press-cmy.icc");
    // In the last case 200 holds for both presses until "c=110.5" replaces it for one, and
    // "relative" overrides the "absolute" before it.
    const struct {
        std::vector<OwnOption> options;
        double cmyk_limit, cmy_limit;
        bool absolute;
    } cases[] = {
        {{}, 280, 300, false},
        {{{OwnOption::ink_limit, "320"}}, 320, 300, false}, // 320 is beyond CMY: refused below
        {{{OwnOption::ink_limit, "250"}, {OwnOption::intent, "absolute"}}, 250, 250, true},
        {{{OwnOption::ink_limit, "c=150"}, {OwnOption::ink_limit, "k=400"}}, 400, 150, false},
        {{{OwnOption::ink_limit, "200"}, {OwnOption::ink_limit, "c=110.5"},
             {OwnOption::intent, "absolute"}, {OwnOption::intent, "relative"}},
            200, 110.5, false},
    };
    int round = 0;
    for (const auto& c : cases) {
        // Keys of this round's own, as every key must be new.
        const std::string k_key = "k" + std::to_string(++round),
                          c_key = "c" + std::to_string(round);
        std::vector<OwnOption> options = c.options;
        // Puts the round's key in place of the letter and keeps the rest: in round 4 "c=150"
        // becomes "c4=150". A limit without a key, such as "250", is left alone.
        for (OwnOption& o : options)
            if (o.argument.rfind("k=", 0) == 0 || o.argument.rfind("c=", 0) == 0)
                o.argument = (o.argument[0] == 'k' ? k_key : c_key) + o.argument.substr(1);
        // The profiles go in after the limits and intents, so a limit may name a key that only a
        // later option defines.
        options.push_back({OwnOption::profile, k_key + "=" + cmyk_path});
        options.push_back({OwnOption::profile, c_key + "=" + cmy_path});
        const int before = solid_count();
        const std::string error = add_solids(options, white);
        // The limit of 320 marks the one case meant to fail: it suits four inks but exceeds the
        // 300 % of three, so the error names the CMY file. No solids are checked then, and the
        // next round counts afresh.
        if (c.cmyk_limit == 320) {
            EXPECT_EQ(error,
                cmy_path +
                    ": an ink limit of 320 % for CMY profile; it must be above 100 % and "
                    "at most 300 %");
            continue;
        }
        ASSERT_EQ(error, "");
        const Solid &k = solid(before + 1), &cm = solid(before + 2);
        EXPECT_EQ(k.inks, 4);
        EXPECT_EQ(cm.inks, 3);
        // Exact comparison works because whole numbers and 110.5 have exact binary values.
        EXPECT_EQ(k.ink_limit, c.cmyk_limit);
        EXPECT_EQ(cm.ink_limit, c.cmy_limit);
        EXPECT_EQ(k.absolute, c.absolute);
        EXPECT_EQ(cm.absolute, c.absolute);
        EXPECT_EQ(k.kind, SolidKind::sampled);
        // The cast keeps decimals out of the expected text, since std::to_string of a double would
        // give "280.000000". The CMYK limits in the table are whole numbers, so nothing is lost.
        EXPECT_NE(k.name.find(", " + std::to_string(static_cast<int>(c.cmyk_limit)) + " % ink"),
            std::string::npos)
            << k.name;
    }
}

} // namespace
