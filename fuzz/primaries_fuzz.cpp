// Any text as the argument of --primaries, and of --profile: a line naming the argument, or a
// space whose matrix takes the RGB white to D65 at Y = 1.
#include "own/primaries.h"
#include "own/solid_key.h"
#include "color/solids.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace own;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view argument(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> taken;
    for (int n = 1; n <= builtin_solids; n++) taken.push_back(solid(n).key);

    Primaries p;
    const std::string error = parse_primaries_option(argument, taken, p);
    if (!error.empty()) {
        if (error.rfind("--primaries " + std::string(argument) + ": ", 0) != 0) std::abort();
    } else {
        if (!well_formed_key(p.key)) std::abort();
        const double d65[3] = {d65_x / d65_y, 1, (1 - d65_x - d65_y) / d65_y};
        for (int r = 0; r < 3; r++) {
            const double(&row)[3] = p.matrix.m[r];
            const double white = row[0] + row[1] + row[2];
            if (!(std::abs(white - d65[r]) <=
                    1e-6 * (1 + std::abs(row[0]) + std::abs(row[1]) + std::abs(row[2]))))
                std::abort();
        }
    }

    ProfileOption option;
    if (parse_profile_option(argument, taken, option).empty()) {
        if (!well_formed_key(option.key) || option.file.empty()) std::abort();
        for (const auto& t : taken)
            if (option.key == t) std::abort();
    }
    return 0;
}
