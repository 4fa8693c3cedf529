#pragma once
// A point or a direction in CIE XYZ: the one form of three coordinates that the colour code
// passes around, stored as three doubles in that order.

struct Xyz {
    double x, y, z;
};

// Sums, differences and multiples, each coordinate by itself.
inline Xyz operator+(Xyz a, Xyz b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Xyz operator-(Xyz a, Xyz b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Xyz operator-(Xyz a) { return {-a.x, -a.y, -a.z}; }
inline Xyz operator*(double s, Xyz a) { return {s * a.x, s * a.y, s * a.z}; }
