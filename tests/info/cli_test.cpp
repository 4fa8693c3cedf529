/*
 * Runs info::parse_arguments on short word lists and checks the fields, defaults and error texts
 * it yields. The tests go through parse(), which builds an argv and returns the outcome together
 * with a new Arguments, so no case sees the options of another. Accepted command lines are checked
 * by their fields, and rejected ones stand in one table with their exact messages. Two
 * enumerations named Space occur: info::Space for compare, and the global one for inside and mesh.
 */
#include "info/cli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using info::Command;
using info::MeshFormat;
using info::TableFormat;

namespace {

struct Parsed {
    bool ok;
    info::Arguments a;
    std::string error;
};

Parsed parse(std::vector<const char*> words)
{
    // The parser is handed an argv like main's, so a program name goes in front. The words passed
    // here are string literals and outlive the vector, which dies with this call.
    words.insert(words.begin(), "gamut-info");
    Parsed p;
    p.ok = info::parse_arguments(static_cast<int>(words.size()), words.data(), p.a, p.error);
    return p;
}

} // namespace

TEST(Arguments, TheTableInThreeFormats)
{
    EXPECT_EQ(parse({}).a.command, Command::table);
    EXPECT_EQ(parse({}).a.table_format, TableFormat::text);
    EXPECT_EQ(parse({"--json"}).a.table_format, TableFormat::json);
    EXPECT_EQ(parse({"--csv"}).a.table_format, TableFormat::csv);
}

TEST(Arguments, CompareRingsAndChromaticityWithTheirOptions)
{
    Parsed p = parse({"compare"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.a.command, Command::compare);
    // Lab and text are what compare falls back on when no option names a space or a format.
    EXPECT_EQ(p.a.space, info::Space::lab);
    EXPECT_EQ(p.a.table_format, TableFormat::text);
    p = parse({"compare", "--space", "uv", "--csv"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.a.space, info::Space::uv);
    EXPECT_EQ(p.a.table_format, TableFormat::csv);
    // The option may stand before its command and carry its value after an equals sign; the case
    // above gives it afterwards as a separate word.
    p = parse({"--space=xyz", "compare", "--json"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.a.space, info::Space::xyz);
    EXPECT_EQ(p.a.table_format, TableFormat::json);

    p = parse({"rings", "rec2020", "--reference", "srgb", "-o", "r.svg"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.a.command, Command::rings);
    // Keys resolve to the model numbers that may also be typed: rec2020 is 4 and srgb is 1.
    EXPECT_EQ(p.a.model, 4);
    EXPECT_EQ(p.a.reference, 1);
    EXPECT_EQ(p.a.output, "r.svg");
    p = parse({"rings", "5", "--json"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.a.model, 5);
    // 0 stands for no reference given, which is free because the models count from 1.
    EXPECT_EQ(p.a.reference, 0);
    EXPECT_EQ(p.a.table_format, TableFormat::json);
    EXPECT_TRUE(p.a.output.empty());

    // The short option takes the equals form as well, and the file name must arrive without the
    // sign.
    p = parse({"chromaticity", "--uv", "-o=c.svg"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.a.command, Command::chromaticity);
    EXPECT_TRUE(p.a.uv);
    EXPECT_EQ(p.a.output, "c.svg");
    EXPECT_FALSE(parse({"chromaticity"}).a.uv);
}

TEST(Arguments, HelpAndVersionWinOverEverythingElse)
{
    EXPECT_EQ(parse({"--help"}).a.command, Command::help);
    EXPECT_EQ(parse({"-h"}).a.command, Command::help);
    // Without --help this line would be an error, since mesh needs both a model and a file and
    // nonsense is no model. Help must win before mistakes in the operands are reported.
    EXPECT_EQ(parse({"mesh", "nonsense", "--help"}).a.command, Command::help);
    EXPECT_EQ(parse({"--version"}).a.command, Command::version);
}

TEST(Arguments, InsideTakesThreeNumbersOrStandardInput)
{
    // -0.1 starts like an option yet counts as a number here, without a -- before it.
    Parsed p = parse({"inside", "0.2", "-0.1", "+1e-1"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.a.command, Command::inside);
    EXPECT_FALSE(p.a.inside_stdin);
    // Exact equality is meant: the parsed value must be the same double that the compiler makes of
    // 0.2, so a detour through float would fail.
    EXPECT_EQ(p.a.colour[0], 0.2);
    EXPECT_EQ(p.a.colour[1], -0.1);
    EXPECT_EQ(p.a.colour[2], 0.1);
    EXPECT_EQ(p.a.colour_text[2], "+1e-1");
    EXPECT_EQ(p.a.view_space, ::Space::xyz);

    // A lone - is an operand that selects standard input, so no numbers are needed.
    p = parse({"inside", "-"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.a.inside_stdin);

    // After --, a word like an option is an operand.
    p = parse({"inside", "--", "-1", "-.5", "-2e-3"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.a.colour[1], -0.5);
}

// inside reads colours in the spaces whose units carry back to XYZ; mesh writes any of the four.
TEST(Arguments, InsideAndMeshTakeTheSpaceASolidIsSeenIn)
{
    // Each case gives the words and the space expected in view_space. The option stands before or
    // after the operands, with its value as a separate word or after an equals sign; the last case
    // has no option and falls back on xyz.
    const struct {
        std::vector<const char*> words;
        ::Space space;
    } cases[] = {
        {{"inside", "--space", "lab", "50", "-20", "10"}, ::Space::lab},
        {{"inside", "-", "--space=xyy"}, ::Space::xyy},
        {{"inside", "--space", "xyz", "1", "1", "1"}, ::Space::xyz},
        {{"mesh", "--space", "cam16ucs", "optimal", "a.ply"}, ::Space::cam16ucs},
        {{"mesh", "srgb", "a.obj", "--space=xyy"}, ::Space::xyy},
        {{"mesh", "--ascii", "--space", "lab", "2", "a.ply"}, ::Space::lab},
        {{"mesh", "srgb", "a.obj"}, ::Space::xyz},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.words);
        // ASSERT ends the test at the first line refused, because checking the fields of a failed
        // parse would only add noise.
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.a.view_space, c.space) << c.words.back();
    }
    // The numbers keep their text, to be echoed, and their values in the space's units.
    const Parsed p = parse({"inside", "--space", "lab", "50", "-2e1", "+10"});
    // -2e1 is -2 times 10, thus exactly -20, while the text kept beside it stays as typed.
    EXPECT_EQ(p.a.colour[1], -20);
    EXPECT_EQ(p.a.colour_text[1], "-2e1");
    // compare's spaces are its own.
    EXPECT_EQ(parse({"compare", "--space", "xyz"}).a.view_space, ::Space::xyz);
    EXPECT_EQ(parse({"compare", "--space", "xyz"}).a.space, info::Space::xyz);
}

TEST(Arguments, MeshModelsByKeyOrNumberAndFormatsByExtension)
{
    // A key and its number must lead to the same model: srgb and 1 both give 1, optimal and 5 both
    // give 5.
    const struct {
        const char* model;
        int number;
    } models[] = {{"srgb", 1}, {"p3-d65", 2}, {"adobe-rgb", 3}, {"rec2020", 4}, {"optimal", 5},
        {"1", 1}, {"3", 3}, {"5", 5}};
    for (const auto& m : models) {
        Parsed p = parse({"mesh", m.model, "out.ply"});
        ASSERT_TRUE(p.ok) << m.model << ": " << p.error;
        EXPECT_EQ(p.a.model, m.number) << m.model;
    }
    // The extension picks the format whatever its case, so B.Obj is OBJ. --ascii turns PLY from
    // binary to text and may come before the operands or after them.
    const struct {
        std::vector<const char*> words;
        MeshFormat format;
    } formats[] = {
        {{"mesh", "srgb", "a/b.ply"}, MeshFormat::ply_binary},
        {{"mesh", "--ascii", "srgb", "b.ply"}, MeshFormat::ply_ascii},
        {{"mesh", "srgb", "b.PLY", "--ascii"}, MeshFormat::ply_ascii},
        {{"mesh", "srgb", "b.obj"}, MeshFormat::obj},
        {{"mesh", "srgb", "B.Obj"}, MeshFormat::obj},
    };
    for (const auto& f : formats) {
        Parsed p = parse(f.words);
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.a.mesh_format, f.format) << f.words.back();
    }
    EXPECT_EQ(parse({"mesh", "srgb", "a/b.ply"}).a.file, "a/b.ply");
}

TEST(Arguments, MistakesAreNamed)
{
    // Several rules are fixed by these rows. Model keys and space names are case-sensitive, so
    // sRGB and LAB fail, although file extensions are not. The commands have their own lists of
    // spaces: xy suits compare but not inside. A bad number is named by its component in the
    // chosen space, such as a* for lab, and 1e999 is reported as not finite because it overflows a
    // double. An argument count of 1 takes the singular.
    const struct {
        std::vector<const char*> words;
        const char* error;
    } cases[] = {
        {{"volume"}, "unknown command 'volume'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--jsn"}, "unknown option '--jsn'"},
        {{"--json", "--csv"}, "--json and --csv exclude each other"},
        {{"--ascii"}, "--ascii applies to mesh only"},
        {{"inside", "1", "2", "3", "--json"},
            "--json applies to the table, compare and rings only"},
        {{"mesh", "--csv", "srgb", "a.ply"}, "--csv applies to the table and compare only"},
        {{"rings", "srgb", "--csv"}, "--csv applies to the table and compare only"},
        {{"chromaticity", "--json"}, "--json applies to the table, compare and rings only"},
        {{"--space", "xy"}, "--space applies to compare, inside and mesh only"},
        {{"rings", "srgb", "--space", "lab"}, "--space applies to compare, inside and mesh only"},
        {{"compare", "--space"}, "--space needs a value"},
        {{"compare", "--space", "rgb"}, "unknown space 'rgb' (lab, xyz, xy, uv)"},
        {{"compare", "srgb"}, "compare takes no arguments; got 1 argument"},
        {{"compare", "--uv"}, "--uv applies to chromaticity only"},
        {{"compare", "-o", "a.svg"}, "-o applies to rings and chromaticity only"},
        {{"rings"}, "rings takes MODEL; got 0 arguments"},
        {{"rings", "srgb", "optimal"}, "rings takes MODEL; got 2 arguments"},
        {{"rings", "cmyk"},
            "unknown model 'cmyk' (srgb, p3-d65, adobe-rgb, rec2020, optimal, or 1 to 5)"},
        {{"rings", "srgb", "--reference", "xyz"},
            "unknown model 'xyz' (srgb, p3-d65, adobe-rgb, rec2020, optimal, or 1 to 5)"},
        {{"rings", "srgb", "-o"}, "-o needs a value"},
        {{"rings", "srgb", "--json", "-o", "a.svg"},
            "--json writes to standard output; -o is for the picture"},
        {{"mesh", "--reference", "srgb", "srgb", "a.ply"}, "--reference applies to rings only"},
        {{"chromaticity", "-o="}, "-o needs a file name"},
        {{"inside", "--ascii", "-"}, "--ascii applies to mesh only"},
        {{"inside"},
            "inside takes three numbers X Y Z, or - to read them from standard input; got 0 "
            "arguments"},
        {{"inside", "1", "2"},
            "inside takes three numbers X Y Z, or - to read them from standard input; got 2 "
            "arguments"},
        {{"inside", "1"},
            "inside takes three numbers X Y Z, or - to read them from standard input; got 1 "
            "argument"},
        {{"inside", "1", "2", "3", "4"},
            "inside takes three numbers X Y Z, or - to read them from standard input; got 4 "
            "arguments"},
        {{"inside", "1", "two", "3"}, "Y: 'two' is not a number"},
        {{"inside", "--space", "lab", "50", "a", "3"}, "a*: 'a' is not a number"},
        {{"inside", "--space", "xyy", "0.3", "0.3", "nan"}, "Y: 'nan' is not a finite number"},
        {{"inside", "--space", "xyy", "0.3", "0.3"},
            "inside takes three numbers x y Y, or - to read them from standard input; got 2 "
            "arguments"},
        {{"inside", "--space", "lab"},
            "inside takes three numbers L* a* b*, or - to read them from standard input; got 0 "
            "arguments"},
        {{"inside", "--space", "cam16ucs", "1", "2", "3"},
            "inside reads no colours in cam16ucs (xyz, lab, xyy)"},
        {{"inside", "-", "--space", "xy"}, "unknown space 'xy' for inside (xyz, lab, xyy)"},
        {{"inside", "--space", "LAB", "1", "2", "3"},
            "unknown space 'LAB' for inside (xyz, lab, xyy)"},
        {{"mesh", "--space", "uv", "srgb", "a.ply"},
            "unknown space 'uv' for mesh (xyz, xyy, lab, cam16ucs)"},
        {{"mesh", "--space=", "srgb", "a.ply"},
            "unknown space '' for mesh (xyz, xyy, lab, cam16ucs)"},
        {{"inside", "-", "--space"}, "--space needs a value"},
        {{"mesh", "srgb", "a.ply", "--space"}, "--space needs a value"},
        {{"compare", "--space", "cam16ucs"}, "unknown space 'cam16ucs' (lab, xyz, xy, uv)"},
        {{"inside", "1", "2", "inf"}, "Z: 'inf' is not a finite number"},
        {{"inside", "1e999", "2", "3"}, "X: '1e999' is not a finite number"},
        {{"mesh", "srgb"}, "mesh takes MODEL and FILE; got 1 argument"},
        {{"mesh", "srgb", "a.ply", "b.ply"}, "mesh takes MODEL and FILE; got 3 arguments"},
        {{"mesh", "cmyk", "a.ply"},
            "unknown model 'cmyk' (srgb, p3-d65, adobe-rgb, rec2020, optimal, or 1 to 5)"},
        {{"mesh", "6", "a.ply"},
            "unknown model '6' (srgb, p3-d65, adobe-rgb, rec2020, optimal, or 1 to 5)"},
        {{"mesh", "sRGB", "a.ply"},
            "unknown model 'sRGB' (srgb, p3-d65, adobe-rgb, rec2020, optimal, or 1 to 5)"},
        {{"mesh", "srgb", "a.stl"}, "'a.stl': the file name must end in .ply or .obj"},
        {{"mesh", "srgb", "ply"}, "'ply': the file name must end in .ply or .obj"},
        {{"mesh", "--ascii", "srgb", "a.obj"},
            "--ascii applies to PLY files only (OBJ is always text)"},
    };
    for (const auto& c : cases) {
        Parsed p = parse(c.words);
        // These are EXPECT checks, so one wrong row does not hide the rest; the expected message
        // tells which row failed.
        EXPECT_FALSE(p.ok) << c.error;
        // The whole text must match, so a message reworded in the parser fails here until its row
        // is changed too.
        EXPECT_EQ(p.error, c.error);
    }
}
