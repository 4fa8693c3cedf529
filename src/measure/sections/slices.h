#pragma once
// One level of a slicing of the optimal solid as a closed polygon in the level's plane.
//
// The two curve families of a slicing put their points on the same section curve, one family
// by the band's lower end on the sample grid, the other by its upper end. Neither alone covers
// the curve densely: where the growing end crosses samples that add little to the sliced
// component (or nothing: z-bar is zero above 650 nm), it jumps along the curve. Merged by
// angle around the grey axis the two families leave no gap longer than about one sample's
// step in XYZ.

#include <cmath>

#include "measure/measure.h"
#include "solid/optcompute.h"

namespace measure::detail {

constexpr int familypoints = 801; // points per curve of one family, one per band start
constexpr int slicepoints = 2 * familypoints;

struct Slice {
    double level;
    double ca, cb;               // the centre (see buildslice), its two other components
    double a[slicepoints];       // first other component: Z when slicing Y, Y for X, X for Z
    double b[slicepoints];       // second other component: X when slicing Y, Z for X, Y for Z
    double ang[slicepoints + 1]; // pseudoangle from the axis, ascending from the smallest; last + 4
};

// A stand-in for the angle of (x, y) != (0, 0), in (-2, 2] where the angle is in (-pi, pi], and
// rising with it: the points only need ordering and finding, and a division is cheaper than an
// arc tangent.
inline double pseudoangle(double x, double y)
{
    const double r = y / (std::fabs(x) + std::fabs(y));
    return x >= 0 ? r : y >= 0 ? 2 - r : -2 - r;
}

// Slicing 0, 1, 2: Y, X, Z (curve families 1-2, 3-4, 5-6); level 0..300.
void buildslice(int slicing, int i, Slice& out);

// Distance from the axis to the polygon in the direction (da, db) of length r > 0.
double sliceradius(const Slice& g, double da, double db, double r);

// Sliced component and the two others, in the order of Slice::a and Slice::b.
constexpr int slicedcomp[3] = {1, 0, 2};
inline int firstcomp(int s) { return (slicedcomp[s] + 1) % 3; }
inline int secondcomp(int s) { return (slicedcomp[s] + 2) % 3; }

double comp(Point p, int c);

// Level i of slicing s, exactly as the solid's computation forms it.
double levelof(int s, int i);

// Volume of slicing s from its section areas a[0..300].
double integrateareas(int s, const double* a);

} // namespace measure::detail

namespace measure::detail {

// The sections of all three slicings, built by prepare().
extern Slice slices[3][nlevel];
inline auto& yslice = slices[0];
void buildslices();
// The whole sample circle's total: the optimal solid's top vertex, a hair above the white;
// worked out by buildslices().
Point topvertex();

// The planes inside(5, p) first rejects far points by; built by prepare().
void buildouter();

// Inside the solid as slicing s samples it.
bool insidesliced(int s, Point p);
// Inside or on the optimal solid, as inside() answers for it.
bool insideoptimal(Point p);

// Twice the area of the polygon, positive (counter-clockwise).
double slicearea2(const Slice& g);

// Calls emit(u, v, w) for each triangle of the strip between the slices lo and hi (hi at the
// higher level), vertex k < slicepoints being lo's point k and slicepoints + k hi's point k;
// counter-clockwise seen from outside. Both slices are walked once around in angle order.
template <class Emit> void forstrip(const Slice& lo, const Slice& hi, Emit emit)
{
    constexpr int n = slicepoints;
    auto wrap = [](int k) { return k == n ? 0 : k; };
    int p = 0, q = 0;
    while (p < n || q < n) {
        if (q == n || (p < n && lo.ang[p + 1] <= hi.ang[q + 1])) {
            emit(wrap(p), wrap(p + 1), n + wrap(q));
            p++;
        } else {
            emit(wrap(p), n + wrap(q + 1), n + wrap(q));
            q++;
        }
    }
}

} // namespace measure::detail
