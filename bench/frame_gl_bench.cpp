// A whole frame with the real OpenGL and freeglut: display() and then glFinish(), so that the
// driver's work on the frame's points is included. Needs an X display (bench.sh starts Xvfb).
#include <benchmark/benchmark.h>

#include "app/frame.h"
#include "app/heap.h"
#include "app/state.h"
#include "app/window.h"
#include "color/colorsetup.h"
#include "color/refwhite.h"
#include "color/spectra.h"
#include "own_solids.h"
#include "render/parts.h"
#include "solid/optcompute.h"
#include "views.h"

#include <GL/freeglut.h>

#include <chrono>

namespace {

void frame_gl(benchmark::State& state)
{
    model = (int)state.range(0);
    surface = (int)state.range(1);
    settheta((int)state.range(2));
    setphi((int)state.range(3));
    for (auto _ : state) {
        go = 1;
        display();
        glFinish();
    }
}
BENCHMARK(frame_gl)
    ->ArgNames({"model", "surface", "theta", "phi"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int m = 1; m <= 8; m++)
            for (int s = 0; s <= 1; s++)
                for (auto v : bench::views) b->Args({m, s, v.first, v.second});
    })
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // The viewer's start-up, its window and the optimal solid, without the event loop.
    colorsetup();
    bench::add_own_solids(BENCH_TMP_DIR);
    keep_freed_memory();
    glutInitWindowPosition(100, 100);
    glutInitWindowSize(800, 600);
    glutInit(&argc, argv);
    glutInitDisplayMode(0);
    glutCreateWindow("Gamuts in the XYZ space");
    init();
    // Frames are drawn by the benchmark only; the window's own paint requests draw nothing.
    glutDisplayFunc([] {});
    glutReshapeFunc(resize);
    for (int i = 0; i < 10; i++) glutMainLoopEvent();
    resize(800, 600);
    optcompute();
    kj = 1;
    start_second_thread();
    settheta(55);
    setphi(45);
    model = 1;
    // Frames of both modes for a few seconds first: the driver prepares its drawing code on
    // first use, and the first cases measured after a single frame of each mode took up to
    // twice as long as the same cases measured later.
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; std::chrono::steady_clock::now() - start < std::chrono::seconds(3); i++) {
        surface = i % 2;
        go = 1;
        display();
        glFinish();
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
