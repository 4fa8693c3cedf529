// Writes the profile seeds of the fuzzer's corpus (fuzz/corpus/profile) from the profiles the
// tests make with Little-CMS: tools/make_fuzz_seeds DIR.
#include "test_profiles.h"

#include <cstdio>
#include <fstream>
#include <string>

// Returns 2 on wrong usage and 1 at the first file that fails, leaving the later seeds unwritten.
// DIR must exist already, since opening a file creates no directory.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
        return 2;
    }
    using namespace testprofiles;
    // Exchanging the first two columns of table_matrix negates its determinant, so the mirrored
    // table maps with the opposite handedness.
    double mirrored[3][3];
    for (int r = 0; r < 3; r++) {
        mirrored[r][0] = table_matrix[r][1];
        mirrored[r][1] = table_matrix[r][0];
        mirrored[r][2] = table_matrix[r][2];
    }
    // Each press departs from the defaults of Press in a single field, so its seed varies one
    // thing.
    Press press, cmy, turning;
    press.detected = 300;
    cmy.inks = 3;
    turning.black_turn = 0.625;
    const struct {
        const char* name;
        Bytes bytes;
    } seeds[] = {
        {"matrix-v2-srgb.icc", matrix_v2_srgb()},
        {"matrix-v4-p3.icc", matrix_v4_p3()},
        {"matrix-half-curves.icc", matrix_half_curves()},
        {"table-linear.icc", table_linear(table_matrix)},
        {"table-mirrored.icc", table_linear(mirrored)},
        {"table-squared.icc", table_squared(table_matrix)},
        {"table-overflowing.icc", table_overflowing()},
        {"cmyk.icc", cmyk()},
        {"press-cmyk.icc", press_profile(press)},
        {"press-cmy.icc", press_profile(cmy)},
        {"press-turning.icc", press_profile(turning)},
        {"grey.icc", grey()},
    };
    for (const auto& s : seeds) {
        const std::string path = std::string(argv[1]) + "/" + s.name;
        // Binary mode keeps the bytes free of newline translation; a file already there under that
        // name is replaced.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(s.bytes.data()), std::streamsize(s.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
