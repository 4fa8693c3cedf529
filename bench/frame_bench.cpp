// The viewer's own work per frame, with every GL and freeglut call going to a counting sink.
//
// frame/M/S/T/P is display() for model M, surface S, theta T and phi P, exactly as the viewer
// draws it after a key press; models 6, 7 and 8 are a matrix profile, a printer's table and a CMYK press. plain/M/S/T/P composes the same frame with the plain per-sample
// renderers kept with the tests (colour, projection, depth and plot for every sample), which is
// what the viewer's renderers must match pixel for pixel. Counters: points handed to GL per
// frame, and pixels the solid covers. Frames run in two parts on two threads as in the viewer,
// or in one with BENCH_ONE_PART set.
#include <benchmark/benchmark.h>

#include "app/frame.h"
#include "app/setmatrix.h"
#include "app/state.h"
#include "color/colorsetup.h"
#include "color/colorspace.h"
#include "color/refwhite.h"
#include "color/solids.h"
#include "color/spectra.h"
#include "glsink.h"
#include "own_solids.h"
#include "reference.h"
#include "render/parts.h"
#include "render/zbuffer.h"
#include "solid/optcompute.h"
#include "views.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

namespace {

void set_look(const benchmark::State& state)
{
    model = (int)state.range(0);
    surface = (int)state.range(1);
    settheta((int)state.range(2));
    setphi((int)state.range(3));
}

// Points handed to GL per frame, and the pixels the solid covers (depth buffer cells drawn
// nearer than the cleared value) after the last frame.
void count_points(benchmark::State& state)
{
    state.counters["points"] = (double)glsink::counts.vertices / (double)state.iterations();
    int covered = 0;
    for (double cell : zbuf) covered += cell > -1000.0;
    state.counters["covered"] = covered;
}

// display() over and over for the state set, then the counts.
void frames(benchmark::State& state)
{
    glsink::reset();
    for (auto _ : state) {
        go = 1;
        display();
        benchmark::ClobberMemory();
    }
    count_points(state);
}

void frame(benchmark::State& state)
{
    set_look(state);
    frames(state);
}

// display() with the plain renderers in place of the viewer's.
void plain_display()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(0.005, 0.005, 0.005, 0.0);
    draw_axes();
    draw_glyphs();
    glColor4f(0.6, 0.6, 0.6, 0.0);
    draw_legend();
    char buf[16];
    format_theta(buf, ith);
    format_phi(buf, iph);
    ngrid = surface == 1 ? 200 : 10;
    dgrid = surface == 1 ? 0.005 : 0.1;
    setmatrix();
    zclear();
    if (solid(model).kind == SolidKind::optimal) {
        reference::optsolid();
        if (cp + sp < 0) draw_yaxis();
    } else if (solid(model).kind == SolidKind::sampled) {
        reference::surfsolid(*solid(model).surface, ngrid, dgrid);
    } else {
        reference::rgbsolid(ngrid, dgrid);
    }
    glFlush();
}

void plain(benchmark::State& state)
{
    set_look(state);
    glsink::reset();
    for (auto _ : state) {
        plain_display();
        benchmark::ClobberMemory();
    }
    count_points(state);
}

// A surface frame with a comparison drawn as a cage over it: model, compared solid, theta, phi.
void frame_cage(benchmark::State& state)
{
    model = (int)state.range(0);
    cmp = (int)state.range(1);
    surface = 1;
    settheta((int)state.range(2));
    setphi((int)state.range(3));
    frames(state);
    cmp = 0;
}

// A frame in another space: space (1 xyY, 2 CIELAB, 3 CAM16-UCS), model, surface, theta, phi;
// its samples made before, as after the first frame of a key.
void frame_space(benchmark::State& state)
{
    space = all_spaces[state.range(0)];
    model = (int)state.range(1);
    surface = (int)state.range(2);
    settheta((int)state.range(3));
    setphi((int)state.range(4));
    go = 1;
    display();
    frames(state);
    space = Space::xyz;
}

// The first frame after a change of space: the samples made, then drawn; space, model, surface.
void space_change(benchmark::State& state)
{
    space = all_spaces[state.range(0)];
    model = (int)state.range(1);
    surface = (int)state.range(2);
    settheta(55);
    setphi(45);
    glsink::reset();
    for (auto _ : state) {
        forget_space_samples();
        go = 1;
        display();
        benchmark::ClobberMemory();
    }
    count_points(state);
    space = Space::xyz;
}

// Start-up's share of the colorimetry: resampling to 0.5 nm and the reference white.
void interp_refwhite(benchmark::State& state)
{
    for (auto _ : state) {
        interp();
        refwhite();
        benchmark::DoNotOptimize(yy0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(interp_refwhite)->Unit(benchmark::kMicrosecond);

void looks(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"model", "surface", "theta", "phi"});
    for (int m = 1; m <= 8; m++)
        for (int s = 0; s <= 1; s++)
            for (auto v : bench::views) b->Args({m, s, v.first, v.second});
}
BENCHMARK(frame)->Apply(looks)->Unit(benchmark::kMillisecond);

void cages(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"model", "cmp", "theta", "phi"});
    for (auto pair : {std::pair{1, 4}, std::pair{4, 5}, std::pair{5, 2}, std::pair{2, 1}})
        for (auto v : {std::pair{55, 45}, std::pair{34, 221}})
            b->Args({pair.first, pair.second, v.first, v.second});
}
BENCHMARK(frame_cage)->Apply(cages)->Unit(benchmark::kMillisecond);
BENCHMARK(plain)->Apply(looks)->Unit(benchmark::kMillisecond);

void space_looks(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"space", "model", "surface", "theta", "phi"});
    for (int k = 1; k <= 3; k++)
        for (int m = 1; m <= 8; m++)
            for (int s = 0; s <= 1; s++)
                for (auto v : bench::views) b->Args({k, m, s, v.first, v.second});
}
BENCHMARK(frame_space)->Apply(space_looks)->Unit(benchmark::kMillisecond);

void space_changes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"space", "model", "surface"});
    for (int k = 1; k <= 3; k++)
        for (int m = 1; m <= 8; m++) b->Args({k, m, 1});
}
BENCHMARK(space_change)->Apply(space_changes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The state start-up leaves, with the optimal solid computed as by the first frame.
    settheta(55);
    setphi(45);
    model = 1;
    colorsetup();
    bench::add_own_solids(BENCH_TMP_DIR);
    optcompute();
    kj = 1;
    start_second_thread();
    choose_parts(std::getenv("BENCH_ONE_PART") ? 1 : 2);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
