/*
 * Draws a line one pixel wide as GL points, stepping along its longer axis with an integer error
 * term that decides when the other coordinate moves. It must be called outside a glBegin/glEnd
 * pair, since it opens its own.
 */
#include "render/line.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

namespace {

inline bool inside(int x, int y) { return x >= 0 && x <= 799 && y >= 0 && y <= 599; }

inline void plot(int x, int y)
{
    if (inside(x, y)) glVertex2i(x, y);
}

} // namespace

void gline(int x1, int y1, int x2, int y2)
{
    // Rejects only lines wholly beyond one side; one that passes a corner outside goes on, and
    // plot drops its pixels.
    if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 > 799 && x2 > 799) ||
        (y1 > 599 && y2 > 599))
        return;

    int dx = std::abs(x2 - x1);
    int dy = std::abs(y2 - y1);
    glPointSize(1.0);
    glBegin(GL_POINTS);
    if (dx == 0) {
        // x1 is within the canvas here, or the test above would have returned. Equal end points
        // also come this way and give one pixel.
        int top = std::max(std::min(y1, y2), 0);
        int bottom = std::min(std::max(y1, y2), 599);
        for (int y = top; y <= bottom; y++) glVertex2i(x1, y);
    } else if (dy == 0) {
        int left = std::max(std::min(x1, x2), 0);
        int right = std::min(std::max(x1, x2), 799);
        for (int x = left; x <= right; x++) glVertex2i(x, y1);
    } else if (dx > dy) {
        // Always walk from the left end, so both directions give the same pixels.
        int xs = x1, ys = y1, xe = x2, ye = y2;
        if (x2 < x1) {
            xs = x2;
            ys = y2;
            xe = x1;
            ye = y1;
        }
        int ystep = ye > ys ? 1 : -1;
        int y = ys;
        plot(xs, ys);
        // Starting at half of dx centres the steps: from (0, 0) to (4, 1) err runs 2, 1, 0, then
        // -1 at x = 3, where y becomes 1.
        int err = dx >> 1;
        for (int x = xs + 1; x <= xe; x++) {
            err -= dy;
            if (err < 0) {
                err += dx;
                y += ystep;
            }
            plot(x, y);
        }
    } else {
        int xs = x1, ys = y1, xe = x2, ye = y2;
        // Exact diagonals come here too; walking from the smaller y makes both directions give the
        // same pixels.
        if (y2 < y1) {
            xs = x2;
            ys = y2;
            xe = x1;
            ye = y1;
        }
        int xstep = xe > xs ? 1 : -1;
        int x = xs;
        plot(xs, ys);
        int err = dy >> 1;
        for (int y = ys + 1; y <= ye; y++) {
            err -= dx;
            if (err < 0) {
                err += dy;
                x += xstep;
            }
            plot(x, y);
        }
    }
    glEnd();
}
