/*
 * Finds the solid of a press's colours. ink_surface() meshes the ink amounts allowed by the limit,
 * sends all points through the profile's transform in one batch, checks the colours, and has
 * envelope_surface() wrap them. The result is then turned so that its signed volume is positive.
 */
#include "own/ink_solid.h"

#include "own/device_boundary.h"
#include "own/profile.h"

#include <cmath>
#include <cstdio>

namespace own {

std::string ink_surface(const ProfileTransform& transform, double limit, int cells,
    Surface& surface, const InkSampling& sampling)
{
    const int inks = transform.channels();
    const DeviceMesh faces =
        device_boundary(inks, limit, sampling.face_steps, sampling.lattice_steps);
    std::vector<double> device;
    device.reserve(faces.point.size() * static_cast<std::size_t>(inks));
    // Inks always holds four amounts, but the transform reads them packed by its own channel
    // count, so only the first inks values are copied.
    for (const Inks& p : faces.point) device.insert(device.end(), p.begin(), p.begin() + inks);
    std::vector<Xyz> colour(faces.point.size());
    transform.apply(device.data(), &colour[0].x, colour.size());
    for (std::size_t i = 0; i < colour.size(); i++) {
        const Xyz& c = colour[i];
        const char* fault = nullptr;
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z))
            fault = "a colour that is not a finite number";
        else if (std::abs(c.x) > 16 || std::abs(c.y) > 16 || std::abs(c.z) > 16)
            fault = "a colour far outside the connection space (X, Y or Z beyond 16)";
        if (fault) {
            std::string where = ", at inks (";
            for (int k = 0; k < inks; k++) {
                char amount[32];
                std::snprintf(amount, sizeof amount, "%s%.4g %%", k ? ", " : "",
                    100 * faces.point[i][static_cast<std::size_t>(k)]);
                where += amount;
            }
            return std::string("it gives ") + fault + where + ")";
        }
    }
    if (auto why = envelope_surface(colour, faces.triangle, cells, surface, sampling.grid);
        !why.empty())
        return why;
    const double volume = signed_volume(surface);
    // Negated so that a NaN volume is refused too. The sign is looked at only afterwards, as the
    // envelope's triangles may turn either way.
    if (!(std::abs(volume) > 1e-9)) return "its solid has no volume";
    if (volume < 0) flip(surface);
    return "";
}

} // namespace own
