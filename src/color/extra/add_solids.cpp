/*
 * Turns user options into registered solids. add_extra_solids takes the options in order and hands
 * each to add_profile or add_primaries, which parse the argument, build one Solid and pass it to
 * add_solid. An empty string means success; anything else is the message that stops the
 * processing.
 */
#include "color/extra/add_solids.h"

#include "color/bradford.h"
#include "color/extra/pcs_frame.h"
#include "color/extra/primaries.h"
#include "color/extra/profile.h"
#include "color/extra/sampled.h"
#include "color/extra/solid_key.h"
#include "color/solids.h"

namespace extra {

namespace {

// Solids are numbered from 1. The list is gathered anew for each option instead of being kept, so
// it reflects the solids registered by then.
std::vector<std::string> taken_keys()
{
    std::vector<std::string> keys;
    for (int n = 1; n <= solid_count(); n++) keys.push_back(solid(n).key);
    return keys;
}

// Both matrices of an RGB solid: m, and its inverse worked out from m in double precision.
Matrices matrices_of(const double m[3][3])
{
    double inv[3][3];
    invert3(m, inv); // the callers refuse singular matrices before
    return {m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2],
        inv[0][0], inv[0][1], inv[0][2], inv[1][0], inv[1][1], inv[1][2], inv[2][0], inv[2][1],
        inv[2][2]};
}

std::string add_profile(const std::string& argument, const double white[3])
{
    ProfileOption option;
    if (auto why = parse_profile_option(argument, taken_keys(), option); !why.empty()) return why;
    Profile profile;
    if (auto why = read_profile(option.file, profile); !why.empty()) return why;

    double to_frame[3][3];
    // The matrix depends only on the viewer's white, and both kinds of profile below are carried
    // through it.
    pcs_to_frame(white, to_frame);
    Solid s;
    s.key = option.key;
    s.name = profile.description.empty() ? option.key : profile.description;
    s.legend = s.name;
    s.origin = SolidOrigin::profile;
    s.file = option.file;
    if (profile.kind == ProfileKind::matrix) {
        double m[3][3];
        // The product takes linear RGB to the connection space first and then to the frame. The
        // inverse is derived from this product, so both directions describe the same carried
        // space.
        carry(to_frame, profile.matrix, m);
        s.kind = SolidKind::rgb;
        s.matrices = matrices_of(m);
    } else {
        // This moves the vertices in place and must come before sampling, so that the sampled
        // surface is built from frame coordinates.
        carry(to_frame, profile.surface);
        s.kind = SolidKind::sampled;
        s.surface =
            std::make_shared<const SampledSurface>(sampled_surface(profile.surface, surface_cells));
        // Shown as the optimal solid is, in the widest space.
        s.matrices = solid(first_of_kind(SolidKind::optimal)).matrices;
    }
    // Reached only after parsing and reading have succeeded, so a refused option registers
    // nothing.
    add_solid(s);
    return "";
}

std::string add_primaries(const std::string& argument)
{
    Primaries p;
    if (auto why = parse_primaries_option(argument, taken_keys(), p); !why.empty()) return why;
    Solid s;
    s.key = p.key;
    s.name = p.key;
    s.legend = p.key;
    s.kind = SolidKind::rgb;
    s.matrices = matrices_of(p.matrix);
    s.origin = SolidOrigin::primaries;
    add_solid(s);
    return "";
}

} // namespace

std::string add_extra_solids(const std::vector<ExtraOption>& options, const double white[3])
{
    // The first failure ends the loop. Solids from earlier options have already been handed to
    // add_solid, and nothing here takes them back.
    for (const ExtraOption& o : options) {
        const std::string why = o.kind == ExtraOption::profile ? add_profile(o.argument, white)
                                                               : add_primaries(o.argument);
        if (!why.empty()) return why;
    }
    return "";
}

} // namespace extra
