#pragma once
// Test helpers: the viewer's start-up state and frames drawn on the recording double.

#include "gldouble.h"

#include <string>
#include <vector>

namespace scene {

// The key help the viewer writes to standard error at start, all of it.
inline constexpr const char* help_text = "Gamut in the XYZ space\n"
                                         "[1]: sRGB\n"
                                         "[2]: P3-D65\n"
                                         "[3]: Adobe RGB\n"
                                         "[4]: Rec. 2020\n"
                                         "[5]: Optimal solid\n"
                                         "[arrows]: change viewpoint\n"
                                         "[W/S]: wireframe / surface model\n"
                                         "[ESC]: close the window\n";

// The state main() leaves before the event loop: theta 55, phi 45, sRGB, wireframe, a frame due,
// spectral tables resampled, the reference white computed and the second thread running for
// batches in two parts. The optimal solid is not computed.
void startup();
// The optimal solid computed once per process; afterwards kj = 1.
void solid();
// Sets theta and phi in whole degrees as the arrow keys do.
void view(int theta, int phi);
// Requests and draws one frame on a fresh double canvas.
void frame();

// First differing pixel of two canvases, named with both values; empty if they agree.
std::string first_difference(
    const gld::Rgb (&expected)[gld::H][gld::W], const gld::Rgb (&actual)[gld::H][gld::W]);

// First differing call of two recorded streams, with its index and both calls; empty if equal.
std::string first_call_difference(
    const std::vector<gld::Call>& expected, const std::vector<gld::Call>& actual);

} // namespace scene
