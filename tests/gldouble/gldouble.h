#pragma once
// A recording stand-in for the GL and freeglut entry points the viewer calls.
// It keeps the call stream and plots every vertex of a GL_POINTS batch into an
// 800 x 600 memory canvas, with colours converted to 8 bits as GL converts them.
// glDrawArrays of GL_POINTS is recorded, then each element it draws as GL defines it: a
// glColor4f of its colour when the colour array is on, and a glVertex2i of its position; so
// points and colours are seen alike however they were handed over. glDrawPixels of packed RGBA
// (red lowest) at a glWindowPos2i goes onto the canvas pixel by pixel, through the alpha test
// when it is on (GL_GREATER only), placed by the height of the last glViewport.

#include <cstdint>
#include <string>
#include <vector>

namespace gld {

enum class Op : std::uint8_t {
    ClearColor,
    Clear,
    Ortho,
    Viewport,
    LoadIdentity,
    PointSize,
    Begin,
    End,
    Color4f,
    Vertex2i,
    RasterPos2i,
    BitmapCharacter,
    Flush,
    Finish,
    InitWindowPosition,
    InitWindowSize,
    Init,
    InitDisplayMode,
    CreateWindow,
    DisplayFunc,
    ReshapeFunc,
    KeyboardFunc,
    SpecialFunc,
    IdleFunc,
    MainLoop,
    PostRedisplay,
    MouseFunc,
    MotionFunc,
    CreateMenu,
    AddMenuEntry,
    AddSubMenu,
    AttachMenu,
    MenuStatusFunc,
    EnableClientState,
    DisableClientState,
    VertexPointer,
    ColorPointer,
    DrawArrays,
    Enable,
    Disable,
    AlphaFunc,
    PixelStorei,
    WindowPos2i,
    DrawPixels,
    Count_
};

const char* name(Op op);

// One call: its operation and its arguments as doubles (ints and floats convert exactly);
// a callback registration keeps the function pointer in fn.
struct Call {
    Op op;
    double a[6];
    void* fn;
};
bool operator==(const Call& x, const Call& y);
std::string describe(const Call& c);

constexpr int W = 800;
constexpr int H = 600;

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// A string drawn with the bitmap font: where, what and in which 8-bit grey.
struct Text {
    int x, y;
    std::string s;
    Rgb colour;
};

// One entry of a menu made with glutCreateMenu: a choice with its value, or a submenu's id.
struct MenuEntry {
    int menu; // the id glutCreateMenu returned, from 1
    std::string label;
    int value;    // the callback's value, or the submenu's id
    bool submenu; // added with glutAddSubMenu
};

struct State {
    bool recording = true;   // keep every call in `calls`
    std::vector<Call> calls; // the call stream since the last reset
    std::uint64_t counts[(int)Op::Count_] = {};
    Rgb canvas[H][W];               // [row][column]
    std::vector<Text> texts;        // bitmap strings since the last clear
    bool keep_texts = true;         // keep `texts` (which allocates; off where nothing may)
    float colour[4] = {1, 1, 1, 1}; // current colour
    float clear[4] = {0, 0, 0, 0};  // clear colour
    int begun = -1;                 // primitive of the open batch, -1 outside one
    bool vertex_array = false;      // client arrays on
    bool colour_array = false;
    const int* vertices = nullptr;  // glVertexPointer's (2 GLint a vertex, packed)
    const float* colours = nullptr; // glColorPointer's (4 GLfloat a colour, packed)
    bool alpha_test = false;
    float alpha_ref = 0;        // glAlphaFunc's reference, GL_GREATER
    int row_length = 0;         // GL_UNPACK_ROW_LENGTH
    int viewport_h = H;         // the window's height, as the last glViewport gave it
    int window_pos[2] = {0, 0}; // glWindowPos2i's, from the window's bottom-left
    bool in_text = false;
    void (*display)() = nullptr;
    void (*reshape)(int, int) = nullptr;
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*special)(int, int, int) = nullptr;
    void (*idle)() = nullptr;
    void (*mouse)(int, int, int, int) = nullptr;
    void (*motion)(int, int) = nullptr;
    void (*menu)(int) = nullptr; // the callback of the menus made
    void (*menustatus)(int, int, int) = nullptr;
    std::vector<MenuEntry> menu_entries;
    int menus = 0;         // menus made
    int current_menu = 0;  // where entries go
    int attached_menu = 0; // the menu attached to attached_button, 0 none
    int attached_button = -1;
    std::string title;
};

extern State& st;

// Forgets calls, counts and texts and fills the canvas with black; callbacks stay.
void reset();
std::uint64_t count(Op op);

// 8-bit value of a colour component, as GL writes it to an 8-bit channel.
std::uint8_t to8(float f);

// Canvas as binary PPM.
bool write_ppm(const std::string& path, const Rgb (&img)[H][W]);

} // namespace gld
