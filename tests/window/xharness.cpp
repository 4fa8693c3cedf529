// gtest before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include "xharness.h"

#include "linked_sanitizer.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

// Runs the viewer as a child process on a private X server and lets tests drive and observe it.
// The first call that needs a display starts that server, and its one connection is shared by
// everything here. A Viewer is spawned by its constructor, and find_window must succeed before
// grab, send or point can use win_. Input goes in through XTest; results come back through four
// channels: a pipe on standard error, a file holding the frame count, the window's pixels and
// /proc. Sending does not wait for the viewer to react, so callers follow it with wait_flushes,
// settle or repeated grabs.
extern char** environ;

namespace xh {

namespace {

constexpr const char* title = "Gamuts in the XYZ space";

// Xlib's default handler ends the process; this one fails the current test and lets the program go
// on.
int x_error(Display*, XErrorEvent* e)
{
    char text[128];
    std::snprintf(
        text, sizeof text, "X error: request %d, error code %d", e->request_code, e->error_code);
    ADD_FAILURE() << text;
    return 0;
}

// The private X server: Xvfb on the first free display number, without a window manager,
// started on first use and stopped when the test program ends.
class Server : public ::testing::Environment {
public:
    Display* connect()
    {
        if (dpy_) return dpy_;
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // Descriptor 3 is the one named after -displayfd below; Xvfb writes its display number
        // there, followed by a newline.
        posix_spawn_file_actions_adddup2(&fa, fds[1], 3);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        // The screen has room for the largest window the tests use: 1600 x 1000 at (100, 100) ends
        // at 1700 x 1100. With -noreset the server keeps its state when its last client
        // disconnects.
        const char* argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", "1920x1200x24",
            "-nolisten", "tcp", "-noreset", nullptr};
        if (posix_spawnp(&pid_, "Xvfb", &fa, nullptr, const_cast<char**>(argv), environ) != 0)
            throw std::runtime_error("cannot start Xvfb (Debian package xvfb)");
        posix_spawn_file_actions_destroy(&fa);
        // With this copy open, the read below would never see end of file if Xvfb died without
        // writing a number.
        close(fds[1]);
        std::string num;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') num += c;
        close(fds[0]);
        if (num.empty()) throw std::runtime_error("Xvfb reported no display number");
        name_ = ":" + num;
        dpy_ = XOpenDisplay(name_.c_str());
        if (!dpy_) throw std::runtime_error("cannot connect to Xvfb at " + name_);
        XSetErrorHandler(x_error);
        return dpy_;
    }
    const std::string& name() { return name_; }
    void TearDown() override
    {
        // The connection closes before the server is stopped, because Xlib treats a lost
        // connection as fatal. If no test needed a display, both steps are skipped.
        if (dpy_) XCloseDisplay(dpy_);
        dpy_ = nullptr;
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    Display* dpy_ = nullptr;
    std::string name_;
};

// gtest owns the environment and deletes it; this pointer only gives access to it.
Server* server = static_cast<Server*>(::testing::AddGlobalTestEnvironment(new Server));

// Depth first, the window itself before its children; returns 0 if no title matches exactly.
Window find_titled(Display* d, Window w)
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
        for (unsigned i = 0; i < n && !found; i++) found = find_titled(d, kids[i]);
        if (kids) XFree(kids);
    }
    return found;
}

// Position of the lowest set bit: 0xff0000 gives 16, and an empty mask gives 0.
int shift_of(unsigned long mask)
{
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        s++;
    }
    return s;
}

} // namespace

Display* dpy() { return server->connect(); }
const std::string& display_name()
{
    server->connect();
    return server->name();
}

// The steady clock keeps deadlines right when the system time is changed; only differences between
// two calls mean anything.
double now_ms()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The first XSync makes the server process what was sent before the pause starts. The pause is
// only time to react, not proof that the viewer is idle.
void settle(int ms)
{
    XSync(dpy(), False);
    sleep_ms(ms);
    XSync(dpy(), False);
}

Key key(char c)
{
    // A capital is its small letter's key with Shift held: 'S' becomes XK_s with shift true.
    if (c >= 'A' && c <= 'Z') return {(KeySym)(XK_a + (c - 'A')), true};
    if (c >= 'a' && c <= 'z') return {(KeySym)(XK_a + (c - 'a')), false};
    if (c >= '0' && c <= '9') return {(KeySym)(XK_0 + (c - '0')), false};
    if (c == ' ') return {XK_space, false};
    if (c == 27) return {XK_Escape, false};
    throw std::invalid_argument("no key for this character");
}

Viewer::Viewer(
    const std::vector<std::string>& env, bool with_display, const std::vector<std::string>& args)
{
    char tmpl[] = "/tmp/window_tests_frames_XXXXXX";
    int cfd = mkstemp(tmpl);
    if (cfd < 0) throw std::runtime_error("mkstemp");
    close(cfd);
    count_file_ = tmpl;

    std::vector<std::string> vars;
    // The preloaded frame counter comes before the AddressSanitizer runtime, which would otherwise
    // refuse to start. Inherited options are appended after this one.
    std::string asan = "verify_asan_link_order=0";
    for (char** e = environ; *e; e++) {
        std::string v = *e;
        if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("LD_PRELOAD=", 0) == 0 ||
            v.rfind("FRAMECOUNT_FILE=", 0) == 0)
            continue;
        if (v.rfind("ASAN_OPTIONS=", 0) == 0) {
            asan += ":" + v.substr(13);
            continue;
        }
        vars.push_back(v);
    }
    if (with_display) vars.push_back("DISPLAY=" + display_name());
    vars.push_back(std::string("LD_PRELOAD=") +
        same_build(FRAMECOUNT_LIB, FRAMECOUNT_LIB_ASAN, FRAMECOUNT_LIB_TSAN));
    vars.push_back("FRAMECOUNT_FILE=" + count_file_);
    vars.push_back("ASAN_OPTIONS=" + asan);
    // Applied last, so a test's wishes win over the settings above. "DISPLAY=:4711" replaces the
    // variable, while "DISPLAY" without an equals sign removes it.
    for (const std::string& change : env) {
        std::string key = change.substr(0, change.find('='));
        std::erase_if(vars, [&](const std::string& v) { return v.rfind(key + "=", 0) == 0; });
        if (change.find('=') != std::string::npos) vars.push_back(change);
    }
    // These pointers lead into the strings of vars, which must not change until the spawn.
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> words = args;
    const char* viewer = same_build(VIEWER_PATH, VIEWER_PATH_ASAN, VIEWER_PATH_TSAN);
    std::vector<char*> argv = {const_cast<char*>(viewer)};
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int rc = posix_spawn(&pid_, viewer, &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    // Leaves the write end to the viewer, so that its exit brings end of file, on which the
    // blocking read in wait_exit relies.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        throw std::runtime_error(std::string("cannot start ") + viewer);
    }
    err_fd_ = fds[0];
    // Lets err() collect what has been written so far without waiting for a running viewer.
    fcntl(err_fd_, F_SETFL, O_NONBLOCK);
}

Viewer::~Viewer()
{
    // Once wait_exit has reaped the child, its process number may belong to another process and
    // must not be killed.
    if (status_ == -1 && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (err_fd_ >= 0) close(err_fd_);
    unlink(count_file_.c_str());
}

// A titled window counts only once it is viewable. The wait ends early if the viewer exits, and
// wait_exit then keeps the status.
bool Viewer::find_window(int timeout_ms)
{
    Display* d = dpy();
    double end = now_ms() + timeout_ms;
    do {
        Window w = find_titled(d, DefaultRootWindow(d));
        XWindowAttributes a;
        if (w && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) {
            win_ = w;
            return true;
        }
        sleep_ms(5);
    } while (now_ms() < end && wait_exit(0) == -1);
    return false;
}

// Reads the file anew each time; a file still empty counts as 0.
long Viewer::flushes() const
{
    std::ifstream f(count_file_);
    long n = 0;
    f >> n;
    return n;
}

// Returns the count actually reached: below n after a timeout, above it if extra frames came, so
// callers can test for equality.
long Viewer::wait_flushes(long n, int timeout_ms) const
{
    double end = now_ms() + timeout_ms;
    long c;
    while ((c = flushes()) < n && now_ms() < end) sleep_ms(5);
    return c;
}

// Stops at end of file or, while the pipe is non-blocking, as soon as nothing is waiting.
void Viewer::drain()
{
    char buf[4096];
    for (;;) {
        ssize_t r = read(err_fd_, buf, sizeof buf);
        if (r > 0) {
            err_.append(buf, (size_t)r);
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        break;
    }
}

const std::string& Viewer::err()
{
    drain();
    return err_;
}

// Returns the raw wait status, to be read with WIFEXITED and its kin, or -1 if the viewer still
// runs. A timeout of 0 checks once.
int Viewer::wait_exit(int timeout_ms)
{
    // A child can be reaped only once, so later calls answer from the stored status.
    if (status_ != -1) return status_;
    double end = now_ms() + timeout_ms;
    for (;;) {
        int s;
        if (waitpid(pid_, &s, WNOHANG) == pid_) {
            status_ = s;
            // The pipe's writer is gone: everything it wrote is there to read.
            fcntl(err_fd_, F_SETFL, 0);
            drain();
            return status_;
        }
        if (now_ms() >= end) return -1;
        sleep_ms(5);
    }
}

// The field includes its colon, as in "VmHWM:", and the value is in kB; -1 if the line is not
// found.
long Viewer::rss_kb(const char* field) const
{
    std::ifstream f("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

Image Viewer::grab(int w, int h) const
{
    Image img;
    XImage* x = XGetImage(dpy(), win_, 0, 0, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    if (!x) return img;
    img.w = w;
    img.h = h;
    img.px.resize((size_t)w * h);
    int rs = shift_of(x->red_mask), gs = shift_of(x->green_mask), bs = shift_of(x->blue_mask);
    unsigned long rm = x->red_mask >> rs, gm = x->green_mask >> gs, bm = x->blue_mask >> bs;
    for (int y = 0; y < h; y++)
        for (int c = 0; c < w; c++) {
            unsigned long p = XGetPixel(x, c, y);
            // Scales a channel to 8 bits by its mask's width: with a mask of 255 values stay as
            // they are, with 31 a 16 becomes 16 * 255 / 31 = 131.
            auto chan = [&](int s, unsigned long m) {
                return (std::uint8_t)(((p >> s) & m) * 255 / m);
            };
            img.px[(size_t)y * w + c] = {chan(rs, rm), chan(gs, gm), chan(bs, bm)};
        }
    XDestroyImage(x);
    return img;
}

void Viewer::send(const std::vector<Key>& keys) const
{
    Display* d = dpy();
    // XTest keys go to whichever window has the focus, and no window manager is there to give it
    // to the viewer.
    XSetInputFocus(d, win_, RevertToParent, CurrentTime);
    KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
    for (const Key& k : keys) {
        KeyCode code = XKeysymToKeycode(d, k.sym);
        // A keysym missing from the keyboard map fails the test, but the remaining keys are still
        // sent.
        if (!code) {
            ADD_FAILURE() << "no keycode for keysym " << k.sym;
            continue;
        }
        if (k.shift) XTestFakeKeyEvent(d, shift, True, 0);
        XTestFakeKeyEvent(d, code, True, 0);
        XTestFakeKeyEvent(d, code, False, 0);
        if (k.shift) XTestFakeKeyEvent(d, shift, False, 0);
    }
    XSync(d, False);
}

void Viewer::point(int x, int y) const
{
    Display* d = dpy();
    int rx, ry;
    Window child;
    // XTest moves the pointer in screen coordinates, so the window's own are translated first.
    XTranslateCoordinates(d, win_, DefaultRootWindow(d), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(d, -1, rx, ry, CurrentTime);
    XSync(d, False);
}

void Viewer::button(unsigned b, bool down) const
{
    // Press and release are separate calls, so a test can move the pointer between them; the event
    // happens wherever the pointer is.
    XTestFakeButtonEvent(dpy(), b, down, CurrentTime);
    XSync(dpy(), False);
}

void Viewer::point_screen(int x, int y) const
{
    XTestFakeMotionEvent(dpy(), -1, x, y, CurrentTime);
    XSync(dpy(), False);
}

void Viewer::click_screen(int x, int y, unsigned b) const
{
    Display* d = dpy();
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(d, b, True, CurrentTime);
    XTestFakeButtonEvent(d, b, False, CurrentTime);
    XSync(d, False);
}

std::vector<Menu> shown_menus()
{
    Display* d = dpy();
    std::vector<Menu> out;
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return out;
    for (unsigned i = 0; i < n; i++) {
        XWindowAttributes a;
        char* name = nullptr;
        // Children of the root window have their position in screen coordinates, so the menus
        // returned can be aimed at with click_screen. Hidden ones are left out.
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        if (XFetchName(d, children[i], &name) && name) {
            if (std::string(name) == "freeglut menu") out.push_back({a.x, a.y, a.width, a.height});
            XFree(name);
        }
    }
    if (children) XFree(children);
    return out;
}

} // namespace xh
