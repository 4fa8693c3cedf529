// The table of solids.
#include "color/solids.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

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
