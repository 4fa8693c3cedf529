// Solids seen in xyY, CIELAB and CAM16-UCS: the viewer's kept samples drawn in batches against
// a plain per-sample renderer that carries each sample into the space itself, pixel for pixel;
// and the surface a closed skin of dots in every space and view.
#include "render/space_solid.h"
#include "render/winners.h"

#include "app/setmatrix.h"
#include "app/state.h"
#include "color/colorspace.h"
#include "color/refwhite.h"
#include "color/solids.h"
#include "linked_sanitizer.h"
#include "own/pcs_frame.h"
#include "own/profile.h"
#include "own/sampled.h"
#include "render/project.h"
#include "render/space_sampler.h"
#include "render/zbuffer.h"
#include "scene.h"
#include "test_profiles.h"
#include "zplot.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Canvas {
    gld::Rgb px[gld::H][gld::W];
};

struct Collect final : SpaceSink {
    std::vector<Xyz> xyz;
    void add(const Xyz& p, const double*) override { xyz.push_back(p); }
};

// Each sample carried into the space by its own definition, projected and depth-tested alone.
void plain(const std::vector<Xyz>& samples, Space s, bool white)
{
    const SpaceMap map(s);
    const View v = current_view();
    glPointSize(1.0);
    glBegin(GL_POINTS);
    for (const Xyz& p : samples) {
        double d[3];
        if (!map.drawn(p, d)) continue;
        int r = 255, g = 255, b = 255, ix, iy;
        if (!white) rgb(p.x, p.y, p.z, r, g, b);
        proj(v, d[0], d[1], d[2], ix, iy);
        zplot(ix, iy, getz(v, d[0], d[1], d[2]), r, g, b);
    }
    glEnd();
}

SampledSurface table_surface()
{
    own::Profile profile;
    const testprofiles::Bytes bytes = testprofiles::table_squared(testprofiles::table_matrix);
    EXPECT_EQ(own::read_profile(bytes.data(), bytes.size(), "t.icc", profile), "");
    own::carry(own::pcs_to_frame({xxn, 1, zzn}), profile.surface);
    return own::sampled_surface(profile.surface, own::surface_cells);
}

struct SpaceSolid : ::testing::Test {
    static void SetUpTestSuite()
    {
        scene::startup(); // batches in two parts, as the viewer draws them
        scene::solid();
        sampled = std::make_unique<SampledSurface>(table_surface());
    }
    static std::unique_ptr<SampledSurface> sampled;

    // Solid n of the table, or 0 for the table-based profile's surface.
    static Shape shape(int n)
    {
        if (n == 0) return sampled_shape(*sampled);
        const Solid& s = solid(n);
        return s.kind == SolidKind::optimal ? optimal_shape() : cube_shape(s.matrices);
    }
    static void colours_of(int n)
    {
        model = n == 0 ? 1 : n;
        setmatrix();
    }
    std::unique_ptr<Canvas> expected = std::make_unique<Canvas>();
    std::unique_ptr<double[]> expected_z = std::make_unique<double[]>(canvas_w * canvas_h);
};
std::unique_ptr<SampledSurface> SpaceSolid::sampled;

const char* name_of(int n) { return n == 0 ? "table profile" : solid(n).key.c_str(); }

TEST_F(SpaceSolid, SameDepthsAndPixelsAsThePlainRendererForEachSolidModeSpaceAndView)
{
    struct Case {
        int shown, compared; // 0: the table-based profile's surface; compared -1: no cage
        bool surface;
        Space space;
        int theta, phi;
    };
    // Under a sanitizer every fifth runs (the first, sixth and eleventh): a light surface with a
    // cage, the optimal solid's surface in xyY, and a table's wireframe with a cage.
    const Case cases[] = {
        {1, 5, true, Space::cam16ucs, 55, 45},
        {4, 1, true, Space::lab, 34, 221},
        {5, -1, true, Space::lab, 0, 0},
        {5, 4, false, Space::lab, 90, 135},
        {2, -1, false, Space::cam16ucs, 12, 300},
        {5, -1, true, Space::xyy, 12, 300},
        {0, 5, true, Space::cam16ucs, 34, 221},
        {3, 0, false, Space::xyy, 55, 45},
        {1, -1, true, Space::lab, 55, 45},
        {4, 5, true, Space::xyy, 90, 135},
        {0, 3, false, Space::xyy, 0, 0},
    };
    CaseSample sample(5);
    for (const Case& c : cases) {
        if (!sample.take()) continue;
        const std::string where = std::string(name_of(c.shown)) +
            (c.surface ? " surface " : " wireframe ") + space_word(c.space) + " " +
            std::to_string(c.theta) + "/" + std::to_string(c.phi);
        colours_of(c.shown);
        scene::view(c.theta, c.phi);
        const SpaceMap map(c.space);
        Collect solid_samples, cage_samples;
        if (c.surface)
            sample_surface(shape(c.shown), map, solid_samples);
        else
            sample_lines(shape(c.shown), map, solid_samples);
        if (c.compared >= 0) sample_lines(shape(c.compared), map, cage_samples);

        zclear();
        gld::reset();
        plain(solid_samples.xyz, c.space, false);
        plain(cage_samples.xyz, c.space, true);
        std::memcpy(expected->px, gld::st.canvas, sizeof gld::st.canvas);
        std::memcpy(expected_z.get(), zbuf, sizeof zbuf);

        zclear();
        gld::reset();
        ASSERT_EQ(build_space_solid(shape(c.shown), c.surface, map), (int)solid_samples.xyz.size());
        draw_space_solid(current_view());
        if (c.compared >= 0) {
            ASSERT_EQ(build_space_cage(shape(c.compared), map), (int)cage_samples.xyz.size());
            draw_space_cage(current_view());
        }
        ASSERT_EQ(std::memcmp(expected_z.get(), zbuf, sizeof zbuf), 0)
            << "depths differ, " << where;
        long covered = 0;
        for (double cell : zbuf) covered += cell > -1000.0;
        ASSERT_GT(covered, 2000) << "the solid is drawn at all, " << where;
        ASSERT_EQ(scene::first_difference(expected->px, gld::st.canvas), "") << where;
    }
}

// The pixels of the solid's outline that show the background: those not covered that the
// canvas's edge cannot reach through other uncovered pixels. Their count, and how far the
// deepest lies from an uncovered pixel that it can reach (steps to a side or a corner).
struct Holes {
    long outline = 0, holes = 0;
    int deepest = 0;
};

Holes holes_of(const double* z)
{
    std::vector<int> seen(canvas_cells, 0); // 1 outside, 2 covered
    std::vector<int> queue;
    for (int c = 0; c < canvas_cells; c++) {
        if (z[c] > -1000.0) {
            seen[c] = 2;
            continue;
        }
        const int x = c / canvas_h, y = c % canvas_h;
        if (x == 0 || y == 0 || x == canvas_w - 1 || y == canvas_h - 1) {
            seen[c] = 1;
            queue.push_back(c);
        }
    }
    for (std::size_t i = 0; i < queue.size(); i++) {
        const int c = queue[i], x = c / canvas_h, y = c % canvas_h;
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= canvas_w || n[1] >= canvas_h) continue;
            const int k = n[0] * canvas_h + n[1];
            if (seen[k] == 0) {
                seen[k] = 1;
                queue.push_back(k);
            }
        }
    }
    // Distance of each pixel from the outside, in steps to any of its eight neighbours.
    std::vector<int> depth(canvas_cells, -1);
    queue.clear();
    for (int c = 0; c < canvas_cells; c++)
        if (seen[c] == 1) {
            depth[c] = 0;
            queue.push_back(c);
        }
    for (std::size_t i = 0; i < queue.size(); i++) {
        const int c = queue[i], x = c / canvas_h, y = c % canvas_h;
        for (int dx = -1; dx <= 1; dx++)
            for (int dy = -1; dy <= 1; dy++) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= canvas_w || ny >= canvas_h) continue;
                const int k = nx * canvas_h + ny;
                if (depth[k] < 0) {
                    depth[k] = depth[c] + 1;
                    queue.push_back(k);
                }
            }
    }
    Holes h;
    for (int c = 0; c < canvas_cells; c++) {
        if (seen[c] == 1) continue;
        h.outline++;
        if (seen[c] == 0) {
            h.holes++;
            if (depth[c] > h.deepest) h.deepest = depth[c];
        }
    }
    return h;
}

// In surface mode every pixel inside the outline holds a dot: at most 0.1 % of them may show
// the background, and none deeper than 2 pixels inside, for every solid in every space at the
// five views of the speed table.
TEST_F(SpaceSolid, SurfaceIsAClosedSkinInEverySpaceAndView)
{
    const int views[][2] = {{55, 45}, {34, 221}, {0, 0}, {90, 135}, {12, 300}};
    // Under a sanitizer: the table's surface in xyY and Adobe RGB's in CAM16-UCS.
    CaseSample sample(11);
    for (int n = 0; n <= builtin_solids; n++)
        for (Space s : {Space::xyy, Space::lab, Space::cam16ucs}) {
            if (!sample.take()) continue;
            colours_of(n);
            build_space_solid(shape(n), true, SpaceMap(s));
            for (const auto& v : views) {
                scene::view(v[0], v[1]);
                zclear();
                gld::reset();
                draw_space_solid(current_view());
                const Holes h = holes_of(zbuf);
                const std::string where = std::string(name_of(n)) + " " + space_word(s) + " " +
                    std::to_string(v[0]) + "/" + std::to_string(v[1]);
                EXPECT_GT(h.outline, 2000) << where; // the solid is drawn at all
                EXPECT_LE(h.holes * 1000, h.outline) << where;
                EXPECT_LE(h.deepest, 2) << where;
            }
        }
}

// A wireframe keeps its lines: each line's dots, in order from its start, lie within one pixel
// of the next in the space, so that no view shows a gap in it; a line whose ends the space has a
// point for is drawn whole.
TEST_F(SpaceSolid, WireframeLinesRunWithoutGaps)
{
    CaseSample sample(3);
    for (int n = 0; n <= builtin_solids; n++)
        for (Space sp : {Space::xyy, Space::lab, Space::cam16ucs}) {
            if (!sample.take()) continue;
            const Shape sh = shape(n);
            const SpaceMap map(sp);
            Collect dots;
            sample_lines(sh, map, dots);
            std::size_t k = 0;
            int whole = 0;
            for (int line = 0; line < sh.lines; line++) {
                const Xyz start = sh.line_at(sh, line, 0),
                          end = sh.line_at(sh, line, sh.line_roots);
                double a[3], b[3];
                if (!map.drawn(start, a) || !map.drawn(end, b)) {
                    // Runs through black in xyY: its dots are skipped, to the next line's start.
                    while (k < dots.xyz.size() &&
                        !(dots.xyz[k].x == sh.line_at(sh, line + 1, 0).x &&
                            dots.xyz[k].y == sh.line_at(sh, line + 1, 0).y &&
                            dots.xyz[k].z == sh.line_at(sh, line + 1, 0).z))
                        k++;
                    continue;
                }
                ASSERT_LT(k, dots.xyz.size());
                ASSERT_EQ(dots.xyz[k].x, start.x) << "line " << line;
                double prev[3];
                map.drawn(dots.xyz[k], prev);
                for (k++;; k++) {
                    ASSERT_LT(k, dots.xyz.size()) << "line " << line << " has no end";
                    double p[3];
                    ASSERT_TRUE(map.drawn(dots.xyz[k], p));
                    const double d = std::hypot(p[0] - prev[0], p[1] - prev[1], p[2] - prev[2]);
                    ASSERT_LE(d, 1.0 / 200)
                        << name_of(n) << " " << space_word(sp) << " line " << line;
                    std::memcpy(prev, p, sizeof prev);
                    if (dots.xyz[k].x == end.x && dots.xyz[k].y == end.y && dots.xyz[k].z == end.z)
                        break;
                }
                k++;
                whole++;
            }
            EXPECT_GT(whole, sh.lines * 3 / 4) << name_of(n) << " " << space_word(sp);
        }
}

} // namespace
