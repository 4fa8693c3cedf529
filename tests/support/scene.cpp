/*
 * Brings the viewer's globals to a known state, draws frames through its own display(), and words
 * the first mismatch between two recordings. startup() or solid() has to run before frame(), which
 * relies on the tables and state they set up.
 */
#include "scene.h"

#include "app/frame.h"
#include "app/state.h"
#include "app/window.h"
#include "color/colorsetup.h"
#include "color/refwhite.h"
#include "color/spectra.h"
#include "render/parts.h"
#include "solid/optcompute.h"

#include <algorithm>
#include <cstdio>

namespace scene {

void startup()
{
    view(55, 45);
    model = 1;
    surface = 0;
    colorsetup();
    init();
    start_second_thread();
    go = 1;
}

void solid()
{
    // Start-up runs with the first call only; later calls just set kj, so view, model and surface
    // stay as they were left.
    static bool done = false;
    if (!done) {
        startup();
        optcompute();
        done = true;
    }
    kj = 1;
}

void view(int theta, int phi)
{
    settheta(theta);
    setphi(phi);
}

void frame()
{
    // Cleared first, so that the recording holds this frame alone.
    gld::reset();
    go = 1;
    display();
}

std::string first_difference(
    const gld::Rgb (&expected)[gld::H][gld::W], const gld::Rgb (&actual)[gld::H][gld::W])
{
    for (int y = 0; y < gld::H; y++)
        for (int x = 0; x < gld::W; x++) {
            const gld::Rgb &e = expected[y][x], &a = actual[y][x];
            if (!(e == a)) {
                char buf[160];
                std::snprintf(buf, sizeof buf,
                    "first differing pixel (%d, %d): expected %d,%d,%d actual %d,%d,%d", x, y, e.r,
                    e.g, e.b, a.r, a.g, a.b);
                return buf;
            }
        }
    return "";
}

std::string first_call_difference(
    const std::vector<gld::Call>& expected, const std::vector<gld::Call>& actual)
{
    // The common length is compared first: a, b against a, c, d reports call 1, not the lengths.
    size_t n = std::min(expected.size(), actual.size());
    for (size_t i = 0; i < n; i++)
        if (!(expected[i] == actual[i]))
            return "call " + std::to_string(i) + ": expected " + gld::describe(expected[i]) +
                ", actual " + gld::describe(actual[i]);
    if (expected.size() != actual.size())
        return "lengths differ: expected " + std::to_string(expected.size()) + " calls, actual " +
            std::to_string(actual.size());
    return "";
}

} // namespace scene
