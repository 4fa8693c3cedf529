/*
 * Turns RGB images into PNG files and back, leaving deflate and CRC-32 to zlib and doing the
 * chunks and row filters here. Both directions share predict: write subtracts its value from each
 * byte and read adds it back, so they stay inverse only while both see the same neighbours. write
 * filters every row, compresses them as one stream and stores it in a single IDAT chunk. read
 * gathers the IDAT data up to IEND, inflates it and undoes the filters.
 */
#include "png.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace png {

namespace {

const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) out.push_back((std::uint8_t)(v >> s));
}

std::uint32_t get32(const std::uint8_t* p)
{
    return (std::uint32_t)p[0] << 24 | (std::uint32_t)p[1] << 16 | (std::uint32_t)p[2] << 8 | p[3];
}

// The checksum spans the type and the data but not the length, so start is taken after the length
// is written. type must have four characters.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    put32(out, (std::uint32_t)data.size());
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, (std::uint32_t)crc32(0, out.data() + start, (uInt)(out.size() - start)));
}

int paeth(int a, int b, int c)
{
    // With a = 10, b = 20 and c = 15, p is 15 and the distances are 5, 5 and 0, so c is chosen.
    // Ties go to a, then to b, an order the format fixes.
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// The predictor of filter type f for byte i of a row (bpp bytes per pixel).
int predict(int f, const std::uint8_t* row, const std::uint8_t* prev, size_t i)
{
    // Neighbours outside the image count as 0: the left ones for the first pixel (i < 3), the
    // upper ones for the first row, where prev is null.
    int a = i >= 3 ? row[i - 3] : 0, b = prev ? prev[i] : 0, c = prev && i >= 3 ? prev[i - 3] : 0;
    switch (f) {
    case 1: return a;
    case 2: return b;
    case 3: return (a + b) / 2;
    case 4: return paeth(a, b, c);
    default: return 0;
    }
}

} // namespace

bool write(const std::string& path, const Image& img)
{
    const size_t stride = (size_t)img.w * 3;
    // Each row with the filter whose output has the smallest sum of magnitudes.
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * img.h);
    std::vector<std::uint8_t> best, trial(stride);
    for (int y = 0; y < img.h; y++) {
        const std::uint8_t* row = img.rgb.data() + y * stride;
        const std::uint8_t* prev = y > 0 ? row - stride : nullptr;
        long best_cost = -1;
        int best_f = 0;
        for (int f = 0; f < 5; f++) {
            long cost = 0;
            for (size_t i = 0; i < stride; i++) {
                trial[i] = (std::uint8_t)(row[i] - predict(f, row, prev, i));
                // The difference wraps modulo 256, so 250 stands for -6 and costs 6.
                cost += trial[i] < 128 ? trial[i] : 256 - trial[i];
            }
            if (best_cost < 0 || cost < best_cost) {
                best_cost = cost;
                best_f = f;
                best = trial;
            }
        }
        raw.push_back((std::uint8_t)best_f);
        raw.insert(raw.end(), best.begin(), best.end());
    }
    // zlen goes in as the buffer's capacity and comes back as the compressed size.
    uLongf zlen = compressBound((uLong)raw.size());
    std::vector<std::uint8_t> z(zlen);
    if (compress2(z.data(), &zlen, raw.data(), (uLong)raw.size(), 9) != Z_OK) return false;
    z.resize(zlen);

    std::vector<std::uint8_t> out(signature, signature + 8), ihdr;
    put32(ihdr, (std::uint32_t)img.w);
    put32(ihdr, (std::uint32_t)img.h);
    ihdr.insert(
        ihdr.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, adaptive filters, no interlace
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose comes first so that it runs even after a short write; its result counts because
    // buffered bytes may fail only then.
    return std::fclose(f) == 0 && ok;
}

bool read(const std::string& path, Image& img, std::string& error)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot open";
        return false;
    }
    std::vector<std::uint8_t> in;
    std::uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) in.insert(in.end(), buf, buf + n);
    std::fclose(f);

    if (in.size() < 8 || std::memcmp(in.data(), signature, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    std::vector<std::uint8_t> z;
    bool header = false, end = false;
    for (size_t p = 8; p < in.size() && !end;) {
        if (in.size() - p < 12) break;
        std::uint32_t len = get32(&in[p]);
        // The 12 bytes are length, type and checksum. Comparing len with what is left avoids a sum
        // that could wrap.
        if (in.size() - p - 12 < len) break;
        const std::uint8_t* type = &in[p + 4];
        const std::uint8_t* data = &in[p + 8];
        if (get32(data + len) != (std::uint32_t)crc32(0, type, len + 4)) {
            error = "bad chunk checksum";
            return false;
        }
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (len != 13) break;
            img.w = (int)get32(data);
            img.h = (int)get32(data + 4);
            // A side of 2^31 or more turns negative in the cast to int and is refused here too.
            if (data[8] != 8 || data[9] != 2 || data[12] != 0 || img.w <= 0 || img.h <= 0 ||
                img.w > 1 << 14 || img.h > 1 << 14) {
                error = "not an 8-bit RGB image without interlace";
                return false;
            }
            header = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The compressed stream may be split over several IDAT chunks, joined here in file
            // order.
            z.insert(z.end(), data, data + len);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            end = true;
        }
        p += 12 + len;
    }
    if (!header || !end) {
        error = "truncated or missing header";
        return false;
    }
    const size_t stride = (size_t)img.w * 3;
    std::vector<std::uint8_t> raw((stride + 1) * img.h);
    uLongf rlen = (uLongf)raw.size();
    if (uncompress(raw.data(), &rlen, z.data(), (uLong)z.size()) != Z_OK || rlen != raw.size()) {
        error = "image data do not inflate to the image size";
        return false;
    }
    img.rgb.assign(stride * img.h, 0);
    for (int y = 0; y < img.h; y++) {
        int ft = raw[y * (stride + 1)];
        if (ft > 4) {
            error = "unknown row filter";
            return false;
        }
        const std::uint8_t* src = &raw[y * (stride + 1) + 1];
        std::uint8_t* row = img.rgb.data() + y * stride;
        const std::uint8_t* prev = y > 0 ? row - stride : nullptr;
        // predict reads bytes of row already restored, so the order must be left to right and top
        // to bottom.
        for (size_t i = 0; i < stride; i++)
            row[i] = (std::uint8_t)(src[i] + predict(ft, row, prev, i));
    }
    return true;
}

} // namespace png
