// Writes ICC profiles made with Little-CMS into a folder: the examples of the user's own
// gamuts (a matrix profile of version 2, one of version 4 with a chromatic adaptation tag and a
// D50 white, a printer's table-based one) and bad ones for the program tests.
//   write_profiles DIR
#include "test_profiles.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_profiles DIR\n");
        return 2;
    }
    using namespace testprofiles;
    try {
        Bytes truncated = matrix_v2_srgb();
        truncated.resize(200);
        Press press;
        press.detected = 300;
        press.description = "Closed-form press";
        Press cmy;
        cmy.inks = 3;
        cmy.description = "Closed-form CMY press";
        Press fold;
        fold.black_turn = 0.625;
        fold.description = "Press whose black turns back";
        const struct {
            const char* name;
            Bytes bytes;
        } profiles[] = {
            {"sRGB-v2.icc", matrix_v2_srgb()},
            {"P3-v4.icc", matrix_v4_p3()},
            {"print.icc", table_print()},
            {"cmyk.icc", cmyk()},
            {"press.icc", press_profile(press)},
            {"press-cmy.icc", press_profile(cmy)},
            {"press-fold.icc", press_profile(fold)},
            {"five-colours.icc", five_colours()},
            {"only-to-inks.icc", cmyk_without_inks_to_colours()},
            {"truncated.icc", truncated},
            {"black.icc", table_black()},
        };
        for (const auto& p : profiles) save_file(p.bytes, std::string(argv[1]) + "/" + p.name);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "write_profiles: %s\n", e.what());
        return 1;
    }
    return 0;
}
