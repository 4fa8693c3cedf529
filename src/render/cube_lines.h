#pragma once
// The twelve families of lines that draw the surface of an RGB cube, in drawing order: each of
// the six faces twice, once with each of its two free channels holding the stepped value while
// the other runs. Face f = 2 axis + side is the face where channel axis (R, G, B) is side (0 or
// 1); its first free channel (u) is channel (axis + 1) % 3, its second (v) channel
// (axis + 2) % 3. Line k of family f is line f (ngrid + 1) + k of a solid's batch.

struct CubeLines {
    int face;
    bool first_stepped; // u holds the stepped value and v runs, or the other way round
};

// Faces B = 0, G = 0, R = 0, R = 1, G = 1, B = 1.
inline constexpr CubeLines cube_lines[12] = {{4, true}, {4, false}, {2, true}, {2, false},
    {0, true}, {0, false}, {1, true}, {1, false}, {3, true}, {3, false}, {5, true}, {5, false}};
