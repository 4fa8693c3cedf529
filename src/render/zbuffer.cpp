/*
 * Stores the canvas depths and a constant code-to-colour table.
 */
#include "render/zbuffer.h"

// Starts as zeros, not -1000, so zclear() must precede the first depth test.
double zbuf[canvas_w * canvas_h];

namespace {
constexpr std::array<float, 256> units()
{
    std::array<float, 256> u{};
    for (int c = 0; c < 256; c++) u[c] = (float)(c / 255.0);
    return u;
}
} // namespace

const std::array<float, 256> unit_of_code = units();

void zclear()
{
    for (double& cell : zbuf) cell = -1000.0;
}
