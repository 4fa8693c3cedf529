#pragma once
// The viewer under a private virtual X display: start it, count its frames, read its
// standard error, grab its window's pixels and send it keys and pointer events.

#include "gldouble.h"

#include <X11/Xlib.h>

#include <sys/types.h>

#include <string>
#include <vector>

namespace xh {

// The virtual display of this test process: started once, shared by every test.
Display* dpy();
const std::string& display_name();

// Pixels read back from a window, 8 bits per channel, [row][column].
struct Image {
    int w = 0, h = 0;
    std::vector<gld::Rgb> px;
    const gld::Rgb& at(int x, int y) const { return px[(size_t)y * w + x]; }
};

// Milliseconds since an arbitrary start.
double now_ms();
void sleep_ms(int ms);

// A key as XTest sends it: the keysym, with Shift held around it if shift is set.
struct Key {
    KeySym sym;
    bool shift = false;
};
Key key(char c); // '1', 'q', 'Q', 'S', ... as typed

class Viewer {
public:
    // Starts the viewer with the given environment changes ("NAME=value", or "NAME" to unset)
    // and command-line arguments.
    explicit Viewer(const std::vector<std::string>& env = {}, bool with_display = true,
        const std::vector<std::string>& args = {});
    ~Viewer();
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    pid_t pid() const { return pid_; }
    Window window() const { return win_; }

    // Waits (up to timeout_ms) for the top-level window with the viewer's title to be viewable.
    bool find_window(int timeout_ms = 20000);
    // glFlush calls so far.
    long flushes() const;
    // Waits until at least n flushes have happened; returns the count then (or at timeout).
    long wait_flushes(long n, int timeout_ms = 20000) const;
    // What the viewer has written to standard error so far; reads to end of file once it has
    // exited.
    const std::string& err();
    // Exit status as waitpid reports it, or -1 if it has not ended within timeout_ms.
    int wait_exit(int timeout_ms);
    // Resident set size in kB (or its peak, with "VmHWM:").
    long rss_kb(const char* field = "VmRSS:") const;

    Image grab(int w = gld::W, int h = gld::H) const;
    void send(const std::vector<Key>& keys) const;
    void send(Key k) const { send(std::vector<Key>{k}); }
    // The pointer through XTest: moved to a pixel of the window (which may lie outside it), and
    // an X button (1 left, 2 middle, 3 right, 4 and 5 the wheel) pressed or released where it is.
    void point(int x, int y) const;
    void button(unsigned b, bool down) const;
    // The pointer moved to a point of the screen (root window coordinates), and a press and
    // release of button b there.
    void point_screen(int x, int y) const;
    void click_screen(int x, int y, unsigned b = 1) const;

private:
    pid_t pid_ = -1;
    int err_fd_ = -1;
    int status_ = -1;
    Window win_ = 0;
    std::string count_file_;
    std::string err_;
    void drain();
};

// A menu window of freeglut's that is shown, on the screen: its entries are rows of equal
// height from top to bottom.
struct Menu {
    int x, y, w, h;
    // The middle of entry i of n, in screen coordinates.
    int entry_x() const { return x + w / 2; }
    int entry_y(int i, int n) const { return y + h * (2 * i + 1) / (2 * n); }
};
// The viewable menu windows, in stacking order from the bottom: a submenu opened from a menu
// comes after it.
std::vector<Menu> shown_menus();

// Lets the X server settle: XSync, then a pause long enough for the viewer to react to events.
void settle(int ms = 300);

} // namespace xh
