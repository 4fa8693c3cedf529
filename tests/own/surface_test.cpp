// The cube's surface mesh: closed, outward, every grid point once.
#include "own/surface.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace own;

TEST(CubeSurface, IsClosedAndOutwardForEveryFineness)
{
    for (int n : {1, 2, 3, 7}) {
        const Surface s = cube_surface(n);
        EXPECT_EQ(s.vertex.size(),
            std::size_t((n + 1) * (n + 1) * (n + 1) - (n - 1) * (n - 1) * (n - 1)));
        EXPECT_EQ(s.triangle.size(), std::size_t(12 * n * n));
        // Closed and consistently turned: each directed edge once, and its reverse once.
        std::map<std::pair<int, int>, int> edges;
        for (const auto& t : s.triangle)
            for (int k = 0; k < 3; k++) edges[{t[k], t[(k + 1) % 3]}]++;
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1);
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
        }
        // Every vertex on the surface; the enclosed volume is the cube's, positive: outward.
        for (const Xyz& p : s.vertex) {
            const bool on_face =
                p.x == 0 || p.x == 1 || p.y == 0 || p.y == 1 || p.z == 0 || p.z == 1;
            EXPECT_TRUE(on_face);
        }
        EXPECT_NEAR(signed_volume(s), 1, 1e-15) << n;
    }
}

TEST(CubeSurface, EachSquareIsCutAlongTheDiagonalOnWhichBothCoordinatesGrow)
{
    // On every face, the edge shared by a square's two triangles joins (u, v) and (u+1, v+1):
    // its ends differ by +-1/n in both coordinates, with the same sign.
    const int n = 4;
    const Surface s = cube_surface(n);
    std::map<std::pair<int, int>, int> edges;
    for (const auto& t : s.triangle)
        for (int k = 0; k < 3; k++)
            edges[{std::min(t[k], t[(k + 1) % 3]), std::max(t[k], t[(k + 1) % 3])}]++;
    int diagonals = 0;
    for (const auto& [edge, count] : edges) {
        const Xyz &a = s.vertex[edge.first], &b = s.vertex[edge.second];
        const double d[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
        int moved = 0;
        double product = 1;
        for (double v : d)
            if (v != 0) moved++, product *= v;
        if (moved == 2) {
            diagonals++;
            EXPECT_GT(product, 0);
        }
    }
    EXPECT_EQ(diagonals, 6 * n * n);
}

TEST(SignedVolume, FlipTurnsItsSign)
{
    Surface s = cube_surface(3);
    for (Xyz& p : s.vertex) p = {2 * p.x, p.y + p.z, 0.5 * p.z};
    EXPECT_NEAR(signed_volume(s), 1, 1e-15);
    flip(s);
    EXPECT_NEAR(signed_volume(s), -1, 1e-15);
}

} // namespace
