/*
 * Looks up fixed names by number; the two model tables run in the same order, so one model number
 * picks a matching key and name.
 */
#include "info/solids.h"

namespace info {

std::string_view solid_key(int model)
{
    static constexpr std::string_view key[5] = {
        "srgb", "p3-d65", "adobe-rgb", "rec2020", "optimal"};
    // Models count from 1, so model 1 is key[0].
    return key[model - 1];
}

std::string_view solid_name(int model)
{
    static constexpr std::string_view name[5] = {
        "sRGB", "P3-D65", "Adobe RGB", "Rec. 2020", "Optimal solid of D65"};
    return name[model - 1];
}

std::string_view corner_name(int corner)
{
    static constexpr std::string_view name[6] = {
        "red", "green", "blue", "cyan", "magenta", "yellow"};
    return name[corner];
}

} // namespace info
