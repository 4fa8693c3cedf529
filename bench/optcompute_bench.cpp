// Timing of the optimal colour solid computation.
//
// optcompute_first runs first and once: it includes the first touch of the eighteen static
// arrays (about 35 MB of page faults), as in the viewer's first frame. optcompute_repeat runs
// on arrays already mapped. literal is the level-by-level reference, writing into heap arrays
// touched beforehand so that it is charged with computation only.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "color/colorsetup.h"
#include "color/refwhite.h"
#include "color/spectra.h"
#include "optcompute_literal.h"
#include "solid/optcompute.h"

namespace {

using Plane = double[nlevel][801];

void optcompute_first(benchmark::State& state)
{
    for (auto _ : state) {
        optcompute();
        benchmark::DoNotOptimize(kjz6[300][800]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(optcompute_first)->Iterations(1)->Unit(benchmark::kMillisecond);

void optcompute_repeat(benchmark::State& state)
{
    for (auto _ : state) {
        optcompute();
        benchmark::DoNotOptimize(kjz6[300][800]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(optcompute_repeat)->Unit(benchmark::kMillisecond);

void literal(benchmark::State& state)
{
    std::unique_ptr<Plane[]> out(new Plane[18]);
    std::memset(out.get(), 0, 18 * sizeof(Plane));
    for (auto _ : state) {
        literalcompute(out.get());
        benchmark::DoNotOptimize(out[17][300][800]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(literal)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    colorsetup();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
