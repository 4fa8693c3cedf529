#pragma once
// The dots of one line or curve that pass the depth test, kept in drawing order and handed to
// GL together at the end of the line: colours are worked out only for samples that have a dot,
// two at a time, and GL receives exactly the calls zplot would have made, in the same order.

#include "render/zbuffer.h"

class DotBatch {
public:
    static constexpr int capacity = 2 * 1024; // two dots per sample (point and midpoint), 1024 samples

    // zplot's test and depth update for the dot (ix, iy) at depth d, coloured like sample s;
    // a dot that passes is queued instead of handed to GL. Samples come in ascending order.
    void plot(int ix, int iy, double d, int s)
    {
        bool inside = (unsigned)ix < (unsigned)canvas_w && (unsigned)iy < (unsigned)canvas_h;
        // Outside the canvas the cell read is cell 0, and it is written back unchanged.
        double& cell = zbuf[inside ? ix * canvas_h + iy : 0];
        double old = cell;
        bool pass = inside && d > old;
        cell = pass ? d : old;
        x_[n_] = ix;
        y_[n_] = iy;
        s_[n_] = s;
        n_ += pass;
    }

    // Colours of the queued dots from the samples' XYZ (indexed by sample), then for each dot in
    // order glColor4f and glVertex2i; the batch is empty afterwards.
    void flush(const double* X, const double* Y, const double* Z);

private:
    int n_ = 0;
    int x_[capacity], y_[capacity], s_[capacity];
    int r_[capacity + 1], g_[capacity + 1], b_[capacity + 1]; // per dot
};
