#pragma once
// Counting stand-in for the GL and freeglut entry points the viewer calls: points and colours
// are counted, every other call does nothing, so a benchmark linked with it times the viewer's
// own work alone.

#include <cstdint>

namespace glsink {

struct Counts {
    std::uint64_t vertices; // glVertex2i and the elements of glDrawArrays: points handed to GL
    std::uint64_t colours;  // glColor4f and the elements drawn with the colour array on
    bool colour_array;      // the colour array is on
};

extern Counts counts;

inline void reset() { counts = {}; }

} // namespace glsink
