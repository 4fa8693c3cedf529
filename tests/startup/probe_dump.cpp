// Writes the recorded call stream to the file named by GLD_TRACE when the program exits,
// one call a line, so a test can check the start-up sequence of the real entry point.
#include "gldouble.h"

#include <cstdio>
#include <cstdlib>

namespace {

void dump()
{
    const char* path = std::getenv("GLD_TRACE");
    if (!path) return;
    FILE* f = std::fopen(path, "w");
    if (!f) return;
    for (const gld::Call& c : gld::st.calls) std::fprintf(f, "%s\n", gld::describe(c).c_str());
    std::fprintf(f, "title=%s\n", gld::st.title.c_str());
    std::fclose(f);
}

struct Register {
    Register() { std::atexit(dump); }
} registered;

} // namespace
