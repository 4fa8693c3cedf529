/*
 * Handles the command line in two stages. take_options sorts the words: own::take_own_options
 * removes the user's solids first, then the loop stores the remaining viewer options and packs
 * freeglut's words at the front of argv for glutInit. load_options runs later, once the white is
 * known, and adds those solids to the table before it looks up the --compare key, so that the key
 * may name one of them.
 */
#include "app/options.h"

#include "color/refwhite.h"
#include "color/solids.h"
#include "own/add_solids.h"

#include <algorithm>
#include <string_view>

const char* const viewer_usage =
    "usage: gamut-viewer [--compare KEY] [--space SPACE] [--profile [KEY=]FILE]...\n"
    "                    [--primaries KEY=...]... [--intent relative|absolute]\n"
    "                    [--ink-limit [KEY=]PERCENT]...\n"
    "                    [freeglut options such as -display DISPLAY]\n"
    "  --compare KEY  draw solid KEY as a white wireframe cage over the one shown\n"
    "                 (srgb, p3-d65, adobe-rgb, rec2020, optimal, or an extra solid's key)\n"
    "  --profile [KEY=]FILE\n"
    "                 an RGB, CMYK or CMY ICC profile's gamut as an extra solid (keys 6\n"
    "                 to 9); KEY defaults to the file's name\n"
    "  --primaries KEY=xr,yr,xg,yg,xb,yb[,xw,yw]\n"
    "                 the gamut of the RGB space of these CIE 1931 chromaticities of red,\n"
    "                 green, blue and white (D65 when left out) as an extra solid\n"
    "                 (at most four extra solids in all)\n"
    "  --intent relative|absolute\n"
    "                 the profiles' colours with their white at the frame's (relative, at\n"
    "                 start) or the paper where it was measured (absolute)\n"
    "  --ink-limit [KEY=]PERCENT\n"
    "                 the most ink a CMYK (100 to 400) or CMY (to 300) profile's press lays\n"
    "                 down, for all or the one of KEY; the profile's own when left out\n"
    "  --space SPACE  see the solids in xyz (at start), xyy, lab (CIELAB) or cam16ucs\n"
    "                 (CAM16-UCS); the right button's Space menu changes it\n";

namespace {

// Lists the keys in the table at the time of the call: in take_options only those already there,
// in load_options the user's own as well.
std::string keys()
{
    std::string k;
    for (int n = 1; n <= solid_count(); n++) k += (n > 1 ? ", " : "") + solid(n).key;
    return k;
}

// How many values freeglut's option word takes (glutInit's list), or -1 for a word that is
// not one of its options.
int glut_option_values(std::string_view word)
{
    if (word == "-display" || word == "-geometry") return 1;
    for (const char* flag : {"-direct", "-indirect", "-iconic", "-gldebug", "-sync"})
        if (word == flag) return 0;
    // Kept apart from 0, which means a known flag that takes no value.
    return -1;
}

} // namespace

bool take_options(int& argc, char** argv, Options& o, std::string& error)
{
    error = own::take_own_options(argc, argv, o.own_solids);
    if (!error.empty()) return false;
    // argv[0] stays in place. kept never gets ahead of i, so packing words forward cannot
    // overwrite one not yet read.
    int kept = 1;
    for (int i = 1; i < argc; i++) {
        const std::string_view word = argv[i];
        std::string_view value;
        if (word == "--compare") {
            if (i + 1 >= argc) {
                error = "--compare needs a solid's key (" + keys() + ")";
                return false;
            }
            // Stepping i here consumes the key, so the loop does not meet it again as an
            // unexpected argument.
            value = argv[++i];
        } else if (word.substr(0, 10) == "--compare=") {
            // The prefix is 10 characters long. A shorter word is no problem for the test, since
            // substr then yields the whole word, which cannot match.
            value = word.substr(10);
        } else if (word == "--space" || word.substr(0, 8) == "--space=") {
            if (word == "--space" && i + 1 >= argc) {
                error = "--space needs a space (xyz, xyy, lab or cam16ucs)";
                return false;
            }
            const std::string_view name = word == "--space" ? argv[++i] : word.substr(8);
            const auto s = space_of_word(name);
            if (!s) {
                error = "--space: unknown space '" + std::string(name) +
                    "' (xyz, xyy, lab or cam16ucs)";
                return false;
            }
            o.space = *s;
            continue;
        } else if (word == "--help") {
            o.help = true;
            continue;
        } else if (word.substr(0, 2) == "--") {
            error = "unknown option '" + std::string(word) + "'";
            return false;
        } else if (glut_option_values(word) >= 0) {
            // freeglut's own, with its value if it takes one: glutInit reads them.
            const int last = std::min(i + glut_option_values(word), argc - 1);
            while (i < last) argv[kept++] = argv[i++];
            // Copies the option's last word. For -display at i = 3 with its value at 4, the loop
            // above copies word 3 and leaves i at 4 for this line. With the value missing, last is
            // held to argc - 1 and the option is passed on alone.
            argv[kept++] = argv[i];
            continue;
        } else {
            error = "unexpected argument '" + std::string(word) + "'";
            return false;
        }
        // Only the two --compare forms arrive here, as the other branches continue or return. When
        // the option is repeated, the last key wins.
        o.compare_key = value;
        // A separate flag, because "--compare=" leaves an empty key that load_options must still
        // look up rather than take as no option.
        o.compare_given = true;
    }
    argc = kept;
    // Keeps the null pointer that ends argv, now at the reduced count.
    argv[argc] = nullptr;
    return true;
}

bool load_options(Options& o, std::string& error)
{
    // Counted before add_solids runs, so too many solids end here with none of them added.
    if (o.own_solids.size() > most_own_solids) {
        error = "at most " + std::to_string(most_own_solids) +
            " extra solids (keys 6 to 9) with --profile and --primaries; got " +
            std::to_string(o.own_solids.size());
        return false;
    }
    const double white[3] = {xxn, 1, zzn};
    error = own::add_solids(o.own_solids, white);
    if (!error.empty()) return false;
    if (!o.compare_given) return true;
    o.compare = find_solid(o.compare_key);
    // Solids are numbered from 1, so 0 means the key was not found; passed on, it would read as no
    // comparison.
    if (o.compare == 0) {
        error = "--compare: unknown solid '" + o.compare_key + "' (" + keys() + ")";
        return false;
    }
    return true;
}
