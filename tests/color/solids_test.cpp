// The table of solids.
#include "color/solids.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

bool same_matrices(const Matrices& a, const Matrices& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(Solids, TheFiveBuiltInSolidsInTheViewersOrder)
{
    struct Row {
        const char *key, *name, *legend;
        SolidKind kind;
    };
    const Row rows[] = {
        {"srgb", "sRGB", "sRGB", SolidKind::rgb},
        {"p3-d65", "P3-D65", "P3-D65", SolidKind::rgb},
        {"adobe-rgb", "Adobe RGB", "Adobe RGB", SolidKind::rgb},
        {"rec2020", "Rec. 2020", "Rec. 2020", SolidKind::rgb},
        {"optimal", "Optimal solid of D65", "Optimal solid", SolidKind::optimal},
    };
    ASSERT_GE(solid_count(), builtin_solids);
    for (int n = 1; n <= builtin_solids; n++) {
        const Row& r = rows[n - 1];
        EXPECT_EQ(solid(n).key, r.key);
        EXPECT_EQ(solid(n).name, r.name);
        EXPECT_EQ(solid(n).legend, r.legend);
        EXPECT_EQ(solid(n).kind, r.kind);
        EXPECT_EQ(find_solid(r.key), n);
    }
    EXPECT_EQ(first_of_kind(SolidKind::optimal), 5);
    EXPECT_EQ(first_of_kind(SolidKind::rgb), 1);
    EXPECT_EQ(find_solid("sRGB"), 0); // keys are matched exactly
    EXPECT_EQ(find_solid(""), 0);
}

// The optimal solid is shown in the widest space: Rec. 2020's two matrices, to the bit.
TEST(Solids, OptimalSolidIsColouredThroughRec2020)
{
    EXPECT_TRUE(same_matrices(solid(5).matrices, solid(4).matrices));
    EXPECT_FALSE(same_matrices(solid(1).matrices, solid(4).matrices));
}

// A cube image's corners, of either kind: through an RGB solid's matrix, or at the grid points
// of a surface sampling the same matrix, which must be the same corners, each from its own face.
TEST(Solids, CubeCornersOfBothKinds)
{
    const Solid& rgb = solid(2);
    const Matrix3 m = rgb.matrices.to_xyz();
    auto sampled = std::make_shared<SampledSurface>();
    const int n = 2;
    sampled->cells = n;
    sampled->face_point.resize(6 * (n + 1) * (n + 1));
    for (int face = 0; face < 6; face++)
        for (int u = 0; u <= n; u++)
            for (int v = 0; v <= n; v++) {
                double c[3];
                const int axis = face / 2;
                c[axis] = face % 2;
                c[(axis + 1) % 3] = double(u) / n;
                c[(axis + 2) % 3] = double(v) / n;
                sampled->face_point[(face * (n + 1) + u) * (n + 1) + v] =
                    apply(m, {c[0], c[1], c[2]});
            }
    Solid surface = rgb;
    surface.kind = SolidKind::sampled;
    surface.surface = sampled;
    const Solid* const kinds[] = {&rgb, &surface};

    for (int r = 0; r <= 1; r++)
        for (int g = 0; g <= 1; g++)
            for (int b = 0; b <= 1; b++) {
                Xyz sum = {0, 0, 0};
                for (int c = 0; c < 3; c++)
                    if ((c == 0 && r) || (c == 1 && g) || (c == 2 && b)) {
                        const Xyz column = m.column(c);
                        sum = {sum.x + column.x, sum.y + column.y, sum.z + column.z};
                    }
                for (const Solid* s : kinds) {
                    const Xyz p = cube_corner(*s, r, g, b);
                    EXPECT_DOUBLE_EQ(p.x, sum.x) << r << g << b;
                    EXPECT_DOUBLE_EQ(p.y, sum.y) << r << g << b;
                    EXPECT_DOUBLE_EQ(p.z, sum.z) << r << g << b;
                }
            }
}

// In a child process, so that the table of this one stays as the other tests expect.
TEST(SolidsDeathTest, GrowsAtRunTimeKeepingEarlierNumbers)
{
    EXPECT_EXIT(
        {
            const int before = solid_count();
            Solid extra = solid(1);
            extra.key = "test-extra";
            extra.name = extra.legend = "Test extra";
            const int n = add_solid(extra);
            const bool ok = n == before + 1 && solid_count() == before + 1 &&
                find_solid("test-extra") == n && solid(n).name == "Test extra" &&
                find_solid("srgb") == 1 && solid(5).key == "optimal";
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
