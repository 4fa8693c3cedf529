#include "info/cli.h"

#include "info/numbers.h"
#include "color/solids.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace info {

int model_from_name(std::string_view name)
{
    if (name.size() == 1 && name[0] >= '1' && name[0] - '0' <= solid_count()) return name[0] - '0';
    return find_solid(name);
}

// "srgb, p3-d65, ..., optimal, or 1 to 5": what a model may be named.
static std::string model_names()
{
    std::string names;
    for (int n = 1; n <= solid_count(); ++n) names += solid(n).key + ", ";
    return names + "or 1 to " + std::to_string(solid_count());
}

static bool ends_with_ignoring_case(std::string_view s, std::string_view suffix)
{
    if (s.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), s.end() - suffix.size(),
        [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

// A word that starts with '-' but is a number (-0.5, -.5, -1e-3) is an operand, not an option.
static bool looks_numeric(std::string_view s)
{
    return s.size() > 1 && s[0] == '-' &&
        (std::isdigit(static_cast<unsigned char>(s[1])) || s[1] == '.');
}

bool parse_arguments(int argc, const char* const* argv, Arguments& a, std::string& error)
{
    bool json = false, csv = false, ascii = false, help = false, version = false;
    std::vector<std::string_view> operands;
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (options_end || word == "-" || word.empty() || word[0] != '-' || looks_numeric(word))
            operands.push_back(word);
        else if (word == "--")
            options_end = true;
        else if (word == "--json")
            json = true;
        else if (word == "--csv")
            csv = true;
        else if (word == "--ascii")
            ascii = true;
        else if (word == "--help" || word == "-h")
            help = true;
        else if (word == "--version")
            version = true;
        else {
            error = "unknown option '" + std::string(word) + "'";
            return false;
        }
    }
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
    const char* format_option = json ? "--json" : csv ? "--csv" : nullptr;

    if (operands.empty()) {
        if (ascii) {
            error = "--ascii applies to mesh only";
            return false;
        }
        a.command = Command::table;
        a.table_format = json ? TableFormat::json : csv ? TableFormat::csv : TableFormat::text;
        return true;
    }

    const std::string_view command = operands[0];
    if (command != "inside" && command != "mesh") {
        error = "unknown command '" + std::string(command) + "'";
        return false;
    }
    if (format_option) {
        error = std::string(format_option) + " applies to the table only";
        return false;
    }

    if (command == "inside") {
        if (ascii) {
            error = "--ascii applies to mesh only";
            return false;
        }
        a.command = Command::inside;
        if (operands.size() == 2 && operands[1] == "-") {
            a.inside_stdin = true;
            return true;
        }
        if (operands.size() != 4) {
            error =
                "inside takes three numbers X Y Z, or - to read them from standard input; got " +
                std::to_string(operands.size() - 1) + " argument" +
                (operands.size() == 2 ? "" : "s");
            return false;
        }
        static const char* const axis[3] = {"X", "Y", "Z"};
        for (int i = 0; i < 3; ++i) {
            a.xyz_text[i] = operands[i + 1];
            std::string fault;
            if (!parse_number(operands[i + 1], a.xyz[i], fault)) {
                error = std::string(axis[i]) + ": " + fault;
                return false;
            }
        }
        return true;
    }

    a.command = Command::mesh;
    if (operands.size() != 3) {
        error = "mesh takes MODEL and FILE; got " + std::to_string(operands.size() - 1) +
            " argument" + (operands.size() == 2 ? "" : "s");
        return false;
    }
    a.model = model_from_name(operands[1]);
    if (a.model == 0) {
        error = "unknown model '" + std::string(operands[1]) + "' (" + model_names() + ")";
        return false;
    }
    a.file = operands[2];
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
