// A table-based profile's solid drawn from its sampled surface: the viewer's batches against the
// plain per-sample code, pixel for pixel, and against the RGB cube of a matrix it samples.
#include "render/surfsolid.h"

#include "app/state.h"
#include "color/colorspace.h"
#include "color/refwhite.h"
#include "color/solids.h"
#include "linked_sanitizer.h"
#include "own/pcs_frame.h"
#include "own/profile.h"
#include "own/sampled.h"
#include "reference.h"
#include "render/rgbsolid.h"
#include "render/winners.h"
#include "render/zbuffer.h"
#include "scene.h"
#include "test_profiles.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

struct Picture {
    gld::Rgb px[gld::H][gld::W];
    double z[canvas_w * canvas_h];
    int points[gld::H][gld::W];
};

// The canvas, the depth buffer and the points drawn at each pixel of one batch on a cleared
// depth buffer and a black canvas.
template <class Draw> void draw(Draw d, Picture& p)
{
    zclear();
    gld::reset();
    d();
    std::memcpy(p.px, gld::st.canvas, sizeof p.px);
    std::memcpy(p.z, zbuf, sizeof p.z);
    std::memset(p.points, 0, sizeof p.points);
    for (const gld::Call& c : gld::st.calls)
        if (c.op == gld::Op::Vertex2i) p.points[(int)c.a[1]][(int)c.a[0]]++;
}

// A table's surface, read as the viewer reads it and carried into its frame.
SampledSurface from_profile(const testprofiles::Bytes& bytes)
{
    own::Profile profile;
    EXPECT_EQ(own::read_profile(bytes.data(), bytes.size(), "t.icc", profile), "");
    own::carry(own::pcs_to_frame({xxn, 1, zzn}), profile.surface);
    return own::sampled_surface(profile.surface, own::surface_cells);
}

// The cube under m sampled exactly: every vertex m times its RGB point.
SampledSurface from_matrix(const Matrices& m, int cells)
{
    own::Surface s = own::cube_surface(cells);
    for (Xyz& p : s.vertex) p = apply(m.to_xyz(), p);
    return own::sampled_surface(s, cells);
}

struct SurfSolid : ::testing::Test {
    static void SetUpTestSuite() { scene::startup(); }
    void SetUp() override { loadmatrices(solid(first_of_kind(SolidKind::optimal)).matrices); }
    std::unique_ptr<Picture> expected = std::make_unique<Picture>();
    std::unique_ptr<Picture> actual = std::make_unique<Picture>();
};

// The start view, both ends of theta, phi where the solid turns its other faces to the viewer,
// and 34/221, where the white corner leaves the canvas.
const int views[][2] = {{55, 45}, {0, 0}, {90, 0}, {90, 135}, {55, 136}, {34, 221}, {12, 300}};

TEST_F(SurfSolid, SameDepthsPixelsAndColoursAsThePlainCodeOneColouredPointPerPixel)
{
    double mirrored[3][3];
    for (int r = 0; r < 3; r++) {
        mirrored[r][0] = testprofiles::table_matrix[r][1];
        mirrored[r][1] = testprofiles::table_matrix[r][0];
        mirrored[r][2] = testprofiles::table_matrix[r][2];
    }
    // Curved faces; a cube the other way round; a Lab table, bent near black.
    const SampledSurface surfaces[] = {
        from_profile(testprofiles::table_squared(testprofiles::table_matrix)),
        from_profile(testprofiles::table_linear(mirrored)),
        from_profile(testprofiles::table_lab())};
    CaseSample cases(5);
    for (const SampledSurface& s : surfaces)
        for (int dense : {0, 1})
            for (const auto& v : views) {
                if (!cases.take()) continue;
                const std::string where = std::string(dense ? "surface " : "wireframe ") +
                    std::to_string(v[0]) + "/" + std::to_string(v[1]);
                scene::view(v[0], v[1]);
                const int n = dense ? 200 : 10;
                const double step = dense ? 0.005 : 0.1;
                draw([&] { reference::surfsolid(s, n, step); }, *expected);
                draw([&] { surfsolid(current_view(), s, n, step); }, *actual);
                ASSERT_EQ(std::memcmp(expected->z, actual->z, sizeof actual->z), 0)
                    << "depth buffers differ, " << where;
                ASSERT_EQ(scene::first_difference(expected->px, actual->px), "") << where;
                long covered = 0;
                for (int y = 0; y < gld::H; y++)
                    for (int x = 0; x < gld::W; x++) {
                        const int want = expected->points[y][x] ? 1 : 0;
                        ASSERT_EQ(actual->points[y][x], want) << x << ", " << y << " " << where;
                        covered += want;
                    }
                EXPECT_GT(covered, 500) << where;
                EXPECT_EQ(part_cells[0].ncovered, 0);
            }
}

// The lines of a sampled surface run where the cube's lines run: a surface that samples a
// matrix exactly draws the same picture as that matrix's cube, but where two dots of nearly equal
// depth meet at an edge of the cube and the last bits of their depths settle which one wins.
TEST_F(SurfSolid, ASurfaceSamplingAMatrixDrawsItsCube)
{
    CaseSample cases(11);
    for (int model = 1; model <= builtin_solids; model++) {
        if (solid(model).kind != SolidKind::rgb) continue;
        const Matrices& m = solid(model).matrices;
        loadmatrices(m);
        // A grid finer than the stepped lines and one far coarser.
        for (int cells : {64, 3}) {
            const SampledSurface s = from_matrix(m, cells);
            for (int dense : {0, 1})
                for (const auto& v : views) {
                    if (!cases.take()) continue;
                    scene::view(v[0], v[1]);
                    const int n = dense ? 200 : 10;
                    const double step = dense ? 0.005 : 0.1;
                    draw([&] { rgbsolid(current_view(), n, step); }, *expected);
                    draw([&] { surfsolid(current_view(), s, n, step); }, *actual);
                    long covered = 0, differ = 0;
                    for (int y = 0; y < gld::H; y++)
                        for (int x = 0; x < gld::W; x++) {
                            covered += expected->points[y][x];
                            ASSERT_EQ(expected->points[y][x], actual->points[y][x])
                                << x << ", " << y;
                            differ += !(expected->px[y][x] == actual->px[y][x]);
                        }
                    ASSERT_GT(covered, 1000);
                    EXPECT_LE(differ, covered / 1000)
                        << "model " << model << ", " << cells << " cells, "
                        << (dense ? "surface " : "wireframe ") << v[0] << "/" << v[1];
                }
        }
    }
}

// A sampled surface as a cage over an RGB solid, and an RGB solid's cage over a sampled
// surface: the white wireframe through the depths the shown solid left, as the plain code draws.
TEST_F(SurfSolid, CagesOverAndOfASurfaceAsThePlainCodeDrawsThem)
{
    const SampledSurface s = from_profile(testprofiles::table_squared(testprofiles::table_matrix));
    const Matrices& p3 = solid(2).matrices;
    CaseSample cases(5);
    for (const auto& v : views)
        for (int dense : {0, 1}) {
            if (!cases.take()) continue;
            scene::view(v[0], v[1]);
            const int n = dense ? 200 : 10;
            const double step = dense ? 0.005 : 0.1;
            const std::string where = std::string(dense ? "surface " : "wireframe ") +
                std::to_string(v[0]) + "/" + std::to_string(v[1]);

            loadmatrices(p3);
            draw(
                [&] {
                    reference::rgbsolid(n, step);
                    reference::surfcage(s);
                },
                *expected);
            draw(
                [&] {
                    rgbsolid(current_view(), n, step);
                    surfcage(current_view(), s);
                },
                *actual);
            ASSERT_EQ(std::memcmp(expected->z, actual->z, sizeof actual->z), 0) << where;
            ASSERT_EQ(scene::first_difference(expected->px, actual->px), "") << where;

            loadmatrices(solid(first_of_kind(SolidKind::optimal)).matrices);
            draw(
                [&] {
                    reference::surfsolid(s, n, step);
                    reference::cage(2);
                },
                *expected);
            draw(
                [&] {
                    surfsolid(current_view(), s, n, step);
                    rgbcage(current_view(), p3);
                },
                *actual);
            ASSERT_EQ(std::memcmp(expected->z, actual->z, sizeof actual->z), 0) << where;
            ASSERT_EQ(scene::first_difference(expected->px, actual->px), "") << where;
        }
}

} // namespace
