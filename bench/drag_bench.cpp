// Time from a mouse motion sent to its frame on screen: the viewer runs on the X display with
// the preloaded glFlush counter of the window tests; each repetition presses the left button,
// sends one motion of 2 pixels to the right (one step of phi) and waits for the next flush.
// drag/1 draws sRGB, drag/5 the optimal solid, both as surfaces. Needs an X display (bench.sh
// starts Xvfb).
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/prctl.h>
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

// Polls the counter until it reaches n, leaving the processor to the viewer and the X server
// in between; false after 30 s.
bool wait_flushes(const std::string& path, long n)
{
    double end = now() + 30;
    while (flushes(path) < n) {
        if (now() > end) return false;
        usleep(100);
    }
    return true;
}

Window find_titled(Display* d, Window w, const char* title)
{
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        bool match = std::strcmp(name, title) == 0;
        XFree(name);
        if (match) return w;
    }
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &kids, &n)) {
        for (unsigned i = 0; i < n && !found; i++) found = find_titled(d, kids[i], title);
        if (kids) XFree(kids);
    }
    return found;
}

// One viewer for all repetitions of a model: started on first use, killed when the next model
// starts (the windows have the same title) or at exit.
struct Viewer {
    int model = 0;
    bool failed = false; // a frame did not come: the remaining repetitions are skipped
    pid_t pid = -1;
    Display* d = nullptr;
    Window w = 0;
    std::string file;
    long n = 0; // flushes so far
    int x = 0;  // pointer column in the window

    bool start(int m)
    {
        model = m;
        file = std::string(BENCH_TMP_DIR) + "/drag." + std::to_string(getpid()) + "." +
            std::to_string(model);
        unlink(file.c_str());
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL); // no viewer left behind if the benchmark dies
            setenv("LD_PRELOAD", FRAMECOUNT_LIB, 1);
            setenv("FRAMECOUNT_FILE", file.c_str(), 1);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execl(VIEWER_PATH, VIEWER_PATH, (char*)nullptr);
            _exit(127);
        }
        d = XOpenDisplay(nullptr);
        if (!d || !wait_flushes(file, 2)) return false;
        for (int i = 0; i < 1000 && !w; i++) {
            w = find_titled(d, DefaultRootWindow(d), "Gamuts in the XYZ space");
            if (!w) usleep(1000);
        }
        if (!w) return false;
        n = 2;
        key(XK_0 + model);
        if (model != 1 && !wait_flushes(file, ++n)) return false;
        key(XK_s);
        if (!wait_flushes(file, ++n)) return false;
        x = 100;
        move(x, 300);
        return true;
    }
    void key(KeySym sym)
    {
        XSetInputFocus(d, w, RevertToParent, CurrentTime);
        KeyCode code = XKeysymToKeycode(d, sym);
        XTestFakeKeyEvent(d, code, True, 0);
        XTestFakeKeyEvent(d, code, False, 0);
        XSync(d, False);
    }
    void move(int wx, int wy)
    {
        int rx, ry;
        Window child;
        XTranslateCoordinates(d, w, DefaultRootWindow(d), wx, wy, &rx, &ry, &child);
        XTestFakeMotionEvent(d, -1, rx, ry, CurrentTime);
        XFlush(d);
    }
    void button(bool down)
    {
        XTestFakeButtonEvent(d, 1, down, CurrentTime);
        XSync(d, False);
    }
    void stop()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (d) XCloseDisplay(d);
        if (!file.empty()) unlink(file.c_str());
        model = 0;
        failed = false;
        pid = -1;
        d = nullptr;
        w = 0;
        file.clear();
    }
    ~Viewer() { stop(); }
};

void drag(benchmark::State& state)
{
    static Viewer v;
    if (v.model != state.range(0)) v.stop();
    if (v.pid < 0) v.failed = !v.start((int)state.range(0));
    if (v.failed) {
        state.SkipWithError("the viewer drew no frame it was asked for");
        return;
    }
    for (auto _ : state) {
        if (v.x > 700) { // back to the left edge: a drag to the left, not timed
            v.button(true);
            v.move(100, 300);
            v.button(false);
            v.x = 100;
            if (!wait_flushes(v.file, ++v.n)) {
                v.failed = true;
                state.SkipWithError("no frame after the drag back");
                break;
            }
        }
        v.button(true);
        v.x += 2;
        double t0 = now();
        v.move(v.x, 300);
        bool shown = wait_flushes(v.file, ++v.n);
        double t1 = now();
        v.button(false);
        if (!shown) {
            v.failed = true;
            state.SkipWithError("no frame after the motion");
            break;
        }
        state.SetIterationTime(t1 - t0);
    }
}
BENCHMARK(drag)->Arg(1)->Arg(5)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
