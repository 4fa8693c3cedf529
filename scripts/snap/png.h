#pragma once
// A small PNG writer and reader for 8-bit RGB images, on zlib.

#include <cstdint>
#include <string>
#include <vector>

namespace png {

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb; // 3 bytes per pixel, rows from the top
};

// Writes img as an 8-bit RGB PNG; false if the file cannot be written.
bool write(const std::string& path, const Image& img);

// Reads an 8-bit RGB PNG (any filter, not interlaced); on failure returns false and says why.
bool read(const std::string& path, Image& img, std::string& error);

} // namespace png
