#pragma once
// The optimal solid's surface as a closed triangle mesh: the Y slicing's sections stitched
// slice to slice in angle order, closed with fans to black and to the top vertex.
// Vertex 0 is black, 1 the top vertex, 2 + i * slicepoints + k point k of level i.

#include "measure/sections/slices.h"

namespace measure::detail {

constexpr int ymeshvertices = 2 + nlevel * slicepoints;

Point ymeshvertex(int v);

// Calls emit(u, v, w) for every triangle, counter-clockwise seen from outside.
template <class Emit> void forymesh(Emit emit)
{
    auto v = [](int i, int k) { return 2 + i * slicepoints + k; };
    for (int k = 0; k < slicepoints; k++) {
        const int n = k + 1 < slicepoints ? k + 1 : 0;
        emit(0, v(0, n), v(0, k));
        emit(1, v(nlevel - 1, k), v(nlevel - 1, n));
    }
    for (int i = 0; i + 1 < nlevel; i++) {
        const int lo = v(i, 0), hi = v(i + 1, 0) - slicepoints;
        forstrip(yslice[i], yslice[i + 1], [&](int a, int b, int c) {
            emit(a < slicepoints ? lo + a : hi + a, b < slicepoints ? lo + b : hi + b,
                c < slicepoints ? lo + c : hi + c);
        });
    }
}

} // namespace measure::detail
