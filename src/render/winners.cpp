#include "render/winners.h"

#include "color/rgb2.h"

#define GL_GLEXT_PROTOTYPES // glWindowPos2i
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <cstring>

namespace {

int first_winner[canvas_cells];
int first_covered[canvas_cells];
double second_z[canvas_cells];
int second_winner[canvas_cells];
int second_covered[canvas_cells];

const bool second_z_empty = [] {
    for (double& z : second_z) z = -1000.0;
    return true;
}();

// The points handed to GL: each covered cell's column and row and its colour, in the order of
// the first part's covered list after the merge.
GLint point_xy[canvas_cells][2];
GLfloat point_rgba[canvas_cells][4];

SampleXYZ batch_xyz;              // the batch's samples, for the parts colouring its points
const std::uint32_t* batch_codes; // or the display codes of the batch's samples

// How many of the second part's covered cells, at the start of its list, the last batch left to
// free. The second part frees them at the start of its next batch, on the core whose cache holds
// them, while the first part runs; the merge only reads them.
int second_stale;

// The second part's winners into the first part's cells; the second part's cells are left to free.
void merge()
{
    Cells &a = part_cells[0], &b = part_cells[1];
    for (int i = 0; i < b.ncovered; i++) {
        // The cells lie all over the canvas: each is asked for a few cells ahead.
        if (i + 16 < b.ncovered) {
            const int ahead_cell = b.covered[i + 16];
            __builtin_prefetch(&a.z[ahead_cell]);
            __builtin_prefetch(&b.z[ahead_cell]);
            __builtin_prefetch(&a.winner[ahead_cell]);
            __builtin_prefetch(&b.winner[ahead_cell]);
        }
        const int cell = b.covered[i];
        if (b.z[cell] > a.z[cell]) {
            a.z[cell] = b.z[cell];
            if (a.winner[cell] == 0) a.covered[a.ncovered++] = cell;
            a.winner[cell] = b.winner[cell];
        }
    }
    // A batch in one part leaves those of an earlier one where they are.
    if (b.ncovered > second_stale) second_stale = b.ncovered;
    b.ncovered = 0;
}

void (*dots_job)(int part); // the batch's depth test

void dots_part(int part)
{
    if (part == 1) free_second_cells();
    dots_job(part);
}

void place(int i, int cell)
{
    point_xy[i][0] = cell / canvas_h;
    point_xy[i][1] = cell % canvas_h;
}

void colour(int i, int r, int g, int b)
{
    point_rgba[i][0] = unit_of_code[r];
    point_rgba[i][1] = unit_of_code[g];
    point_rgba[i][2] = unit_of_code[b];
    point_rgba[i][3] = 0.0f;
}

constexpr int ahead = 16; // points from a sample asked for ahead to its use

// A part's share of the covered cells' points: whole pairs of cells, coloured two at a time; an
// odd last cell goes through as its own pair.
void colour_part(int part)
{
    Cells& c = part_cells[0];
    int begin, end;
    share_of(part, (c.ncovered + 1) / 2, begin, end);
    const int last = 2 * end < c.ncovered ? 2 * end : c.ncovered; // past the part's last point
    for (int i = 2 * begin; i < 2 * end; i += 2) {
        // The winners of the points two strides on, and the codes of those one stride on, are
        // asked for now: the cells lie all over the canvas, the codes all over a table of
        // megabytes, and waiting for each in turn would take longer than colouring. Only the
        // part's own points: the other part clears the winners of its own.
        for (int k = i + 2 * ahead; k < i + 2 * ahead + 2 && k < last; k++)
            __builtin_prefetch(&c.winner[c.covered[k]]);
        if (batch_codes)
            for (int k = i + ahead; k < i + ahead + 2 && k < last; k++)
                __builtin_prefetch(&batch_codes[c.winner[c.covered[k]] - 1]);
        const int j = i + 1 < c.ncovered ? i + 1 : i;
        const int a = c.covered[i], b = c.covered[j];
        int r[2], g[2], bl[2];
        if (batch_codes) {
            const std::uint32_t codes[2] = {
                batch_codes[c.winner[a] - 1], batch_codes[c.winner[b] - 1]};
            for (int k = 0; k < 2; k++) {
                r[k] = (int)(codes[k] & 255);
                g[k] = (int)(codes[k] >> 8 & 255);
                bl[k] = (int)(codes[k] >> 16);
            }
        } else {
            double X[2], Y[2], Z[2];
            batch_xyz(c.winner[a] - 1, X[0], Y[0], Z[0]);
            batch_xyz(c.winner[b] - 1, X[1], Y[1], Z[1]);
            rgb2(X, Y, Z, r, g, bl);
        }
        place(i, a);
        colour(i, r[0], g[0], bl[0]);
        if (j != i) {
            place(j, b);
            colour(j, r[1], g[1], bl[1]);
        }
        c.winner[a] = 0;
        c.winner[b] = 0;
    }
}

void place_part(int part)
{
    Cells& c = part_cells[0];
    int begin, end;
    share_of(part, c.ncovered, begin, end);
    for (int i = begin; i < end; i++) {
        place(i, c.covered[i]);
        c.winner[c.covered[i]] = 0;
    }
}

void draw(int n, bool coloured)
{
    if (n == 0) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_INT, 0, point_xy);
    if (coloured) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, point_rgba);
    }
    glDrawArrays(GL_POINTS, 0, n);
    if (coloured) glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// The batch's winners merged, coloured in both parts from batch_xyz or batch_codes, and drawn.
void hand_over_coloured()
{
    merge();
    run_parts(colour_part, (part_cells[0].ncovered + 1) / 2);
    draw(part_cells[0].ncovered, true);
    part_cells[0].ncovered = 0;
}

// The picture of winners_picture, bottom row first as glDrawPixels reads it: cell (column, row) at
// (canvas_h - 1 - row) * canvas_w + column, its code | 255 << 24 where a point goes, 0 elsewhere
// between batches.
std::uint32_t picture[canvas_cells];

// The columns and rows a part's points fall in; empty when first > last.
struct Box {
    int first_column, last_column, first_row, last_row;
};
Box part_box[max_parts];

// A part's share of the covered cells into the picture, their boxes kept.
void paint_part(int part)
{
    Cells& c = part_cells[0];
    int begin, end;
    share_of(part, c.ncovered, begin, end);
    Box box{canvas_w, -1, canvas_h, -1};
    for (int i = begin; i < end; i++) {
        // The same reasons to ask ahead as in colour_part.
        if (i + 2 * ahead < end) __builtin_prefetch(&c.winner[c.covered[i + 2 * ahead]]);
        if (i + ahead < end) __builtin_prefetch(&batch_codes[c.winner[c.covered[i + ahead]] - 1]);
        const int cell = c.covered[i];
        const int column = cell / canvas_h, row = cell % canvas_h;
        picture[(canvas_h - 1 - row) * canvas_w + column] =
            batch_codes[c.winner[cell] - 1] | 0xff000000u;
        c.winner[cell] = 0;
        if (column < box.first_column) box.first_column = column;
        if (column > box.last_column) box.last_column = column;
        if (row < box.first_row) box.first_row = row;
        if (row > box.last_row) box.last_row = row;
    }
    part_box[part] = box;
}

Box both_boxes()
{
    Box b = part_box[0];
    const Box& o = part_box[1];
    if (o.first_column < b.first_column) b.first_column = o.first_column;
    if (o.last_column > b.last_column) b.last_column = o.last_column;
    if (o.first_row < b.first_row) b.first_row = o.first_row;
    if (o.last_row > b.last_row) b.last_row = o.last_row;
    return b;
}

} // namespace

int window_rows = canvas_h;

Cells part_cells[max_parts] = {
    {zbuf, first_winner, first_covered, 0}, {second_z, second_winner, second_covered, 0}};

void free_second_cells()
{
    Cells& b = part_cells[1];
    for (int i = 0; i < second_stale; i++) {
        b.z[b.covered[i]] = -1000.0;
        b.winner[b.covered[i]] = 0;
    }
    second_stale = 0;
}

void resolve_dots(void (*job)(int part), int items)
{
    dots_job = job;
    run_parts(dots_part, items, job);
}

void winners_out(SampleXYZ xyz)
{
    batch_xyz = xyz;
    batch_codes = nullptr;
    hand_over_coloured();
}

void winners_out(const std::uint32_t* codes)
{
    batch_xyz = nullptr;
    batch_codes = codes;
    hand_over_coloured();
}

void winners_white()
{
    merge();
    run_parts(place_part, part_cells[0].ncovered);
    glColor4f(1.0, 1.0, 1.0, 0.0);
    draw(part_cells[0].ncovered, false);
    part_cells[0].ncovered = 0;
}

void winners_picture(const std::uint32_t* codes)
{
    merge();
    batch_xyz = nullptr;
    batch_codes = codes;
    part_box[1] = Box{canvas_w, -1, canvas_h, -1}; // empty, should one part do it all
    run_parts(paint_part, part_cells[0].ncovered);
    part_cells[0].ncovered = 0;
    const Box b = both_boxes();
    if (b.last_column < b.first_column) return;
    const int width = b.last_column - b.first_column + 1;
    std::uint32_t* first = picture + (canvas_h - 1 - b.last_row) * canvas_w + b.first_column;
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, canvas_w);
    glWindowPos2i(b.first_column, window_rows - 1 - b.last_row);
    // Packed as the codes are, red lowest, on a machine of either byte order.
    glDrawPixels(width, b.last_row - b.first_row + 1, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8_REV, first);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glDisable(GL_ALPHA_TEST);
    for (int row = b.first_row; row <= b.last_row; row++)
        std::memset(first + (b.last_row - row) * canvas_w, 0, sizeof(std::uint32_t) * width);
}
