#include "info/rings_json.h"

#include <cstdio>

namespace info {

namespace {

void append_number(std::string& out, double value)
{
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%.6g", value);
    out.append(buffer, static_cast<std::size_t>(n));
}

} // namespace

std::string rings_json(std::string_view key, const RingsPicture& rings)
{
    // Keys are ASCII without quotes or backslashes: nothing to escape.
    std::string out = "{\"key\": \"" + std::string(key) + "\",\n \"hue_deg\": [";
    for (int j = 0; j < ring_hues; ++j) {
        if (j) out += ", ";
        append_number(out, j + 0.5);
    }
    out += "],\n \"radius\": [\n";
    for (int k = 0; k < ring_count; ++k) {
        out += "  [";
        for (int j = 0; j < ring_hues; ++j) {
            if (j) out += ", ";
            append_number(out, rings.radius[k][j]);
        }
        out += k + 1 < ring_count ? "],\n" : "]\n";
    }
    out += " ],\n \"volume_lab_0_100\": ";
    append_number(out, rings.volume);
    out += "}\n";
    return out;
}

} // namespace info
