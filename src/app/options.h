#pragma once
// The viewer's own command-line options, taken out of argv before freeglut sees the rest.

#include "color/view_space.h"
#include "own/options.h"

#include <string>
#include <vector>

// The user's own solids the viewer can show beside the built-in ones: keys 6 to 9.
constexpr int most_own_solids = 4;

struct Options {
    int compare = 0;         // --compare KEY: the solid drawn as a cage, 0 none
    std::string compare_key; // as given, until load_options finds it
    bool compare_given = false;
    std::vector<own::OwnOption> own_solids; // --profile and --primaries, in order
    bool help = false;
    Space space = Space::xyz; // --space WORD
};

// Removes the viewer's options from argv (argc shrinks; freeglut's options and the rest stay in
// order). Returns false with a one-line description in error for a missing value, an unknown
// option starting with "--" or a word that is neither the viewer's nor freeglut's. Reads no file.
bool take_options(int& argc, char** argv, Options& options, std::string& error);

// Appends the own solids to the table of solids (at most four; the viewer's white must be
// computed) and finds the solid of --compare among all of them. Returns false with one line in
// error naming the input and what is wrong.
bool load_options(Options& options, std::string& error);

// The usage lines --help prints.
extern const char* const viewer_usage;
