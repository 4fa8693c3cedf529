#include "app/frame.h"

#include "app/setmatrix.h"
#include "app/state.h"
#include "color/colorspace.h"
#include "color/solids.h"
#include "render/line.h"
#include "render/optsolid.h"
#include "render/project.h"
#include "render/rgbsolid.h"
#include "render/space_solid.h"
#include "render/surfsolid.h"
#include "render/text.h"
#include "render/zbuffer.h"
#include "solid/optcompute.h"

#include <GL/freeglut.h>

#include <cstdio>

namespace {

const double axis_grey = 0.005;
const double legend_grey = 0.6;
const double bright_grey = 0.8;

// Row of solid n's legend entry, "[n]: legend"; buf holds at least 64 bytes.
void legend_row(char* buf, int n)
{
    std::snprintf(buf, 64, "[%d]: %s", n, solid(n).legend.c_str());
}

// The built-in solids above the readouts, the user's own below them, each in table order.
int legend_y(int n)
{
    const bool own = solid(n).origin != SolidOrigin::builtin;
    int row = 0;
    for (int k = 1; k < n; k++) row += (solid(k).origin != SolidOrigin::builtin) == own;
    return (own ? 165 : 30) + 15 * row;
}

void grey(double level) { glColor4f(level, level, level, 0.0); }

void axis(double X, double Y, double Z)
{
    int ix, iy;
    proj(current_view(), X, Y, Z, ix, iy);
    gline(ixc, iyc, ix, iy);
}

void glyph_x()
{
    int cx, cy;
    proj(current_view(), 1.1, 0, 0, cx, cy);
    gline(cx - 3, cy - 4, cx + 3, cy + 4);
    gline(cx + 3, cy - 4, cx - 3, cy + 4);
}

void glyph_y()
{
    int cx, cy;
    proj(current_view(), 0, 1.1, 0, cx, cy);
    gline(cx - 3, cy - 4, cx, cy);
    gline(cx + 3, cy - 4, cx, cy);
    gline(cx, cy, cx, cy + 4);
}

void glyph_z()
{
    int cx, cy;
    proj(current_view(), 0, 0, 1.1, cx, cy);
    gline(cx - 3, cy - 4, cx + 3, cy - 4);
    gline(cx + 3, cy - 4, cx - 3, cy + 4);
    gline(cx - 3, cy + 4, cx + 3, cy + 4);
}

// Axes through the origin of the other spaces, from -1 to 1 along the horizontal ones in CIELAB
// and CAM16-UCS, from 0 to 1 in xyY, named at their positive ends. The drawn third coordinate
// is -b* (or -b'), so b*'s end is at -1.
void space_axes()
{
    const bool both_ways = space != Space::xyy;
    const double low = both_ways ? -1 : 0;
    int ax, ay, bx, by;
    proj(current_view(), low, 0, 0, ax, ay);
    proj(current_view(), 1, 0, 0, bx, by);
    gline(ax, ay, bx, by);
    proj(current_view(), 0, 0, both_ways ? 1 : 0, ax, ay);
    proj(current_view(), 0, 0, both_ways ? -1 : 1, bx, by);
    gline(ax, ay, bx, by);
    axis(0, 1, 0);
}

void space_name_at(double X, double Y, double Z, const char* name)
{
    int x, y;
    proj(current_view(), X, Y, Z, x, y);
    render_string(x - 4, y + 5, name);
}

void space_names()
{
    const char* const names[3][3] = {{"x", "Y", "y"}, {"a*", "L*", "b*"}, {"a'", "J'", "b'"}};
    const int k = space == Space::xyy ? 0 : space == Space::lab ? 1 : 2;
    const double third = space == Space::xyy ? 1.1 : -1.1;
    space_name_at(1.1, 0, 0, names[k][0]);
    space_name_at(0, 1.1, 0, names[k][1]);
    space_name_at(0, 0, third, names[k][2]);
}

// Axes, glyphs and legend: what the waiting screen and the normal frame share.
void preamble()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    grey(axis_grey);
    draw_axes();
    draw_glyphs();
    grey(legend_grey);
    draw_legend();
}

} // namespace

void draw_axes()
{
    if (space != Space::xyz) {
        space_axes();
        return;
    }
    axis(1, 0, 0);
    axis(0, 0, 1);
    axis(0, 1, 0);
}

void draw_glyphs()
{
    if (space != Space::xyz) {
        space_names();
        return;
    }
    glyph_x();
    glyph_y();
    glyph_z();
}

void draw_yaxis()
{
    grey(axis_grey);
    axis(0, 1, 0);
    glyph_y();
}

void draw_legend()
{
    render_string(0, 15, "[W/S]:wireframe/surface");
    char row[64];
    for (int n = 1; n <= solid_count(); n++) {
        legend_row(row, n);
        render_string(0, legend_y(n), row);
    }
    if (space != Space::xyz) render_string(0, 240, space_legend(space));
}

bool cage_shown() { return cmp != 0 && cmp != model; }

namespace {

// What the kept samples of the other spaces are of: they stay while these do.
struct Kept {
    int solid = 0;
    Space space = Space::xyz;
    int mode = -1;
};
Kept kept_solid, kept_cage;

const SpaceMap& space_map(Space s)
{
    // After the white is known, which is before any frame.
    static const SpaceMap maps[4] = {SpaceMap(Space::xyz), SpaceMap(Space::xyy),
        SpaceMap(Space::lab), SpaceMap(Space::cam16ucs)};
    return maps[static_cast<int>(s)];
}

Shape shape_of(const Solid& s)
{
    switch (s.kind) {
    case SolidKind::optimal: return optimal_shape();
    case SolidKind::rgb: return cube_shape(s.matrices);
    case SolidKind::sampled: return sampled_shape(*s.surface);
    }
    return {};
}

} // namespace

void forget_space_samples()
{
    kept_solid = {};
    kept_cage = {};
}

void in_space(const View& view)
{
    const Kept want{model, space, surface};
    if (kept_solid.solid != want.solid || kept_solid.space != want.space ||
        kept_solid.mode != want.mode) {
        build_space_solid(shape_of(solid(model)), surface == 1, space_map(space));
        kept_solid = want;
    }
    draw_space_solid(view);
    if (!cage_shown()) return;
    if (kept_cage.solid != cmp || kept_cage.space != space) {
        build_space_cage(shape_of(solid(cmp)), space_map(space));
        kept_cage = {cmp, space, 0};
    }
    draw_space_cage(view);
}

void format_theta(char* buf, int degrees) { std::sprintf(buf, "theta=%3d\xB0", degrees); }

void format_phi(char* buf, int degrees) { std::sprintf(buf, "phi  =%3d\xB0", degrees); }

void display()
{
    if (go != 1) return;

    if (kj == 0) {
        preamble();
        grey(bright_grey);
        render_string(0, 135, "Wait a moment...");
        glFlush();
        optcompute();
        // its colours too, while the waiting screen shows, so that no frame waits for them
        loadmatrices(solid(first_of_kind(SolidKind::optimal)).matrices);
        make_sample_colours();
    }
    kj = 1;

    preamble();
    grey(bright_grey);
    char row[64];
    legend_row(row, model);
    render_string(0, legend_y(model), row);
    char buf[16];
    format_theta(buf, ith);
    render_string(0, 120, buf);
    format_phi(buf, iph);
    render_string(0, 135, buf);
    if (cage_shown()) {
        std::snprintf(row, sizeof row, "[+]: %s", solid(cmp).legend.c_str());
        render_string(0, 105, row);
    }

    if (surface == 1) {
        ngrid = 200;
        dgrid = 0.005;
    } else {
        ngrid = 10;
        dgrid = 0.1;
    }
    setmatrix();
    zclear();
    const View view = current_view();
    const Solid& shown = solid(model);
    const bool optimal = shown.kind == SolidKind::optimal;
    if (space != Space::xyz) {
        in_space(view);
        // The names again, over a solid that reaches past the axes' ends.
        grey(axis_grey);
        space_names();
    } else {
        switch (shown.kind) {
        case SolidKind::optimal: optsolid(view, surface != 0); break;
        case SolidKind::rgb: rgbsolid(view, ngrid, dgrid); break;
        case SolidKind::sampled: surfsolid(view, *shown.surface, ngrid, dgrid); break;
        }
        if (cage_shown()) {
            const Solid& c = solid(cmp);
            switch (c.kind) {
            case SolidKind::optimal: optcage(view); break;
            case SolidKind::rgb: rgbcage(view, c.matrices); break;
            case SolidKind::sampled: surfcage(view, *c.surface); break;
            }
        }
        if (optimal && cp + sp < 0) draw_yaxis();
    }
    glFlush();

    glutIdleFunc(nullptr);
    go = 0;
}
