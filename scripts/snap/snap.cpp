// The screenshot script's helper on the X display named by DISPLAY:
//   snap window TITLE [SECONDS]   waits until a window with that title is viewable, prints its id
//   snap keys WINDOW KEYSYM...    types keys into the window through XTest ("s", "5", "Up")
//   snap grab WINDOW W H OUT.png  saves the window's top-left W x H pixels once they are steady
//   snap scale IN.png OUT.png W H [X Y CW CH]
//                                 averages the image (or the crop at X,Y of CW x CH) down to W x H
//   snap check W H FILE.png...    each file is a W x H PNG that is not close to one colour, and no
//                                 two files hold the same picture
//   snap same A.png B.png         both files hold the same pixels, whatever their encoding
// Exit status 0 on success, 1 on failure with a message on standard error.

#include "pngfile.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

int fail(const std::string& msg)
{
    std::fprintf(stderr, "snap: %s\n", msg.c_str());
    return 1;
}

Display* open_display()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) std::fprintf(stderr, "snap: cannot open display %s\n", XDisplayName(nullptr));
    return d;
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

int cmd_window(int argc, char** argv)
{
    if (argc < 1) return fail("usage: snap window TITLE [SECONDS]");
    double seconds = argc > 1 ? std::atof(argv[1]) : 20;
    Display* d = open_display();
    if (!d) return 1;
    for (long waited = 0; waited <= seconds * 1000; waited += 10) {
        Window w = find_titled(d, DefaultRootWindow(d), argv[0]);
        XWindowAttributes a;
        if (w && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) {
            std::printf("%lu\n", w);
            XCloseDisplay(d);
            return 0;
        }
        usleep(10000);
    }
    XCloseDisplay(d);
    return fail(std::string("no viewable window titled \"") + argv[0] + "\"");
}

int cmd_keys(int argc, char** argv)
{
    if (argc < 2) return fail("usage: snap keys WINDOW KEYSYM...");
    Display* d = open_display();
    if (!d) return 1;
    int ev, err, major, minor;
    if (!XTestQueryExtension(d, &ev, &err, &major, &minor))
        return fail("the X server has no XTest extension");
    Window w = std::strtoul(argv[0], nullptr, 0);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    for (int i = 1; i < argc; i++) {
        KeySym sym = XStringToKeysym(argv[i]);
        KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
        if (!code) return fail(std::string("no key for \"") + argv[i] + "\"");
        XTestFakeKeyEvent(d, code, True, 0);
        XTestFakeKeyEvent(d, code, False, 0);
    }
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}

int shift_of(unsigned long mask)
{
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        s++;
    }
    return s;
}

bool grab(Display* d, Window win, int w, int h, pngfile::Image& img)
{
    XImage* x = XGetImage(d, win, 0, 0, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    if (!x) return false;
    img.w = w;
    img.h = h;
    img.rgb.resize((size_t)w * h * 3);
    int rs = shift_of(x->red_mask), gs = shift_of(x->green_mask), bs = shift_of(x->blue_mask);
    unsigned long rm = x->red_mask >> rs, gm = x->green_mask >> gs, bm = x->blue_mask >> bs;
    for (int y = 0; y < h; y++)
        for (int c = 0; c < w; c++) {
            unsigned long p = XGetPixel(x, c, y);
            std::uint8_t* o = &img.rgb[((size_t)y * w + c) * 3];
            o[0] = (std::uint8_t)(((p >> rs) & rm) * 255 / rm);
            o[1] = (std::uint8_t)(((p >> gs) & gm) * 255 / gm);
            o[2] = (std::uint8_t)(((p >> bs) & bm) * 255 / bm);
        }
    XDestroyImage(x);
    return true;
}

int x_error(Display*, XErrorEvent* e)
{
    std::fprintf(
        stderr, "snap: X error, request %d, error code %d\n", e->request_code, e->error_code);
    std::exit(1);
}

int cmd_grab(int argc, char** argv)
{
    if (argc < 4) return fail("usage: snap grab WINDOW W H OUT.png");
    Display* d = open_display();
    if (!d) return 1;
    XSetErrorHandler(x_error);
    Window win = std::strtoul(argv[0], nullptr, 0);
    int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
    // The caller has waited for the frame's flush; the pixels may still be on their way to
    // the server, so take the picture once two grabs 20 ms apart agree.
    pngfile::Image a, b;
    XSync(d, False);
    if (!grab(d, win, w, h, a)) return fail("cannot read the window");
    for (int tries = 0;; tries++) {
        usleep(20000);
        XSync(d, False);
        if (!grab(d, win, w, h, b)) return fail("cannot read the window");
        if (a.rgb == b.rgb) break;
        if (tries == 100) return fail("the window does not keep still");
        a.rgb.swap(b.rgb);
    }
    XCloseDisplay(d);
    std::string error;
    if (!pngfile::write(argv[3], a, error)) return fail(std::string(argv[3]) + ": " + error);
    return 0;
}

int cmd_scale(int argc, char** argv)
{
    if (argc != 4 && argc != 8) return fail("usage: snap scale IN.png OUT.png W H [X Y CW CH]");
    pngfile::Image in, out;
    std::string error;
    if (!pngfile::read(argv[0], in, error)) return fail(std::string(argv[0]) + ": " + error);
    out.w = std::atoi(argv[2]);
    out.h = std::atoi(argv[3]);
    int x0 = 0, y0 = 0, cw = in.w, ch = in.h;
    if (argc == 8) {
        x0 = std::atoi(argv[4]);
        y0 = std::atoi(argv[5]);
        cw = std::atoi(argv[6]);
        ch = std::atoi(argv[7]);
    }
    if (out.w <= 0 || out.h <= 0 || out.w > cw || out.h > ch || x0 < 0 || y0 < 0 ||
        x0 + cw > in.w || y0 + ch > in.h)
        return fail("the crop or the size does not fit the image");
    out.rgb.resize((size_t)out.w * out.h * 3);
    // Each output pixel is the mean of the source pixels whose centres fall into its footprint.
    for (int y = 0; y < out.h; y++) {
        int sy0 = y0 + (int)((long)y * ch / out.h), sy1 = y0 + (int)((long)(y + 1) * ch / out.h);
        for (int x = 0; x < out.w; x++) {
            int sx0 = x0 + (int)((long)x * cw / out.w),
                sx1 = x0 + (int)((long)(x + 1) * cw / out.w);
            long sum[3] = {0, 0, 0}, n = 0;
            for (int sy = sy0; sy < sy1; sy++)
                for (int sx = sx0; sx < sx1; sx++, n++)
                    for (int k = 0; k < 3; k++) sum[k] += in.rgb[((size_t)sy * in.w + sx) * 3 + k];
            for (int k = 0; k < 3; k++)
                out.rgb[((size_t)y * out.w + x) * 3 + k] = (std::uint8_t)((sum[k] + n / 2) / n);
        }
    }
    if (!pngfile::write(argv[1], out, error)) return fail(std::string(argv[1]) + ": " + error);
    return 0;
}

int cmd_check(int argc, char** argv)
{
    if (argc < 3) return fail("usage: snap check W H FILE.png...");
    int w = std::atoi(argv[0]), h = std::atoi(argv[1]);
    int bad = 0;
    // The pictures so far, to find repeats.
    std::vector<std::pair<const pngfile::Image*, std::string>> seen;
    std::vector<pngfile::Image> images(argc);
    for (int i = 2; i < argc; i++) {
        pngfile::Image& img = images[i];
        std::string error;
        if (!pngfile::read(argv[i], img, error)) {
            bad += fail(std::string(argv[i]) + ": " + error);
            continue;
        }
        if (img.w != w || img.h != h) {
            bad += fail(std::string(argv[i]) + ": " + std::to_string(img.w) + " x " +
                std::to_string(img.h) + " pixels, not " + std::to_string(w) + " x " +
                std::to_string(h));
            continue;
        }
        // Not close to one colour: many colours, and many pixels away from the most common one.
        std::map<std::uint32_t, long> counts;
        for (size_t p = 0; p < img.rgb.size(); p += 3)
            counts[(std::uint32_t)img.rgb[p] << 16 | (std::uint32_t)img.rgb[p + 1] << 8 |
                img.rgb[p + 2]]++;
        long most = 0;
        for (const auto& [c, n] : counts) most = std::max(most, n);
        long others = (long)w * h - most;
        if (counts.size() < 100 || others < (long)w * h / 100) {
            bad +=
                fail(std::string(argv[i]) + ": nearly uniform (" + std::to_string(counts.size()) +
                    " colours, " + std::to_string(others) + " pixels off the main colour)");
            continue;
        }
        for (const auto& [other, name] : seen)
            if (other->rgb.size() == img.rgb.size() &&
                std::equal(other->rgb.begin(), other->rgb.end(), img.rgb.begin()))
                bad += fail(std::string(argv[i]) + ": the same picture as " + name);
        seen.push_back({&img, argv[i]});
    }
    return bad ? 1 : 0;
}

int cmd_same(int argc, char** argv)
{
    if (argc != 2) return fail("usage: snap same A.png B.png");
    pngfile::Image a, b;
    std::string error;
    if (!pngfile::read(argv[0], a, error)) return fail(std::string(argv[0]) + ": " + error);
    if (!pngfile::read(argv[1], b, error)) return fail(std::string(argv[1]) + ": " + error);
    if (a.w != b.w || a.h != b.h)
        return fail(std::string(argv[0]) + " is " + std::to_string(a.w) + " x " +
            std::to_string(a.h) + ", " + argv[1] + " " + std::to_string(b.w) + " x " +
            std::to_string(b.h));
    auto [pa, pb] = std::mismatch(a.rgb.begin(), a.rgb.end(), b.rgb.begin());
    if (pa == a.rgb.end()) return 0;
    long p = (pa - a.rgb.begin()) / 3;
    long differ = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3)
        differ += !std::equal(&a.rgb[i], &a.rgb[i] + 3, &b.rgb[i]);
    return fail(std::string(argv[0]) + " and " + argv[1] + " differ in " + std::to_string(differ) +
        " pixels, the first at x " + std::to_string(p % a.w) + " y " + std::to_string(p / a.w));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2) {
        std::string c = argv[1];
        if (c == "window") return cmd_window(argc - 2, argv + 2);
        if (c == "keys") return cmd_keys(argc - 2, argv + 2);
        if (c == "grab") return cmd_grab(argc - 2, argv + 2);
        if (c == "scale") return cmd_scale(argc - 2, argv + 2);
        if (c == "check") return cmd_check(argc - 2, argv + 2);
        if (c == "same") return cmd_same(argc - 2, argv + 2);
    }
    return fail("usage: snap window|keys|grab|scale|check|same ...");
}
