/*
 * Writes one solid's ring radii and CIELAB volume as a JSON object, by joining strings in a fixed
 * order and leaving the digits of each number to append_shortest.
 */
#include "info/rings_json.h"

#include "info/shortest_number.h"

namespace info {

std::string rings_json(std::string_view key, const RingsPicture& rings)
{
    // Keys are ASCII without quotes or backslashes: nothing to escape.
    std::string out = "{\"key\": \"" + std::string(key) + "\",\n \"hue_deg\": [";
    for (int j = 0; j < ring_hues; ++j) {
        if (j) out += ", ";
        append_shortest(out, j + 0.5);
    }
    out += "],\n \"radius\": [\n";
    for (int k = 0; k < ring_count; ++k) {
        out += "  [";
        for (int j = 0; j < ring_hues; ++j) {
            if (j) out += ", ";
            append_shortest(out, rings.radius[k][j]);
        }
        // JSON allows no comma after the last element, so k = 9 closes its row without one.
        out += k + 1 < ring_count ? "],\n" : "]\n";
    }
    out += " ],\n \"volume_lab_0_100\": ";
    append_shortest(out, rings.volume);
    out += "}\n";
    return out;
}

} // namespace info
