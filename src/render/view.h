#pragma once
// What the renderers need of the view: the sines and cosines of theta and phi.

struct View {
    double ct, st; // cos and sin of theta
    double cp, sp; // cos and sin of phi
};
