#include "render/space_solid.h"

#include "render/samplecells.h"
#include "render/space_sampler.h"
#include "render/winners.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstring>

namespace {

// Dots of a surface: the optimal solid's in CIELAB takes 2.0 M. Its samples are made in two
// parts side by side, each into its own half, which are then put one after the other.
constexpr int solid_room = 6000000;
constexpr int cage_room = 1000000; // dots of a wireframe: at most some 0.3 M

struct Dots {
    double* x;
    double* y;
    double* z;
    std::uint32_t* code; // display codes r | g << 8 | b << 16, or none for a cage
    int room;
    int n;
};

double solid_x[solid_room], solid_y[solid_room], solid_z[solid_room];
std::uint32_t solid_code[solid_room];
double cage_x[cage_room], cage_y[cage_room], cage_z[cage_room];

Dots solid_dots{solid_x, solid_y, solid_z, solid_code, solid_room, 0};
Dots cage_dots{cage_x, cage_y, cage_z, nullptr, cage_room, 0};

// Puts samples into dots from index first on, at most room of them; full once one was left out.
struct Keep final : SpaceSink {
    Dots& dots;
    int first, room, n = 0;
    bool full = false;
    Keep(Dots& d, int first_index, int most)
        : dots(d)
        , first(first_index)
        , room(most)
    {
    }
    void add(const Xyz& xyz, const double drawn[3]) override
    {
        if (n == room) {
            full = true;
            return;
        }
        const int i = first + n++;
        dots.x[i] = drawn[0];
        dots.y[i] = drawn[1];
        dots.z[i] = drawn[2];
        if (dots.code) {
            int r, g, b;
            rgb(xyz.x, xyz.y, xyz.z, r, g, b);
            dots.code[i] = (std::uint32_t)r | (std::uint32_t)g << 8 | (std::uint32_t)b << 16;
        }
    }
};

// The surface being sampled in two parts.
const Shape* making;
const SpaceMap* making_map;
Keep* making_parts[max_parts];

void grid_part(int part)
{
    int begin, end;
    share_of(part, grid_rows(*making), begin, end);
    carry_grid(*making, *making_map, *making_parts[part], begin, end);
}

void roots_part(int part)
{
    int begin, end;
    share_of(part, root_count(*making), begin, end);
    sample_roots(*making, *making_map, *making_parts[part], begin, end);
}

int make_surface(const Shape& shape, const SpaceMap& map)
{
    const int half = solid_room / 2;
    Keep first(solid_dots, 0, half), second(solid_dots, half, half);
    making = &shape;
    making_map = &map;
    making_parts[0] = &first;
    making_parts[1] = &second;
    run_parts(grid_part, grid_rows(shape));
    run_parts(roots_part, root_count(shape));
    if (first.full || second.full) {
        // A part's half was too small: all of it again in one part, into the whole room.
        Keep all(solid_dots, 0, solid_room);
        sample_surface(shape, map, all);
        return all.n;
    }
    if (second.n > 0) {
        std::memmove(solid_x + first.n, solid_x + half, sizeof(double) * second.n);
        std::memmove(solid_y + first.n, solid_y + half, sizeof(double) * second.n);
        std::memmove(solid_z + first.n, solid_z + half, sizeof(double) * second.n);
        std::memmove(solid_code + first.n, solid_code + half, sizeof(std::uint32_t) * second.n);
    }
    return first.n + second.n;
}

constexpr int chunk = 1024;

// One chunk's pixels, cells and depths, and the dots that can change the depth test, per part.
struct ChunkCells {
    int ix[chunk], iy[chunk], cell[chunk], keep[chunk + 8];
    double d[chunk];
};
ChunkCells chunk_cells[max_parts];

const Dots* batch;
View batch_view;

// A part's share of the batch's chunks; dot i is sample i of the batch.
void chunks_part(int part)
{
    const int chunks = (batch->n + chunk - 1) / chunk;
    int begin, end;
    share_of(part, chunks, begin, end);
    ChunkCells& c = chunk_cells[part];
    const SampleKernels& k = best_kernels();
    Cells& cells = part_cells[part];
    for (int index = begin; index < end; index++) {
        const int first = index * chunk;
        const int n = batch->n - first < chunk ? batch->n - first : chunk;
        k.points(
            batch_view, batch->x + first, batch->y + first, batch->z + first, n, c.ix, c.iy, c.d);
        for (int j = 0; j < n; j++) {
            const bool on =
                ((unsigned)c.ix[j] < (unsigned)canvas_w) & ((unsigned)c.iy[j] < (unsigned)canvas_h);
            c.cell[j] = on ? c.ix[j] * canvas_h + c.iy[j] : -1;
        }
        const int kept = k.thin(c.cell, c.d, n, c.keep);
        DotTest t(cells);
        for (int i = 0; i < kept; i++) t.at(c.cell[c.keep[i]], c.d[c.keep[i]], first + c.keep[i]);
        t.put_back(cells);
    }
}

void resolve(const View& view, const Dots& dots)
{
    batch = &dots;
    batch_view = view;
    resolve_dots(chunks_part, (dots.n + chunk - 1) / chunk);
}

} // namespace

int build_space_solid(const Shape& shape, bool surface, const SpaceMap& map)
{
    if (surface) {
        solid_dots.n = make_surface(shape, map);
    } else {
        Keep keep(solid_dots, 0, solid_room);
        sample_lines(shape, map, keep);
        solid_dots.n = keep.n;
    }
    return solid_dots.n;
}

int build_space_cage(const Shape& shape, const SpaceMap& map)
{
    Keep keep(cage_dots, 0, cage_room);
    sample_lines(shape, map, keep);
    cage_dots.n = keep.n;
    return cage_dots.n;
}

void draw_space_solid(const View& view)
{
    glPointSize(1.0);
    resolve(view, solid_dots);
    winners_picture(solid_dots.code);
}

void draw_space_cage(const View& view)
{
    glPointSize(1.0);
    resolve(view, cage_dots);
    winners_white();
}
