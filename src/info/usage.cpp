#include "info/usage.h"

#ifndef GAMUT_VERSION
#error "GAMUT_VERSION must be defined by the build"
#endif

namespace info {

const std::string_view usage_text =
    "usage: gamut-info [--json | --csv]\n"
    "       gamut-info inside X Y Z\n"
    "       gamut-info inside -\n"
    "       gamut-info mesh [--ascii] MODEL FILE\n"
    "       gamut-info --help | --version\n"
    "         each with [--profile [KEY=]FILE]...\n"
    "                   [--primaries KEY=xr,yr,xg,yg,xb,yb[,xw,yw]]...\n";

const std::string_view help_text =
    "gamut-info: volumes, coverage, inside tests and meshes of the sRGB, P3-D65, Adobe RGB\n"
    "and Rec. 2020 gamuts and of the optimal colour solid of D65, in CIE 1931 XYZ (Y = 1 white).\n"
    "\n"
    "usage: gamut-info [--json | --csv]\n"
    "       gamut-info inside X Y Z\n"
    "       gamut-info inside -\n"
    "       gamut-info mesh [--ascii] MODEL FILE\n"
    "       gamut-info --help | --version\n"
    "         each with [--profile [KEY=]FILE]...\n"
    "                   [--primaries KEY=xr,yr,xg,yg,xb,yb[,xw,yw]]...\n"
    "\n"
    "  (no command)   the table: volumes, shares of the optimal solid, corners outside it\n"
    "  --json, --csv  the table for programs, shares as fractions 0 to 1\n"
    "  inside X Y Z   in or out of the optimal solid, srgb, p3-d65, adobe-rgb, rec2020\n"
    "  inside -       the same for each line of standard input (X Y Z; # comments)\n"
    "  mesh MODEL FILE\n"
    "                 the solid's surface as a coloured triangle mesh, PLY (binary; text\n"
    "                 with --ascii) or OBJ by FILE's extension; MODEL is srgb, p3-d65,\n"
    "                 adobe-rgb, rec2020, optimal, or 1 to 5\n"
    "  --profile [KEY=]FILE\n"
    "                 an RGB ICC profile's gamut as one more solid after the five, in\n"
    "                 every table, inside's columns and mesh; KEY defaults to the file's name\n"
    "  --primaries KEY=xr,yr,xg,yg,xb,yb[,xw,yw]\n"
    "                 the same for the RGB space of these CIE 1931 chromaticities of red,\n"
    "                 green, blue and white (D65 when left out)\n"
    "\n"
    "Exit status: 0 done, 2 bad usage or input or an unwritable file, 1 other failures.\n"
    "See gamut-info(1).\n";

const std::string_view version_text = "gamut-info " GAMUT_VERSION "\n";

} // namespace info
