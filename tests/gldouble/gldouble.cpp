/*
 * Implements the GL and freeglut functions as plain C functions that act on one shared State
 * instead of a window. rec counts a call and, while recording is on, appends it to the call
 * stream; the functions then keep the arguments that later drawing reads, so a colour, array
 * pointer or viewport must be set before the draw that uses it. Points, pixel images and clears
 * change the canvas, while text goes to its own list. Callbacks are stored and not run here, and
 * glutMainLoop returns at once. A use outside the supported subset prints a message and aborts.
 */
#include "gldouble.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/freeglut.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gld {

namespace {
// Never destroyed, so a handler at exit can still read the calls.
State& state_storage = *new State;

// Indexed by the value of Op, so the strings must stand in the enumerators' order. The assertion
// below compares only the lengths: it catches a name left out, not two names swapped.
const char* const names[] = {"glClearColor", "glClear", "glOrtho", "glViewport", "glLoadIdentity",
    "glPointSize", "glBegin", "glEnd", "glColor4f", "glVertex2i", "glRasterPos2i",
    "glutBitmapCharacter", "glFlush", "glFinish", "glutInitWindowPosition", "glutInitWindowSize",
    "glutInit", "glutInitDisplayMode", "glutCreateWindow", "glutDisplayFunc", "glutReshapeFunc",
    "glutKeyboardFunc", "glutSpecialFunc", "glutIdleFunc", "glutMainLoop", "glutPostRedisplay",
    "glutMouseFunc", "glutMotionFunc", "glutCreateMenu", "glutAddMenuEntry", "glutAddSubMenu",
    "glutAttachMenu", "glutMenuStatusFunc", "glEnableClientState", "glDisableClientState",
    "glVertexPointer", "glColorPointer", "glDrawArrays", "glEnable", "glDisable", "glAlphaFunc",
    "glPixelStorei", "glWindowPos2i", "glDrawPixels"};
static_assert(sizeof(names) / sizeof(names[0]) == (int)Op::Count_);

// The count goes up even when recording is off, so count() stays right while the stream stops
// growing. Arguments not passed stay 0, which keeps unused slots equal when calls are compared.
void rec(Op op, double a0 = 0, double a1 = 0, double a2 = 0, double a3 = 0, double a4 = 0,
    double a5 = 0, void* fn = nullptr)
{
    state_storage.counts[(int)op]++;
    if (state_storage.recording) state_storage.calls.push_back({op, {a0, a1, a2, a3, a4, a5}, fn});
}
} // namespace

State& st = state_storage;

const char* name(Op op) { return names[(int)op]; }

bool operator==(const Call& x, const Call& y)
{
    // Compares the bytes of the doubles, so 0.0 and -0.0 differ and a NaN equals a NaN of the same
    // bits.
    return x.op == y.op && std::memcmp(x.a, y.a, sizeof x.a) == 0 && x.fn == y.fn;
}

std::string describe(const Call& c)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s(%.17g, %.17g, %.17g, %.17g, %.17g, %.17g; %p)", name(c.op),
        c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5], c.fn);
    return buf;
}

// Also closes an open batch and switches the client arrays off. The array pointers, colours,
// viewport height, pixel and alpha settings, menus and title keep their values, as do recording
// and keep_texts.
void reset()
{
    st.calls.clear();
    std::memset(st.counts, 0, sizeof st.counts);
    std::memset(st.canvas, 0, sizeof st.canvas);
    st.texts.clear();
    st.begun = -1;
    st.vertex_array = st.colour_array = false;
}

std::uint64_t count(Op op) { return st.counts[(int)op]; }

std::uint8_t to8(float f)
{
    // Written as a negation so that a NaN, for which the comparison is false, gives 0 too.
    if (!(f > 0.0f)) return 0;
    if (f >= 1.0f) return 255;
    // Rounds to nearest in the default rounding mode, ties to even: 0.5 gives 127.5 and so 128.
    return (std::uint8_t)std::lrint(f * 255.0f);
}

bool write_ppm(const std::string& path, const Rgb (&img)[H][W])
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", W, H);
    // Items of 3 bytes rely on Rgb having no padding; a full write returns 800 * 600 = 480000
    // items.
    bool ok = std::fwrite(img, 3, (size_t)W * H, f) == (size_t)W * H;
    // fclose stands first so that the file is closed even after a short write; it also flushes the
    // buffer, so a full disk may show only here.
    return std::fclose(f) == 0 && ok;
}

} // namespace gld

using gld::Op;
using gld::st;

extern "C" {

void* glutBitmap9By15 = nullptr;

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a)
{
    gld::rec(Op::ClearColor, r, g, b, a);
    st.clear[0] = r;
    st.clear[1] = g;
    st.clear[2] = b;
    st.clear[3] = a;
}

void glClear(GLbitfield mask)
{
    gld::rec(Op::Clear, mask);
    // Only the colour bit touches the canvas and the texts; other bits of the mask are just
    // recorded.
    if (mask & GL_COLOR_BUFFER_BIT) {
        gld::Rgb c{gld::to8(st.clear[0]), gld::to8(st.clear[1]), gld::to8(st.clear[2])};
        for (auto& row : st.canvas)
            for (auto& px : row) px = c;
        st.texts.clear();
    }
}

// Recorded without effect: no projection is applied, so glVertex2i takes its coordinates directly
// as canvas columns and rows.
void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f)
{
    gld::rec(Op::Ortho, l, r, b, t, n, f);
}
void glViewport(GLint x, GLint y, GLsizei w, GLsizei h)
{
    gld::rec(Op::Viewport, x, y, w, h);
    st.viewport_h = h;
}
void glLoadIdentity() { gld::rec(Op::LoadIdentity); }
void glPointSize(GLfloat s) { gld::rec(Op::PointSize, s); }

void glBegin(GLenum mode)
{
    // -1 marks no open batch because GL_POINTS itself is 0.
    if (st.begun != -1) {
        std::fprintf(stderr, "gldouble: glBegin inside a batch\n");
        std::abort();
    }
    gld::rec(Op::Begin, mode);
    st.begun = (int)mode;
}

void glEnd()
{
    if (st.begun == -1) {
        std::fprintf(stderr, "gldouble: glEnd outside a batch\n");
        std::abort();
    }
    gld::rec(Op::End);
    st.begun = -1;
}

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    gld::rec(Op::Color4f, r, g, b, a);
    st.colour[0] = r;
    st.colour[1] = g;
    st.colour[2] = b;
    st.colour[3] = a;
}

void glVertex2i(GLint x, GLint y)
{
    gld::rec(Op::Vertex2i, x, y);
    if (st.begun != GL_POINTS) {
        std::fprintf(stderr, "gldouble: glVertex2i outside a GL_POINTS batch\n");
        std::abort();
    }
    // y is the row itself, so y = 0 lands in the top row, unlike glDrawPixels, which counts from
    // the bottom. A point off the canvas is recorded and counted but not plotted.
    if (x >= 0 && x < gld::W && y >= 0 && y < gld::H)
        st.canvas[y][x] = {gld::to8(st.colour[0]), gld::to8(st.colour[1]), gld::to8(st.colour[2])};
}

namespace {
bool* client_array(GLenum array)
{
    if (array == GL_VERTEX_ARRAY) return &st.vertex_array;
    if (array == GL_COLOR_ARRAY) return &st.colour_array;
    std::fprintf(stderr, "gldouble: client array %#x not supported\n", array);
    std::abort();
}
} // namespace

void glEnableClientState(GLenum array)
{
    gld::rec(Op::EnableClientState, array);
    *client_array(array) = true;
}

void glDisableClientState(GLenum array)
{
    gld::rec(Op::DisableClientState, array);
    *client_array(array) = false;
}

void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* p)
{
    gld::rec(Op::VertexPointer, size, type, stride);
    if (size != 2 || type != GL_INT || stride != 0) {
        std::fprintf(stderr, "gldouble: only packed pairs of GLint as vertices\n");
        std::abort();
    }
    // Keeps the address only: the array is read when glDrawArrays runs, so it must still be alive
    // then. The recorded call leaves the pointer out, so buffers at different addresses give equal
    // calls.
    st.vertices = static_cast<const int*>(p);
}

void glColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* p)
{
    gld::rec(Op::ColorPointer, size, type, stride);
    if (size != 4 || type != GL_FLOAT || stride != 0) {
        std::fprintf(stderr, "gldouble: only packed GLfloat RGBA as colours\n");
        std::abort();
    }
    st.colours = static_cast<const float*>(p);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    gld::rec(Op::DrawArrays, mode, first, count);
    if (mode != GL_POINTS || st.begun != -1 || !st.vertex_array || !st.vertices ||
        (st.colour_array && !st.colours)) {
        std::fprintf(stderr, "gldouble: glDrawArrays only of GL_POINTS from set arrays\n");
        std::abort();
    }
    // Opens the batch by hand so that glVertex2i accepts the points without a glBegin or glEnd
    // entering the stream. With both arrays on, two points record 1 + 2 * 2 = 5 calls.
    st.begun = GL_POINTS;
    for (GLint i = first; i < first + count; i++) {
        if (st.colour_array) {
            // Element 3 has its colour at floats 12 to 15 and its position at ints 6 and 7. The
            // last colour drawn stays current after the call.
            const float* c = st.colours + 4 * i;
            glColor4f(c[0], c[1], c[2], c[3]);
        }
        glVertex2i(st.vertices[2 * i], st.vertices[2 * i + 1]);
    }
    st.begun = -1;
}

namespace {
bool* capability(GLenum cap)
{
    if (cap == GL_ALPHA_TEST) return &st.alpha_test;
    std::fprintf(stderr, "gldouble: capability %#x not supported\n", cap);
    std::abort();
}
} // namespace

void glEnable(GLenum cap)
{
    gld::rec(Op::Enable, cap);
    *capability(cap) = true;
}

void glDisable(GLenum cap)
{
    gld::rec(Op::Disable, cap);
    *capability(cap) = false;
}

void glAlphaFunc(GLenum func, GLclampf ref)
{
    gld::rec(Op::AlphaFunc, func, ref);
    if (func != GL_GREATER) {
        std::fprintf(stderr, "gldouble: only GL_GREATER as the alpha test\n");
        std::abort();
    }
    st.alpha_ref = ref;
}

void glPixelStorei(GLenum pname, GLint param)
{
    gld::rec(Op::PixelStorei, pname, param);
    if (pname != GL_UNPACK_ROW_LENGTH || param < 0) {
        std::fprintf(stderr, "gldouble: only GL_UNPACK_ROW_LENGTH to store pixels\n");
        std::abort();
    }
    st.row_length = param;
}

void glWindowPos2i(GLint x, GLint y)
{
    gld::rec(Op::WindowPos2i, x, y);
    st.window_pos[0] = x;
    st.window_pos[1] = y;
}

void glDrawPixels(GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid* pixels)
{
    gld::rec(Op::DrawPixels, width, height, format, type);
    if (format != GL_RGBA || type != GL_UNSIGNED_INT_8_8_8_8_REV || st.begun != -1) {
        std::fprintf(stderr, "gldouble: glDrawPixels only of packed RGBA outside a batch\n");
        std::abort();
    }
    const auto* p = static_cast<const std::uint32_t*>(pixels);
    // A row length of 0 means packed rows. With width 2 and row length 5, row 1 starts at p[5],
    // and the three pixels between are skipped.
    const int stride = st.row_length > 0 ? st.row_length : width;
    for (int j = 0; j < height; j++)
        for (int i = 0; i < width; i++) {
            const std::uint32_t px = p[(size_t)j * stride + i]; // red in the lowest byte
            const std::uint8_t alpha = (std::uint8_t)(px >> 24);
            // GL compares the alpha as a float, alpha / 255
            if (st.alpha_test && !((float)alpha / 255.0f > st.alpha_ref)) continue;
            const int x = st.window_pos[0] + i;
            // Row j = 0 is the bottom of the image while canvas rows count from the top, hence the
            // flip: with viewport height 600 and position 0, j = 0 goes to row 599.
            const int y = st.viewport_h - 1 - (st.window_pos[1] + j); // from the top
            if (x >= 0 && x < gld::W && y >= 0 && y < gld::H)
                st.canvas[y][x] = {(std::uint8_t)(px & 255), (std::uint8_t)(px >> 8 & 255),
                    (std::uint8_t)(px >> 16 & 255)};
        }
}

void glRasterPos2i(GLint x, GLint y)
{
    gld::rec(Op::RasterPos2i, x, y);
    if (!st.keep_texts) return;
    // The colour is taken now, as GL latches it with the raster position, so a later glColor4f
    // does not alter this text.
    gld::Rgb c{gld::to8(st.colour[0]), gld::to8(st.colour[1]), gld::to8(st.colour[2])};
    st.texts.push_back({x, y, "", c});
}

void glFlush() { gld::rec(Op::Flush); }
void glFinish() { gld::rec(Op::Finish); }

void glutBitmapCharacter(void* font, int character)
{
    gld::rec(Op::BitmapCharacter, character, 0, 0, 0, 0, 0, font);
    // Adds to the string that the last glRasterPos2i began. With none since the last clear or
    // reset, the character is only recorded.
    if (st.keep_texts && !st.texts.empty()) st.texts.back().s.push_back((char)character);
}

void glutInitWindowPosition(int x, int y) { gld::rec(Op::InitWindowPosition, x, y); }
void glutInitWindowSize(int w, int h) { gld::rec(Op::InitWindowSize, w, h); }
void glutInit(int* argc, char** argv) { gld::rec(Op::Init, *argc, 0, 0, 0, 0, 0, argv); }
void glutInitDisplayMode(unsigned int mode) { gld::rec(Op::InitDisplayMode, mode); }

int glutCreateWindow(const char* title)
{
    gld::rec(Op::CreateWindow);
    st.title = title;
    return 1;
}

void glutDisplayFunc(void (*f)())
{
    gld::rec(Op::DisplayFunc, 0, 0, 0, 0, 0, 0, (void*)f);
    st.display = f;
}
void glutReshapeFunc(void (*f)(int, int))
{
    gld::rec(Op::ReshapeFunc, 0, 0, 0, 0, 0, 0, (void*)f);
    st.reshape = f;
}
void glutKeyboardFunc(void (*f)(unsigned char, int, int))
{
    gld::rec(Op::KeyboardFunc, 0, 0, 0, 0, 0, 0, (void*)f);
    st.keyboard = f;
}
void glutSpecialFunc(void (*f)(int, int, int))
{
    gld::rec(Op::SpecialFunc, 0, 0, 0, 0, 0, 0, (void*)f);
    st.special = f;
}
void glutIdleFunc(void (*f)())
{
    gld::rec(Op::IdleFunc, 0, 0, 0, 0, 0, 0, (void*)f);
    st.idle = f;
}
void glutMouseFunc(void (*f)(int, int, int, int))
{
    gld::rec(Op::MouseFunc, 0, 0, 0, 0, 0, 0, (void*)f);
    st.mouse = f;
}
void glutMotionFunc(void (*f)(int, int))
{
    gld::rec(Op::MotionFunc, 0, 0, 0, 0, 0, 0, (void*)f);
    st.motion = f;
}
int glutCreateMenu(void (*f)(int))
{
    gld::rec(Op::CreateMenu, 0, 0, 0, 0, 0, 0, (void*)f);
    st.menu = f;
    // Ids start at 1, leaving 0 for no menu, and entries now go to the new menu. If a submenu is
    // made first it gets 1 and its parent 2, so adding it stores menu 2 with value 1.
    st.current_menu = ++st.menus;
    return st.current_menu;
}
void glutAddMenuEntry(const char* label, int value)
{
    gld::rec(Op::AddMenuEntry, value);
    st.menu_entries.push_back({st.current_menu, label, value, false});
}
void glutAddSubMenu(const char* label, int submenu)
{
    gld::rec(Op::AddSubMenu, submenu);
    st.menu_entries.push_back({st.current_menu, label, submenu, true});
}
void glutAttachMenu(int button)
{
    gld::rec(Op::AttachMenu, button);
    st.attached_menu = st.current_menu;
    st.attached_button = button;
}
void glutMenuStatusFunc(void (*f)(int, int, int))
{
    gld::rec(Op::MenuStatusFunc, 0, 0, 0, 0, 0, 0, (void*)f);
    st.menustatus = f;
}
void glutMainLoop() { gld::rec(Op::MainLoop); }
void glutPostRedisplay() { gld::rec(Op::PostRedisplay); }

} // extern "C"
