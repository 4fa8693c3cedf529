// Time from the start of the viewer's process to its first normal frame on screen: the viewer
// runs with a preloaded glFlush that counts flushes into a file; the first frame flushes twice
// (the waiting screen, then the normal frame), so the second flush ends the measurement.
// The counter waiting_ms is the time to the first flush, the waiting screen. startup/1 times
// a bare freeglut window (clear and two flushes) in the same way: what no program can undercut.
// Needs an X display (bench.sh starts Xvfb).
#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + 1e-9 * (double)t.tv_nsec;
}

long flushes(const std::string& path)
{
    char buf[32] = {};
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return 0;
    ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    return n > 0 ? std::atol(buf) : 0;
}

void startup(benchmark::State& state)
{
    std::string file = std::string(BENCH_TMP_DIR) + "/frames." + std::to_string(getpid());
    for (auto _ : state) {
        unlink(file.c_str());
        double t0 = now();
        pid_t pid = fork();
        if (pid == 0) {
            setenv("LD_PRELOAD", FRAMECOUNT_LIB, 1);
            setenv("FRAMECOUNT_FILE", file.c_str(), 1);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            const char* program = state.range(0) == 0 ? VIEWER_PATH : BARE_WINDOW_PATH;
            execl(program, program, (char*)nullptr);
            _exit(127);
        }
        bool shown = false;
        double waiting = 0;
        while (now() - t0 < 30) {
            long n = flushes(file);
            if (n >= 1 && waiting == 0) waiting = now() - t0;
            if (n >= 2) {
                shown = true;
                break;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid) break;
            usleep(200);
        }
        double t1 = now();
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        if (!shown) {
            state.SkipWithError("the viewer showed no first frame");
            break;
        }
        state.SetIterationTime(t1 - t0);
        state.counters["waiting_ms"] = 1e3 * waiting;
    }
    unlink(file.c_str());
}
BENCHMARK(startup)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
