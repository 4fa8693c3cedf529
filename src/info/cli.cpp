/*
 * Turns gamut-info's words into an Arguments, or into a one-line error. One pass over argv sorts
 * them into operands, options with a value and plain flags. Help and version are settled next,
 * then the command from the first operand, then whether the options given belong to it, and last
 * the command's own operands. The parsing helpers return false and set error, so a failure can be
 * passed straight up. Models are looked up in the table of solids, which has to be complete before
 * parsing. The views kept in Arguments point into argv, which must outlive them.
 */
#include "info/cli.h"

#include "color/decimal.h"
#include "color/solids.h"
#include "info/given_colour.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace info {

int model_from_name(std::string_view name)
{
    // "3" gives 3 when the table holds at least three solids. A digit beyond the count fails this
    // test and is looked up as a key instead.
    if (name.size() == 1 && name[0] >= '1' && name[0] - '0' <= solid_count()) return name[0] - '0';
    return find_solid(name);
}

// "srgb, p3-d65, ..., optimal, or 1 to 5": what a model may be named.
static std::string model_names()
{
    // Built from the table when the error is made, so solids added at run time are listed too.
    std::string names;
    for (int n = 1; n <= solid_count(); ++n) names += solid(n).key + ", ";
    return names + "or 1 to " + std::to_string(solid_count());
}

// suffix must be in lower case, as only the characters of s are lowered: ".ply" matches the end of
// "A.PLY", but a suffix ".PLY" would match nothing.
static bool ends_with_ignoring_case(std::string_view s, std::string_view suffix)
{
    // Without this, a name shorter than the suffix would start the comparison before the beginning
    // of s.
    if (s.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), s.end() - suffix.size(),
        [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

// A word that starts with '-' but is a number (-0.5, -.5, -1e-3) is an operand, not an option.
static bool looks_numeric(std::string_view s)
{
    // Looks no further than the second character, so "-5x" counts as an operand too and is left
    // for the command to judge. A lone "-" is too short to pass; the caller tests for it itself.
    return s.size() > 1 && s[0] == '-' &&
        (std::isdigit(static_cast<unsigned char>(s[1])) || s[1] == '.');
}

namespace {

// Options that take a value: the next word, or the rest of the same word after '='.
struct Valued {
    std::string_view name;
    std::string_view value;
    // Kept apart from value, so that "-o=" (given, but empty) can be told from no -o at all.
    bool given = false;
};

// Hands ok back and sets error only when it is false, so calls can be chained with || and the
// first option out of place is the one reported.
bool applies(const char* option, bool ok, const char* where, std::string& error)
{
    if (!ok) error = std::string(option) + " applies to " + where + " only";
    return ok;
}

// Space is info::Space here, the one compare prints; parse_view_space deals in ::Space. The result
// is written only on a match, so an unknown word leaves the default alone.
bool parse_space(std::string_view word, Space& space, std::string& error)
{
    static const struct {
        std::string_view name;
        Space space;
    } spaces[] = {{"lab", Space::lab}, {"xyz", Space::xyz}, {"xy", Space::xy}, {"uv", Space::uv}};
    for (const auto& s : spaces)
        if (word == s.name) {
            space = s.space;
            return true;
        }
    error = "unknown space '" + std::string(word) + "' (lab, xyz, xy, uv)";
    return false;
}

// inside and mesh take the spaces a solid is seen in; inside only those it can read colours in.
bool parse_view_space(std::string_view word, Command command, ::Space& space, std::string& error)
{
    const std::optional<::Space> s = space_of_word(word);
    if (command == Command::mesh) {
        if (s)
            space = *s;
        else
            error = "unknown space '" + std::string(word) + "' for mesh (xyz, xyy, lab, cam16ucs)";
        return s.has_value();
    }
    // Two different refusals follow: a word that names a space inside cannot read, and a word that
    // names no space.
    if (s && readable(*s)) {
        space = *s;
        return true;
    }
    error = s ? "inside reads no colours in " + std::string(word) + " (xyz, lab, xyy)"
              : "unknown space '" + std::string(word) + "' for inside (xyz, lab, xyy)";
    return false;
}

// 0 is no solid's number and so marks the failure; model is left at 0 then.
bool parse_model(std::string_view word, int& model, std::string& error)
{
    model = model_from_name(word);
    if (model == 0) error = "unknown model '" + std::string(word) + "' (" + model_names() + ")";
    return model != 0;
}

std::string arguments_count(std::size_t n)
{
    return std::to_string(n) + " argument" + (n == 1 ? "" : "s");
}

} // namespace

bool parse_arguments(int argc, const char* const* argv, Arguments& a, std::string& error)
{
    bool json = false, csv = false, ascii = false, help = false, version = false, uv = false;
    Valued space{"--space", {}, false}, reference{"--reference", {}, false},
        output{"-o", {}, false};
    // Pointers, so that the loop can fill whichever option matches while the code after it reads
    // each one by its variable.
    Valued* const valued[] = {&space, &reference, &output};
    std::vector<std::string_view> operands;
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // The order matters: word[0] is read only once the word is known not to be empty. "-" is
        // an operand because inside takes it for standard input, and after "--" every word is one.
        if (options_end || word == "-" || word.empty() || word[0] != '-' || looks_numeric(word)) {
            operands.push_back(word);
            continue;
        }
        Valued* v = nullptr;
        for (Valued* c : valued) {
            if (word == c->name) {
                if (i + 1 >= argc) {
                    error = std::string(c->name) + " needs a value";
                    return false;
                }
                // Takes the next word whatever it looks like, so "-o --json" names a file
                // "--json". Advancing i keeps the outer loop from reading that word again as an
                // option.
                c->value = argv[++i];
                v = c;
            } else if (word.size() > c->name.size() && word.substr(0, c->name.size()) == c->name &&
                word[c->name.size()] == '=') {
                // "--space=xy" gives "xy". A repeated option overwrites the earlier value, so the
                // last one counts.
                c->value = word.substr(c->name.size() + 1);
                v = c;
            }
        }
        if (v) {
            v->given = true;
            continue;
        }
        if (word == "--")
            options_end = true;
        else if (word == "--json")
            json = true;
        else if (word == "--csv")
            csv = true;
        else if (word == "--ascii")
            ascii = true;
        else if (word == "--uv")
            uv = true;
        else if (word == "--help" || word == "-h")
            help = true;
        else if (word == "--version")
            version = true;
        else {
            error = "unknown option '" + std::string(word) + "'";
            return false;
        }
    }
    // Help wins over version and over a wrong command or operand, none of which has been looked at
    // yet. An unknown option or a missing value has already failed in the loop.
    if (help) {
        a.command = Command::help;
        return true;
    }
    if (version) {
        a.command = Command::version;
        return true;
    }
    if (json && csv) {
        error = "--json and --csv exclude each other";
        return false;
    }
    a.table_format = json ? TableFormat::json : csv ? TableFormat::csv : TableFormat::text;

    const std::string_view command = operands.empty() ? "" : operands[0];
    // Asks operands.empty() rather than whether command is empty, so that an empty word typed as
    // the command is refused instead of being taken for the table.
    if (!operands.empty() && command != "inside" && command != "mesh" && command != "compare" &&
        command != "rings" && command != "chromaticity") {
        error = "unknown command '" + std::string(command) + "'";
        return false;
    }
    const bool is_table = operands.empty(), is_compare = command == "compare",
               is_rings = command == "rings", is_chromaticity = command == "chromaticity";
    // Each call passes when its option was not given or the command takes it. The branches below
    // rely on this and do not ask again about options of other commands.
    if (!applies("--ascii", !ascii || command == "mesh", "mesh", error) ||
        !applies("--json", !json || is_table || is_compare || is_rings,
            "the table, compare and rings", error) ||
        !applies("--csv", !csv || is_table || is_compare, "the table and compare", error) ||
        !applies("--space", !space.given || is_compare || command == "inside" || command == "mesh",
            "compare, inside and mesh", error) ||
        !applies("--reference", !reference.given || is_rings, "rings", error) ||
        !applies(
            "-o", !output.given || is_rings || is_chromaticity, "rings and chromaticity", error) ||
        !applies("--uv", !uv || is_chromaticity, "chromaticity", error))
        return false;

    if (is_table) {
        a.command = Command::table;
        return true;
    }

    if (is_compare || is_chromaticity) {
        a.command = is_compare ? Command::compare : Command::chromaticity;
        // operands[0] is the command itself, so a size of 1 means no arguments, and the messages
        // count one less than the size.
        if (operands.size() != 1) {
            error = std::string(command) + " takes no arguments; got " +
                arguments_count(operands.size() - 1);
            return false;
        }
        // Only compare can get here with --space, and only chromaticity with --uv.
        if (space.given && !parse_space(space.value, a.space, error)) return false;
        a.uv = uv;
        a.output = output.value;
        // An empty a.output stands for standard output later on, so "-o=" must not slip through as
        // that.
        if (output.given && a.output.empty()) {
            error = "-o needs a file name";
            return false;
        }
        return true;
    }

    if (is_rings) {
        a.command = Command::rings;
        if (operands.size() != 2) {
            error = "rings takes MODEL; got " + arguments_count(operands.size() - 1);
            return false;
        }
        if (!parse_model(operands[1], a.model, error)) return false;
        if (reference.given && !parse_model(reference.value, a.reference, error)) return false;
        a.output = output.value;
        if (output.given && a.output.empty()) {
            error = "-o needs a file name";
            return false;
        }
        if (json && output.given) {
            error = "--json writes to standard output; -o is for the picture";
            return false;
        }
        return true;
    }

    if (command == "inside") {
        a.command = Command::inside;
        // Read before the operands are counted, because the messages below name the three numbers
        // after this space's axes.
        if (space.given && !parse_view_space(space.value, a.command, a.view_space, error))
            return false;
        if (operands.size() == 2 && operands[1] == "-") {
            a.inside_stdin = true;
            return true;
        }
        if (operands.size() != 4) {
            const ::Space s = a.view_space;
            error = std::string("inside takes three numbers ") + unit_name(s, 0) + " " +
                unit_name(s, 1) + " " + unit_name(s, 2) +
                ", or - to read them from standard input; got " +
                arguments_count(operands.size() - 1);
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            a.colour_text[i] = operands[i + 1];
            std::string fault;
            if (!parse_decimal(operands[i + 1], a.colour[i], fault)) {
                error = std::string(unit_name(a.view_space, i)) + ": " + fault;
                return false;
            }
        }
        return true;
    }

    // Only mesh is left, as unknown commands were refused above.
    a.command = Command::mesh;
    if (space.given && !parse_view_space(space.value, a.command, a.view_space, error)) return false;
    if (operands.size() != 3) {
        error = "mesh takes MODEL and FILE; got " + arguments_count(operands.size() - 1);
        return false;
    }
    if (!parse_model(operands[1], a.model, error)) return false;
    a.file = operands[2];
    // The file name's ending picks the format; --ascii only chooses between the two forms of PLY.
    if (ends_with_ignoring_case(a.file, ".ply"))
        a.mesh_format = ascii ? MeshFormat::ply_ascii : MeshFormat::ply_binary;
    else if (ends_with_ignoring_case(a.file, ".obj")) {
        if (ascii) {
            error = "--ascii applies to PLY files only (OBJ is always text)";
            return false;
        }
        a.mesh_format = MeshFormat::obj;
    } else {
        error = "'" + a.file + "': the file name must end in .ply or .obj";
        return false;
    }
    return true;
}

} // namespace info
