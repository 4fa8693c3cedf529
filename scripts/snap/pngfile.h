#pragma once
// 8-bit RGB images to and from PNG files, through libpng.

#include <cstdint>
#include <string>
#include <vector>

namespace pngfile {

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb; // 3 bytes per pixel, rows from the top
};

// Writes img as an 8-bit RGB PNG; on failure returns false and says why.
bool write(const std::string& path, const Image& img, std::string& error);

// Reads any PNG as 8-bit RGB; on failure returns false and says why.
bool read(const std::string& path, Image& img, std::string& error);

} // namespace pngfile
