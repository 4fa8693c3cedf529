/*
 * Holds the program's help and version texts as string views over literals, which last for the
 * whole run, so a view of them stays valid wherever it is passed. The usage lines are a macro
 * because only literals standing side by side are joined at compile time; a variable could not be
 * placed in the middle of help_text. version_text joins GAMUT_VERSION in the same way, so the
 * build has to define it as a quoted string, and compilation stops at the #error when it is not
 * defined at all.
 */
#include "info/usage.h"

#ifndef GAMUT_VERSION
#error "GAMUT_VERSION must be defined by the build"
#endif

namespace info {

// The usage lines, which open the help text.
// clang-format off
#define USAGE_LINES \
    "usage: gamut-info [--json | --csv]\n" \
    "       gamut-info inside [--space xyz|lab|xyy] X Y Z\n" \
    "       gamut-info inside [--space xyz|lab|xyy] -\n" \
    "       gamut-info mesh [--ascii] [--space xyz|xyy|lab|cam16ucs] MODEL FILE\n" \
    "       gamut-info compare [--space lab|xyz|xy|uv] [--json | --csv]\n" \
    "       gamut-info rings MODEL [--reference MODEL] [-o FILE.svg | --json]\n" \
    "       gamut-info chromaticity [--uv] [-o FILE.svg]\n" \
    "       gamut-info --help | --version\n" \
    "         each with [--profile [KEY=]FILE]...\n" \
    "                   [--primaries KEY=xr,yr,xg,yg,xb,yb[,xw,yw]]...\n" \
    "                   [--intent relative|absolute] [--ink-limit [KEY=]PERCENT]...\n"

// The pieces form one literal, so no comma or operator may stand between them, and each line needs
// its own \n or the next one runs on after it. Descriptions start after 17 characters; a term too
// long for that, such as "mesh MODEL FILE", has a line to itself. An option appears both in
// USAGE_LINES and in the list below, so a change to one has to be made in both. The model keys and
// the numbers 1 to 5 follow the order of the table in solid_key.
const std::string_view help_text =
    "gamut-info: volumes, coverage, inside tests and meshes of the sRGB, P3-D65, Adobe RGB\n"
    "and Rec. 2020 gamuts and of the optimal colour solid of D65, in CIE 1931 XYZ (Y = 1 white),\n"
    "in CIELAB (Bradford-adapted to D50) and in the xy and u'v' chromaticity diagrams.\n"
    "\n"
    USAGE_LINES
    "\n"
    "  (no command)   the table: volumes in XYZ and CIELAB, shares of the optimal solid,\n"
    "                 corners outside it, chromaticity areas\n"
    "  --json, --csv  the table for programs, shares as fractions 0 to 1\n"
    "  inside X Y Z   in or out of the optimal solid, srgb, p3-d65, adobe-rgb, rec2020;\n"
    "                 --space lab reads L* a* b* (D50), --space xyy x y Y instead\n"
    "  inside -       the same for each line of standard input (X Y Z; # comments)\n"
    "  mesh MODEL FILE\n"
    "                 the solid's surface as a coloured triangle mesh, PLY (binary; text\n"
    "                 with --ascii) or OBJ by FILE's extension; MODEL is srgb, p3-d65,\n"
    "                 adobe-rgb, rec2020, optimal, or 1 to 5; --space xyy, lab or\n"
    "                 cam16ucs writes x y Y, L* a* b* or CAM16-UCS J' a' b' instead of XYZ\n"
    "  compare        for every two solids: how much of the column's the row covers, and\n"
    "                 the ratio of their sizes; CIELAB unless --space says xyz, xy or uv;\n"
    "                 --json and --csv give every pair in every space\n"
    "  rings MODEL    the gamut rings picture (SVG) of the solid, with the outer ring of\n"
    "                 --reference's; to -o FILE.svg or standard output; --json: the radii\n"
    "  chromaticity   the CIE 1931 xy (or with --uv the CIE 1976 u'v') diagram of every\n"
    "                 solid's region (SVG), to -o FILE.svg or standard output\n"
    "  --profile [KEY=]FILE\n"
    "                 an RGB, CMYK or CMY ICC profile's gamut as one more solid after the\n"
    "                 five, in every table, inside's columns and mesh; KEY defaults to the\n"
    "                 file's name\n"
    "  --primaries KEY=xr,yr,xg,yg,xb,yb[,xw,yw]\n"
    "                 the same for the RGB space of these CIE 1931 chromaticities of red,\n"
    "                 green, blue and white (D65 when left out)\n"
    "  --intent relative|absolute\n"
    "                 the profiles' colours with their white at Y = 1 (relative, the\n"
    "                 default) or the paper where it was measured (absolute)\n"
    "  --ink-limit [KEY=]PERCENT\n"
    "                 the most ink a CMYK (100 to 400) or CMY (to 300) profile's press lays\n"
    "                 down, for all or the one of KEY; the profile's own when left out\n"
    "\n"
    "Exit status: 0 done, 2 bad usage or input or an unwritable file, 1 other failures.\n"
    "See gamut-info(1).\n";
// clang-format on

const std::string_view version_text = "gamut-info " GAMUT_VERSION "\n";

} // namespace info
