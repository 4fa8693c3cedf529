#pragma once
// A point or a direction in CIE XYZ: the one form of three coordinates that the colour code
// passes around, stored as three doubles in that order.

struct Xyz {
    double x, y, z;
};
