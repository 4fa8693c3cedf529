#pragma once
// Counting stand-in for the GL and freeglut entry points the viewer calls: points and colours
// are counted, every other call does nothing, so a benchmark linked with it times the viewer's
// own work alone.

#include <cstdint>

namespace glsink {

struct Counts {
    std::uint64_t vertices; // glVertex2i: points handed to GL
    std::uint64_t colours;  // glColor4f
};

extern Counts counts;

inline void reset() { counts = {}; }

} // namespace glsink
