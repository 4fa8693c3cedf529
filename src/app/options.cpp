#include "app/options.h"

#include "color/solids.h"

#include <string_view>

const char* const viewer_usage =
    "usage: gamut-viewer [--compare KEY] [freeglut options such as -display DISPLAY]\n"
    "  --compare KEY  draw solid KEY as a white wireframe cage over the one shown\n"
    "                 (srgb, p3-d65, adobe-rgb, rec2020, optimal)\n";

namespace {

std::string keys()
{
    std::string k;
    for (int n = 1; n <= solid_count(); n++) k += (n > 1 ? ", " : "") + solid(n).key;
    return k;
}

} // namespace

bool take_options(int& argc, char** argv, Options& o, std::string& error)
{
    int kept = 1;
    for (int i = 1; i < argc; i++) {
        const std::string_view word = argv[i];
        std::string_view value;
        if (word == "--compare") {
            if (i + 1 >= argc) {
                error = "--compare needs a solid's key (" + keys() + ")";
                return false;
            }
            value = argv[++i];
        } else if (word.substr(0, 10) == "--compare=") {
            value = word.substr(10);
        } else if (word == "--help") {
            o.help = true;
            continue;
        } else if (word.substr(0, 2) == "--") {
            error = "unknown option '" + std::string(word) + "'";
            return false;
        } else {
            argv[kept++] = argv[i];
            continue;
        }
        o.compare = find_solid(value);
        if (o.compare == 0) {
            error = "--compare: unknown solid '" + std::string(value) + "' (" + keys() + ")";
            return false;
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return true;
}
