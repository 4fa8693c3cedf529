// Reading the profiles the tests make, from bytes in memory to what the programs draw and
// measure: the colorant matrix, or a table's surface sampled 64 cells a side.
// matrix_v2 / matrix_v4: sRGB and P3-D65 matrix profiles; table_linear: a 2-point XYZ table;
// table_lab: a Lab table of 17^3 points, as printer profiles have; cmyk_press: a CMYK press's
// solid within its ink limit.
#include "own/profile.h"
#include "test_profiles.h"

#include <benchmark/benchmark.h>

namespace {

void read(benchmark::State& state, const testprofiles::Bytes& bytes)
{
    for (auto _ : state) {
        own::Profile profile;
        const std::string error = own::read_profile(bytes.data(), bytes.size(), "bench", profile);
        if (!error.empty()) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(profile);
    }
}

void matrix_v2(benchmark::State& state) { read(state, testprofiles::matrix_v2_srgb()); }
void matrix_v4(benchmark::State& state) { read(state, testprofiles::matrix_v4_p3()); }
void table_linear(benchmark::State& state)
{
    read(state, testprofiles::table_linear(testprofiles::table_matrix));
}
void table_lab(benchmark::State& state) { read(state, testprofiles::table_lab()); }
void table_print(benchmark::State& state) { read(state, testprofiles::table_print()); }
void cmyk_press(benchmark::State& state)
{
    testprofiles::Press press;
    press.detected = 300;
    read(state, testprofiles::press_profile(press));
}

BENCHMARK(matrix_v2)->Unit(benchmark::kMillisecond);
BENCHMARK(matrix_v4)->Unit(benchmark::kMillisecond);
BENCHMARK(table_linear)->Unit(benchmark::kMillisecond);
BENCHMARK(table_lab)->Unit(benchmark::kMillisecond);
BENCHMARK(table_print)->Unit(benchmark::kMillisecond);
BENCHMARK(cmyk_press)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
