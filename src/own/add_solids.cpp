#include "own/add_solids.h"

#include "own/pcs_frame.h"
#include "own/primaries.h"
#include "own/profile.h"
#include "own/sampled.h"
#include "own/solid_key.h"
#include "color/solids.h"

namespace own {

namespace {

std::vector<std::string> taken_keys()
{
    std::vector<std::string> keys;
    for (int n = 1; n <= solid_count(); n++) keys.push_back(solid(n).key);
    return keys;
}

// Both matrices of an RGB solid: m, and its inverse worked out from m in double precision.
Matrices both_matrices(const Matrix3& m)
{
    Matrix3 inv;
    invert(m, inv); // the callers refuse singular matrices before
    return matrices_of(m, inv);
}

std::string add_profile(const std::string& argument, const Xyz& white)
{
    ProfileOption option;
    if (auto why = parse_profile_option(argument, taken_keys(), option); !why.empty()) return why;
    Profile profile;
    if (auto why = read_profile(option.file, profile); !why.empty()) return why;

    const Matrix3 to_frame = pcs_to_frame(white);
    Solid s;
    s.key = option.key;
    s.name = profile.description.empty() ? option.key : profile.description;
    s.legend = s.name;
    s.origin = SolidOrigin::profile;
    s.file = option.file;
    if (profile.kind == ProfileKind::matrix) {
        s.kind = SolidKind::rgb;
        s.matrices = both_matrices(carry(to_frame, profile.matrix));
    } else {
        carry(to_frame, profile.surface);
        s.kind = SolidKind::sampled;
        s.surface =
            std::make_shared<const SampledSurface>(sampled_surface(profile.surface, surface_cells));
        // Shown as the optimal solid is, in the widest space.
        s.matrices = solid(first_of_kind(SolidKind::optimal)).matrices;
    }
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
    s.matrices = both_matrices(p.matrix);
    s.origin = SolidOrigin::primaries;
    add_solid(s);
    return "";
}

} // namespace

std::string add_solids(const std::vector<OwnOption>& options, const double white[3])
{
    const Xyz frame_white = {white[0], white[1], white[2]};
    for (const OwnOption& o : options) {
        const std::string why = o.kind == OwnOption::profile
            ? add_profile(o.argument, frame_white)
            : add_primaries(o.argument);
        if (!why.empty()) return why;
    }
    return "";
}

} // namespace own
