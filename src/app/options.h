#pragma once
// The viewer's own command-line options, taken out of argv before freeglut sees the rest.

#include <string>

struct Options {
    int compare = 0; // --compare KEY: the solid drawn as a cage, 0 none
    bool help = false;
};

// Removes the viewer's options from argv (argc shrinks; freeglut's options and the rest stay in
// order). Returns false with a one-line description in error for a missing or unknown value or
// an unknown option starting with "--".
bool take_options(int& argc, char** argv, Options& options, std::string& error);

// The usage lines --help prints.
extern const char* const viewer_usage;
