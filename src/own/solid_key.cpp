/*
 * Settles the key of each profile option: a key written before the file is checked, a missing one
 * is derived from the file name and numbered until it is free. Both ways compare against the
 * caller's list of taken keys, which nothing here extends, so the caller must add each settled key
 * before the next option. Errors come back as text, and an empty string means success.
 */
#include "own/solid_key.h"

#include <algorithm>

namespace own {

static bool key_character(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

bool well_formed_key(std::string_view key)
{
    // all_of holds for an empty range, so emptiness needs its own test.
    return !key.empty() && std::all_of(key.begin(), key.end(), key_character);
}

static bool is_taken(std::string_view key, const std::vector<std::string>& taken)
{
    return std::find(taken.begin(), taken.end(), key) != taken.end();
}

std::string key_from_file_name(std::string_view path, const std::vector<std::string>& taken)
{
    // A path ending in '/' leaves nothing here and ends up as "profile".
    if (auto slash = path.rfind('/'); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    // A leading dot starts a hidden file's name, not an extension.
    if (auto dot = path.rfind('.'); dot != std::string_view::npos && dot > 0)
        path = path.substr(0, dot);

    std::string key;
    for (char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue; // a UTF-8 continuation byte: its character has its '-'
        // Lowered before the test, since key_character rejects capitals: "My Scan.v2.icc" gives
        // "my-scan-v2".
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        key.push_back(key_character(c) ? c : '-');
    }
    if (key.empty()) key = "profile";
    if (!is_taken(key, taken)) return key;
    // Ends because taken is finite: with "a" and "a-2" taken, "a" becomes "a-3".
    for (int suffix = 2;; ++suffix) {
        std::string candidate = key + "-" + std::to_string(suffix);
        if (!is_taken(candidate, taken)) return candidate;
    }
}

std::string check_new_key(std::string_view key, const std::vector<std::string>& taken)
{
    if (!well_formed_key(key)) {
        // Built up by appending: GCC 12 warns falsely (-Wrestrict) at -O3 on a one-character
        // literal concatenated to a string.
        std::string line;
        line.push_back('\'');
        line.append(key);
        line += "' is not a key: keys are made of a-z, 0-9 and '-'";
        return line;
    }
    if (is_taken(key, taken)) return "the key '" + std::string(key) + "' is taken already";
    return "";
}

std::string parse_profile_option(
    std::string_view argument, const std::vector<std::string>& taken, ProfileOption& option)
{
    const std::string prefix = "--profile " + std::string(argument) + ": ";
    std::string_view file = argument;
    const auto equals = argument.find('=');
    const bool keyed = equals != std::string_view::npos &&
        argument.substr(0, equals).find('/') == std::string_view::npos;
    if (keyed) file = argument.substr(equals + 1);
    // Tested before the key, so "=" alone reports the missing file name, while "=a.icc" goes on
    // and fails for its empty key.
    if (file.empty()) return prefix + "no file name";
    if (keyed) {
        const std::string_view key = argument.substr(0, equals);
        // Returns before option is written, so a failed call leaves it as it was.
        if (auto why = check_new_key(key, taken); !why.empty()) return prefix + why;
        option.key = key;
    } else {
        // Needs no check: the derived key is well-formed and free by construction.
        option.key = key_from_file_name(file, taken);
    }
    option.file = file;
    return "";
}

} // namespace own
