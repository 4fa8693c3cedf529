// gamut-info as a user runs it: whole processes, from fork to exit, timed on the wall clock.
// table: the table with the optimal solid's computation; inside/N: N colours from a file on
// standard input (inside/0 is the start-up alone, so the difference gives the throughput);
// mesh/M/F: the mesh of solid M into a file of format F (0 binary PLY, 1 text PLY, 2 OBJ);
// compare: every pair in all four spaces (--json); rings: Rec. 2020's picture against sRGB;
// chromaticity: the xy diagram.
#include <benchmark/benchmark.h>

#include "own_solids.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Runs gamut-info with args, standard input from in_path, standard output to /dev/null; the
// wall time in seconds, or a negative number if it failed.
double run(const char* const* args, const char* in_path)
{
    const double t0 = now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(in_path, O_RDONLY);
        const int null = open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(null, 1);
        execv(INFO_PATH, const_cast<char* const*>(args));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double t = now() - t0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? t : -1;
}

void timed(benchmark::State& state, const char* const* args, const char* in_path)
{
    for (auto _ : state) {
        const double t = run(args, in_path);
        if (t < 0) {
            state.SkipWithError("gamut-info failed");
            return;
        }
        state.SetIterationTime(t);
    }
}

void table(benchmark::State& state)
{
    const char* args[] = {"gamut-info", nullptr};
    timed(state, args, "/dev/null");
}

// Colours spread over the RGB solids' box, six decimals as measured data come.
std::string colours_file(long lines)
{
    const std::string path = std::string(BENCH_TMP_DIR) + "/colours." + std::to_string(lines);
    if (access(path.c_str(), R_OK) == 0) return path;
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> x(0, 0.95), y(0, 1), z(0, 1.09);
    for (long i = 0; i < lines; ++i)
        std::fprintf(f, "%.6f %.6f %.6f\n", x(random), y(random), z(random));
    std::fclose(f);
    return path;
}

void inside(benchmark::State& state)
{
    const std::string path = colours_file(state.range(0));
    const char* args[] = {"gamut-info", "inside", "-", nullptr};
    timed(state, args, path.c_str());
}

void mesh(benchmark::State& state)
{
    static const char* const model[] = {"", "srgb", "p3-d65", "adobe-rgb", "rec2020", "optimal"};
    const int format = static_cast<int>(state.range(1));
    const std::string file = std::string(BENCH_TMP_DIR) + "/mesh" + (format == 2 ? ".obj" : ".ply");
    const char* args[] = {"gamut-info", "mesh", format == 1 ? "--ascii" : model[state.range(0)],
        format == 1 ? model[state.range(0)] : file.c_str(), format == 1 ? file.c_str() : nullptr,
        nullptr};
    timed(state, args, "/dev/null");
    unlink(file.c_str());
}

void compare(benchmark::State& state)
{
    const char* args[] = {"gamut-info", "compare", "--json", nullptr};
    timed(state, args, "/dev/null");
}

// Rec. 2020 against sRGB (0), and the optimal solid (1): its many sections the slowest.
void rings(benchmark::State& state)
{
    const char* rec2020[] = {"gamut-info", "rings", "rec2020", "--reference", "srgb", nullptr};
    const char* optimal[] = {"gamut-info", "rings", "optimal", nullptr};
    timed(state, state.range(0) ? optimal : rec2020, "/dev/null");
}

void chromaticity(benchmark::State& state)
{
    const char* args[] = {"gamut-info", "chromaticity", nullptr};
    timed(state, args, "/dev/null");
}

// The user's own solids: a P3-D65 matrix profile (0), a printer's table (1) or a CMYK press (2), in
// the table (with
// the optimal solid, the shares and the corners) and as a mesh alone: reading the profile and
// computing its solid.
std::string own_profile(std::int64_t which)
{
    const std::string dir = BENCH_TMP_DIR;
    return which == 2 ? bench::press_profile(dir)
        : which == 1  ? bench::table_profile(dir)
                      : bench::matrix_profile(dir);
}

void profile_table(benchmark::State& state)
{
    const std::string dir = BENCH_TMP_DIR;
    const std::string option = "own=" + own_profile(state.range(0));
    const char* args[] = {"gamut-info", "--profile", option.c_str(), nullptr};
    timed(state, args, "/dev/null");
}

void profile_mesh(benchmark::State& state)
{
    const std::string dir = BENCH_TMP_DIR;
    const std::string option = "own=" + own_profile(state.range(0)), out = dir + "/own.ply";
    const char* args[] = {
        "gamut-info", "mesh", "--profile", option.c_str(), "own", out.c_str(), nullptr};
    timed(state, args, "/dev/null");
    unlink(out.c_str());
}

} // namespace

BENCHMARK(compare)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(rings)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(chromaticity)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(profile_table)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(profile_mesh)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(table)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(inside)->Arg(0)->Arg(2000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(mesh)->Args({5, 0})->Args({5, 1})->Args({5, 2})->Args({1, 0})->UseManualTime()->Unit(
    benchmark::kMillisecond);

BENCHMARK_MAIN();
