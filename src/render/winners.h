#pragma once
// The depth test of one batch of dots resolved in memory. Drawing a dot there and then every
// nearer dot over it leaves on screen only the last dot that passed at each pixel, which is the
// first dot drawn with the greatest depth: the one zplot would have drawn last. So the batch
// keeps, per pixel, the sample of its winning dot, and hands GL one coloured point per covered
// pixel at the end instead of every dot that passes on the way.
//
// A batch may run in two parts (render/parts.h), each over its own cells: the first part draws the
// first dots of the batch in drawing order over zbuf, the second part the rest over a depth buffer
// of its own that starts empty. The second part's winner of a cell then takes the cell only where
// it is strictly nearer than the first part's result, so the first dot of the greatest depth wins
// as in one part.

#include "render/parts.h"
#include "render/zbuffer.h"

#include <cstdint>

constexpr int canvas_cells = canvas_w * canvas_h;

// One part's cells, indexed column * 600 + row.
struct Cells {
    // depths: zbuf for the first part; the second part's own, all -1000 when its cells are free
    double* z;
    int* winner;  // 1 + the sample of each cell's winning dot, 0 where the part has none yet
    int* covered; // cells with a winner, in the order they were first covered
    int ncovered;
};

// The first part's cells over zbuf, then the second part's. Between batches no cell of the first
// part has a winner; the second part's cells of the last batch are free once the second part starts
// its next one, or free_second_cells has run.
extern Cells part_cells[max_parts];

// Frees the second part's cells of the last batch now, for dots put in by hand.
void free_second_cells();

// A batch's dots through the depth test: job(part) in each part as run_parts runs it, the second
// part first freeing its cells of the last batch.
void resolve_dots(void (*job)(int part), int items);

// zplot's depth test for a dot of sample s at cell (column * 600 + row) and depth d; the cell is
// on the canvas (dots off it are dropped before). A dot that passes updates the depth and takes
// the cell.
struct DotTest {
    double* z;
    int* winner;
    int* covered;
    int ncovered;

    explicit DotTest(const Cells& c)
        : z(c.z)
        , winner(c.winner)
        , covered(c.covered)
        , ncovered(c.ncovered)
    {
    }
    void at(int cell, double d, int s)
    {
        // Strictly nearer only: of equal depths the first drawn stays, and NaN never wins.
        if (!(d > z[cell])) return;
        z[cell] = d;
        if (winner[cell] == 0) covered[ncovered++] = cell;
        winner[cell] = s + 1;
    }
    void put_back(Cells& c) const { c.ncovered = ncovered; }
};

inline void dot_at(Cells& c, int cell, double d, int s)
{
    DotTest t(c);
    t.at(cell, d, s);
    t.put_back(c);
}

// XYZ of sample s of the batch, worked out exactly as for its dot; called from both parts.
using SampleXYZ = void (*)(int s, double& X, double& Y, double& Z);

// After the batch's dots: the second part's winners merged into the first part's, then one
// GL_POINTS draw of client arrays, a point per covered cell in the display colour of its winning
// sample; then the cells are free for the next batch.
void winners_out(SampleXYZ xyz);
// The same with the display codes of every sample of the batch known, packed
// r | g << 8 | b << 16 at codes[s]: looked up, not worked out.
void winners_out(const std::uint32_t* codes);
// The same in one colour, white: one glColor4f, then the points.
void winners_white();

// Like winners_out(codes), but handed over as one picture: the covered cells' box drawn with
// glDrawPixels, the cells left out by the alpha test. The same pixels, at a cost that grows with
// the box, not with the points (a driver that draws points one by one takes some 0.5 us each).
void winners_picture(const std::uint32_t* codes);

// The window's height in pixels, which places the picture: the canvas hangs from the window's
// top-left corner. Set on every resize.
extern int window_rows;
