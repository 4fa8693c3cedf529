/*
 * Turns a mesh vertex number back into its point by undoing 2 + i * slicepoints + k.
 */
#include "measure/sections/ymesh.h"

namespace measure::detail {

Point ymeshvertex(int v)
{
    if (v == 0) return {0, 0, 0};
    if (v == 1) return topvertex();
    const Slice& g = yslice[(v - 2) / slicepoints];
    const int k = (v - 2) % slicepoints;
    return {g.b[k], g.level, g.a[k]};
}

} // namespace measure::detail
