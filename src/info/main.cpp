// gamut-info: the numbers and meshes of the viewer's solids, without a display.

#include "color/colorsetup.h"
#include "color/refwhite.h"
#include "color/solids.h"
#include "info/atomic_file.h"
#include "info/cli.h"
#include "info/compare.h"
#include "info/given_colour.h"
#include "info/inside.h"
#include "info/mesh_file.h"
#include "info/output.h"
#include "info/pictures.h"
#include "info/rings_json.h"
#include "info/table.h"
#include "info/usage.h"
#include "measure/measure.h"
#include "measure/spacemesh.h"
#include "own/add_solids.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Bad usage or input: one line naming it, status 2 (--help shows the usage).
int bad_input(const std::string& message)
{
    std::fprintf(stderr, "gamut-info: %s\n", message.c_str());
    return 2;
}

// A failed write to standard output (a full disk, a closed pipe) is not the user's mistake:
// reported, status 1.
int output_failure(int err)
{
    std::fprintf(stderr, "gamut-info: standard output: %s\n", std::strerror(err));
    return 1;
}

int print(std::string_view text)
{
    // write_all gives 0 or an error number, which output_failure turns into words.
    const int err = info::write_all(STDOUT_FILENO, text.data(), text.size());
    return err ? output_failure(err) : 0;
}

int run_table(info::TableFormat format)
{
    const info::Report report = info::measure_report();
    // Text leaves the switch for the return below it, so the function returns a status on every
    // path.
    switch (format) {
    case info::TableFormat::json: return print(info::format_json(report));
    case info::TableFormat::csv: return print(info::format_csv(report));
    case info::TableFormat::text: break;
    }
    return print(info::format_text(report));
}

int run_inside(const info::Arguments& a)
{
    measure::prepare();
    const SpaceMap given(a.view_space);
    info::Output out = info::make_output(STDOUT_FILENO, 1 << 20);
    const std::vector<std::string>& keys = info::inside_columns().keys;
    std::string error;
    if (!a.inside_stdin) {
        double xyz[3];
        // The colour is converted before the header is written, so a bad one is reported without a
        // header on standard output.
        if (!info::given_xyz(given, a.colour, xyz, error)) return bad_input(error);
        const std::unique_ptr<bool[]> in(new bool[keys.size()]);
        info::classify_by_measure(xyz, in.get());
        info::put_inside_header(out, a.view_space, keys);
        info::put_inside_line(out, a.colour_text, in.get(), keys.size());
        return info::flush(out) ? 0 : output_failure(out.error);
    }
    const int status =
        info::inside_stream(STDIN_FILENO, out, given, keys, info::classify_by_measure, error);
    // Status 2 is a line that could not be read as a colour, and bad_input returns that same 2.
    // With status 1 the error already names the stream that failed, so it is printed as it is,
    // without output_failure's prefix.
    if (status == 2) return bad_input(error);
    if (status != 0) std::fprintf(stderr, "gamut-info: %s\n", error.c_str());
    return status;
}

// What a mesh file's coordinates are, for its header.
const char* mesh_space(Space space)
{
    // xyz leaves the switch for the return at the end.
    switch (space) {
    case Space::xyz: break;
    case Space::xyy: return "CIE 1931 xyY: x, y, Y; D65 white at Y = 1";
    case Space::lab: return "CIELAB: L*, a*, b*; D65 white carried to D50 by Bradford";
    case Space::cam16ucs: return "CAM16-UCS: J', a', b'; D65 white at Y = 100";
    }
    return "CIE 1931 XYZ, D65 white at Y = 1";
}

int run_mesh(const info::Arguments& a)
{
    // The choice follows the solid: one that uses slices needs prepare(), the others only
    // prepare_forms(). It has to come before space_mesh.
    if (measure::uses_slices(a.model))
        measure::prepare();
    else
        measure::prepare_forms();
    measure::Mesh mesh;
    // Only a domain_error is taken as the user's mistake, its text becoming the message; any other
    // exception passes through.
    try {
        mesh = measure::space_mesh(a.model, a.view_space);
    } catch (const std::domain_error& e) {
        return bad_input(e.what());
    }
    const std::string comment =
        "gamut-info " + solid(a.model).name + " in " + mesh_space(a.view_space);
    // The mesh is encoded whole in memory before the file is touched. An error with the named file
    // ends in status 2, unlike a failed write to standard output, which gives 1.
    const std::string error =
        info::write_file_atomically(a.file, info::encode_mesh(mesh, a.mesh_format, comment));
    return error.empty() ? 0 : bad_input(error);
}

// The user's own solids, appended to the table before anything reads it. A bad one is bad input:
// its one line.
bool add_own_solids(int& argc, char** argv)
{
    // argc comes by reference, so that a count changed by take_own_options is the one
    // parse_arguments sees in main.
    std::vector<own::OwnOption> own_solids;
    std::string error = own::take_own_options(argc, argv, own_solids);
    if (error.empty() && !own_solids.empty()) {
        // Profiles are carried onto the viewer's white.
        colorsetup();
        // X, Y and Z of the white, scaled so that Y is 1.
        const double white[3] = {xxn, 1, zzn};
        error = own::add_solids(own_solids, white);
    }
    if (error.empty()) return true;
    std::fprintf(stderr, "gamut-info: %s\n", error.c_str());
    return false;
}

// A picture to its file (written whole, then renamed) or to standard output.
int put_picture(const std::string& file, const std::string& svg)
{
    // No name means standard output. The status of a failure differs with the way taken: 1 from
    // print, 2 for a file.
    if (file.empty()) return print(svg);
    const std::string error = info::write_file_atomically(file, svg);
    return error.empty() ? 0 : bad_input(error);
}

int run_chromaticity(const info::Arguments& a)
{
    measure::prepare_forms();
    const auto d = a.uv ? measure::Diagram::uv : measure::Diagram::xy;
    return put_picture(a.output, info::chromaticity_svg(info::measure_chromaticity(d)));
}

int run_compare(const info::Arguments& a)
{
    measure::prepare_forms();
    const info::Comparison c = info::measure_comparison();
    // JSON and CSV carry all the spaces, so a.space matters only to the text after the switch.
    switch (a.table_format) {
    case info::TableFormat::json: return print(info::format_comparison_json(c));
    case info::TableFormat::csv: return print(info::format_comparison_csv(c));
    case info::TableFormat::text: break;
    }
    return print(info::format_comparison_text(c, a.space));
}

int run_rings(const info::Arguments& a)
{
    measure::prepare_forms();
    const bool json = a.table_format == info::TableFormat::json;
    // a.reference is 0 when no --reference was given, which stands for no reference solid.
    const info::RingsPicture p = info::measure_rings(a.model, a.reference);
    // parse_arguments refuses --json together with -o, so a.output is empty here and the JSON can
    // go straight to standard output.
    if (json) return print(info::rings_json(solid(a.model).key, p));
    return put_picture(a.output, info::rings_svg(p));
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before parse_arguments, which looks models up in the table: a solid of the
    // user's own can be named only once it is there. The error has been printed by then, so only
    // the status is left to give. As it runs first, a bad solid stops the program even when --help
    // was asked for.
    if (!add_own_solids(argc, argv)) return 2;
    info::Arguments a;
    std::string error;
    // a keeps views of argv's strings, which stay valid because a lives no longer than main.
    if (!info::parse_arguments(argc, argv, a, error)) return bad_input(error);
    switch (a.command) {
    case info::Command::help: return print(info::help_text);
    case info::Command::version: return print(info::version_text);
    case info::Command::inside: return run_inside(a);
    case info::Command::mesh: return run_mesh(a);
    case info::Command::chromaticity: return run_chromaticity(a);
    case info::Command::compare: return run_compare(a);
    case info::Command::rings: return run_rings(a);
    // The table is the command when no operand was given, and is run after the switch.
    case info::Command::table: break;
    }
    return run_table(a.table_format);
}
