#include "pngfile.h"

#include <png.h>

namespace pngfile {

namespace {

// The largest side accepted on reading, so that a damaged header cannot ask for gigabytes.
constexpr png_uint_32 max_side = 1 << 14;

} // namespace

bool write(const std::string& path, const Image& img, std::string& error)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = (png_uint_32)img.w;
    png.height = (png_uint_32)img.h;
    png.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&png, path.c_str(), 0, img.rgb.data(), 0, nullptr)) {
        error = png.message;
        return false;
    }
    return true;
}

bool read(const std::string& path, Image& img, std::string& error)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = png.message;
        return false;
    }
    if (png.width > max_side || png.height > max_side) {
        png_image_free(&png);
        error = "larger than " + std::to_string(max_side) + " pixels on a side";
        return false;
    }
    png.format = PNG_FORMAT_RGB;
    img.w = (int)png.width;
    img.h = (int)png.height;
    img.rgb.assign(PNG_IMAGE_SIZE(png), 0);
    // A picture with alpha is laid over the zero-filled buffer, that is over black.
    if (!png_image_finish_read(&png, nullptr, img.rgb.data(), 0, nullptr)) {
        error = png.message;
        return false;
    }
    return true;
}

} // namespace pngfile
