// Any bytes as an ICC profile: read through Little-CMS, and what comes back holds together.
#include "own/pcs_frame.h"
#include "own/profile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace own;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Profile profile;
    // Few cells and a coarse sampling of a press's inks: the same code at any fineness, and a
    // fuzzer wants speed. The last byte's lowest bit (in the padding of most profiles) picks the
    // intent.
    ProfileRequest request;
    request.cells = 4;
    request.ink_sampling = {4, 2, {16, 24}};
    request.absolute = size > 0 && (data[size - 1] & 1);
    const std::string error = read_profile(data, size, "fuzz.icc", profile, request);
    if (!error.empty()) {
        if (error.find('\n') != std::string::npos || error.rfind("fuzz.icc: ", 0) != 0)
            std::abort();
        return 0;
    }
    if (profile.description.size() > 30) std::abort();
    for (char c : profile.description)
        if (c < 0x20 || c > 0x7E) std::abort();
    const Matrix3 a = pcs_to_frame({0.95042, 1, 1.0886});
    if ((profile.inks > 0) != (profile.kind == ProfileKind::inks)) std::abort();
    if (profile.inks > 0 && !(profile.ink_limit > 100 && profile.ink_limit <= 100 * profile.inks))
        std::abort();
    if (profile.kind == ProfileKind::matrix) {
        const Matrix3 m = carry(a, profile.matrix);
        for (auto& row : m.m)
            for (double v : row)
                if (!std::isfinite(v)) std::abort();
    } else {
        if (!(signed_volume(profile.surface) > 0)) std::abort();
        Surface s = profile.surface;
        carry(a, s);
        if (!(signed_volume(s) > 0)) std::abort();
    }
    return 0;
}
