/*
 * Turns the user's options into solids at the end of the table. add_solids() walks the options
 * twice: first it gathers the intent and the ink limits into one Reading, then it builds a solid
 * for each profile or primaries, in order. Ink limits are marked as profiles take them up, and one
 * still unmarked at the end is an error. Each step returns an empty string on success, and the
 * first other answer ends the run.
 */
#include "own/add_solids.h"

#include "color/solids.h"
#include "own/pcs_frame.h"
#include "own/primaries.h"
#include "own/profile.h"
#include "own/sampled.h"
#include "own/solid_key.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace own {

namespace {

// Collected anew for each option, so that a solid just added blocks its key for the options after
// it. Solids are numbered from 1, hence the inclusive end.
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

// How profiles are read: --intent, and --ink-limit for all ink profiles or one by its key.
struct Reading {
    bool absolute = false;
    struct Limit {
        std::string argument, key; // key "" for every ink profile
        double percent;
        // Set once an ink profile matches; add_solids() refuses a limit where it is still false.
        bool used = false;
    };
    std::vector<Limit> limits;
};

// A later --intent overwrites an earlier one, and the last one holds for every profile.
std::string read_intent(const std::string& value, Reading& reading)
{
    if (value == "relative" || value == "absolute") {
        reading.absolute = value == "absolute";
        return "";
    }
    return "--intent " + value + ": must be relative or absolute";
}

std::string read_ink_limit(const std::string& value, Reading& reading)
{
    Reading::Limit limit;
    limit.argument = value;
    // Split at the first equals sign: "press=280" gives key "press" and 280, while plain "280"
    // leaves the key empty.
    const auto equals = value.find('=');
    const std::string number = equals == std::string::npos ? value : value.substr(equals + 1);
    if (equals != std::string::npos) limit.key = value.substr(0, equals);
    char* end = nullptr;
    limit.percent = std::strtod(number.c_str(), &end);
    // strtod must use up the whole number, so "280x" is refused. It also accepts "inf" and "nan",
    // which the finite test turns away, and "=280" fails for its empty key.
    if (number.empty() || *end || !std::isfinite(limit.percent) ||
        (equals != std::string::npos && limit.key.empty()))
        return "--ink-limit " + value + ": not [KEY=]PERCENT";
    if (!(limit.percent > 100 && limit.percent <= 400))
        return "--ink-limit " + value + ": must be above 100 and at most 400 (300 for CMY)";
    reading.limits.push_back(limit);
    return "";
}

bool limits(const Reading::Limit& l, const std::string& key)
{
    return l.key.empty() || l.key == key;
}

// The limit asked for the profile of key (percent), 0 when none; the latest option wins.
double asked_limit(const Reading& reading, const std::string& key)
{
    // The loop runs on to the last match, and a key does not outrank a general limit: "300" then
    // "press=280" gives press 280, but in the reverse order press gets 300.
    double percent = 0;
    for (const Reading::Limit& l : reading.limits)
        if (limits(l, key)) percent = l.percent;
    return percent;
}

std::string limit_name(double percent)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g %% ink", percent);
    return text;
}

std::string add_profile(const std::string& argument, const Xyz& white, Reading& reading)
{
    ProfileOption option;
    if (auto why = parse_profile_option(argument, taken_keys(), option); !why.empty()) return why;
    Profile profile;
    ProfileRequest request;
    request.absolute = reading.absolute;
    request.ink_limit = asked_limit(reading, option.key);
    if (auto why = read_profile(option.file, profile, request); !why.empty()) return why;
    // Every matching limit is marked, even one that a later option overrode, so that it is not
    // reported as fitting no profile. On an RGB profile only a limit naming its key is an error; a
    // general one passes it by.
    for (Reading::Limit& l : reading.limits) {
        if (!limits(l, option.key)) continue;
        if (profile.inks > 0)
            l.used = true;
        else if (!l.key.empty())
            return "--ink-limit " + l.argument + ": " + option.key +
                " is an RGB profile, which has no inks";
    }

    const Matrix3 to_frame = pcs_to_frame(white);
    Solid s;
    s.key = option.key;
    s.name = profile.description.empty() ? option.key : profile.description;
    s.legend = s.name;
    s.origin = SolidOrigin::profile;
    s.file = option.file;
    s.absolute = reading.absolute;
    s.inks = profile.inks;
    s.ink_limit = profile.ink_limit;
    if (profile.inks > 0) {
        s.name += ", " + limit_name(profile.ink_limit);
        s.legend = s.name;
    }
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
    // How to read the profiles holds for all of them, wherever it stands among them.
    Reading reading;
    // The first pass must finish before any profile is read, since an --intent or --ink-limit may
    // stand after the profile it governs.
    for (const OwnOption& o : options) {
        std::string why;
        if (o.kind == OwnOption::intent) why = read_intent(o.argument, reading);
        if (o.kind == OwnOption::ink_limit) why = read_ink_limit(o.argument, reading);
        if (!why.empty()) return why;
    }
    for (const OwnOption& o : options) {
        std::string why;
        if (o.kind == OwnOption::profile) why = add_profile(o.argument, frame_white, reading);
        if (o.kind == OwnOption::primaries) why = add_primaries(o.argument);
        if (!why.empty()) return why;
    }
    // This can be judged only after the second pass, when each ink profile has had its chance to
    // mark the limits.
    for (const Reading::Limit& l : reading.limits)
        if (!l.used)
            return "--ink-limit " + l.argument + ": " +
                (l.key.empty() ? std::string("no CMYK or CMY profile to limit")
                               : "no CMYK or CMY profile has the key " + l.key);
    return "";
}

} // namespace own
