// gtest before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include "shown.h"

#include "app/state.h"
#include "scene.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

namespace shown {

using xh::Viewer;

namespace {

struct Expected {
    std::vector<gld::Rgb> canvas; // [row][column]
    std::vector<gld::Text> texts;
};

// The frame the double draws for the same state, once per look and process.
const Expected& expected(const Look& l)
{
    static std::map<Look, Expected> cache;
    auto it = cache.find(l);
    if (it != cache.end()) return it->second;
    scene::solid();
    model = l.model;
    surface = l.surface;
    cmp = l.cmp;
    space = l.space;
    scene::view(l.theta, l.phi);
    gld::st.recording = false;
    scene::frame();
    cmp = 0;
    space = Space::xyz;
    Expected e;
    e.canvas.assign(&gld::st.canvas[0][0], &gld::st.canvas[0][0] + gld::W * gld::H);
    e.texts = gld::st.texts;
    return cache[l] = std::move(e);
}

// The pixels a bitmap string may cover: the 9 x 15 font's cells, 9 columns each, from 11 rows
// above the baseline to 3 below it (the glyphs seen on the window use rows -10 to +3).
struct Box {
    int x0, y0, x1, y1; // inclusive
    bool has(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};
Box box(const gld::Text& t) { return {t.x, t.y - 11, t.x + 9 * (int)t.s.size() - 1, t.y + 3}; }

struct Canvas {
    gld::Rgb px[gld::H][gld::W];
};
std::unique_ptr<Canvas> to_canvas(const std::vector<gld::Rgb>& px, int w)
{
    auto c = std::make_unique<Canvas>();
    for (int y = 0; y < gld::H; y++)
        for (int x = 0; x < gld::W; x++) c->px[y][x] = px[(size_t)y * w + x];
    return c;
}

// Empty if the window shows the expected frame: every pixel equal, except that inside a
// string's box the string's grey is also allowed; every string has left some of its grey;
// beyond the 800 x 600 canvas only the clear colour.
std::string difference(const Expected& e, const xh::Image& a)
{
    if (a.w < gld::W || a.h < gld::H) return "window image missing or too small";
    std::vector<Box> boxes;
    for (const gld::Text& t : e.texts) boxes.push_back(box(t));
    for (int y = 0; y < gld::H; y++)
        for (int x = 0; x < gld::W; x++) {
            const gld::Rgb &want = e.canvas[(size_t)y * gld::W + x], &got = a.at(x, y);
            if (got == want) continue;
            bool text = false;
            for (size_t i = 0; i < boxes.size() && !text; i++)
                text = boxes[i].has(x, y) && got == e.texts[i].colour;
            if (!text)
                return "first differing pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                    "): expected " + rgb(want) + " actual " + rgb(got);
        }
    for (size_t i = 0; i < e.texts.size(); i++) {
        const gld::Text& t = e.texts[i];
        bool covered = false; // drawn again later at the same place, in another grey
        for (size_t j = i + 1; j < e.texts.size(); j++)
            covered |= e.texts[j].x == t.x && e.texts[j].y == t.y;
        if (covered || t.s.empty()) continue;
        int n = 0;
        for (int y = std::max(0, boxes[i].y0); y <= boxes[i].y1; y++)
            for (int x = std::max(0, boxes[i].x0); x <= boxes[i].x1; x++)
                n += a.at(x, y) == t.colour;
        if (n < 2 * (int)t.s.size())
            return "text \"" + t.s + "\" at row " + std::to_string(t.y) + " is missing";
    }
    for (int y = 0; y < a.h; y++)
        for (int x = 0; x < a.w; x++)
            if ((x >= gld::W || y >= gld::H) && !(a.at(x, y) == clear_grey))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                    ") beyond the canvas is " + rgb(a.at(x, y)) + ", not the clear colour";
    return "";
}

} // namespace

std::string str(const Look& l)
{
    char b[64];
    std::snprintf(b, sizeof b, "model%d_%s_theta%d_phi%d", l.model, l.surface ? "surface" : "wire",
        l.theta, l.phi);
    if (l.cmp) std::snprintf(b + std::strlen(b), sizeof b - std::strlen(b), "_cmp%d", l.cmp);
    if (l.space != Space::xyz)
        std::snprintf(b + std::strlen(b), sizeof b - std::strlen(b), "_%s", space_word(l.space));
    return b;
}

std::string rgb(const gld::Rgb& c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

void expect_shows(const Viewer& v, const Look& l, int timeout_ms, int w, int h)
{
    const Expected& e = expected(l);
    long busy = std::count_if(
        e.canvas.begin(), e.canvas.end(), [](const gld::Rgb& c) { return !(c == clear_grey); });
    ASSERT_GT(busy, 1000) << "the expected canvas of " << str(l) << " is nearly blank";
    double end = xh::now_ms() + timeout_ms;
    xh::Image img;
    std::string diff;
    do {
        img = v.grab(w, h);
        diff = difference(e, img);
        if (diff.empty()) return;
        xh::sleep_ms(20);
    } while (xh::now_ms() < end);
    std::string dir = FAILURE_DIR;
    mkdir(dir.c_str(), 0755);
    std::string stem = dir + "/" + str(l);
    gld::write_ppm(stem + "_expected.ppm", to_canvas(e.canvas, gld::W)->px);
    if (img.w >= gld::W && img.h >= gld::H)
        gld::write_ppm(stem + "_actual.ppm", to_canvas(img.px, img.w)->px);
    ADD_FAILURE() << str(l) << ": " << diff << " (pictures in " << stem << "_*.ppm)";
}

std::unique_ptr<Viewer> launch(
    const std::vector<std::string>& env, const std::vector<std::string>& args)
{
    auto v = std::make_unique<Viewer>(env, true, args);
    EXPECT_TRUE(v->find_window())
        << "no viewable window titled \"Gamuts in the XYZ space\"; stderr: " << v->err();
    EXPECT_EQ(v->wait_flushes(2), 2) << "the first frame flushes twice";
    return v;
}

void expect_no_frame(const Viewer& v, long flushes, const char* after)
{
    xh::settle();
    EXPECT_EQ(v.flushes(), flushes) << "a frame was drawn after " << after;
}

} // namespace shown
