#include "render/dotbatch.h"

#include "render/rgbpair.h"

#include <GL/gl.h>

void DotBatch::flush(const double* X, const double* Y, const double* Z)
{
    // The distinct samples of the queued dots (a point and its midpoint share one), coloured
    // in pairs; first[k] is the first dot of the k-th distinct sample.
    int first[capacity + 1];
    int distinct = 0;
    for (int i = 0; i < n_; i++)
        if (i == 0 || s_[i] != s_[i - 1]) first[distinct++] = i;
    for (int k = 0; k < distinct; k += 2) {
        int a = s_[first[k]], b = k + 1 < distinct ? s_[first[k + 1]] : a;
        double px[2] = {X[a], X[b]}, py[2] = {Y[a], Y[b]}, pz[2] = {Z[a], Z[b]};
        int r[2], g[2], bl[2];
        rgb2(px, py, pz, r, g, bl);
        int i = first[k];
        r_[i] = r[0];
        g_[i] = g[0];
        b_[i] = bl[0];
        if (k + 1 < distinct) {
            int j = first[k + 1];
            r_[j] = r[1];
            g_[j] = g[1];
            b_[j] = bl[1];
        }
    }
    for (int i = 0; i < n_; i++) {
        if (i > 0 && s_[i] == s_[i - 1]) {
            r_[i] = r_[i - 1];
            g_[i] = g_[i - 1];
            b_[i] = b_[i - 1];
        }
        glColor4f(unit_of_code[r_[i]], unit_of_code[g_[i]], unit_of_code[b_[i]], 0.0);
        glVertex2i(x_[i], y_[i]);
    }
    n_ = 0;
}
