// 3 x 3 matrices: the inverse and determinant that every solid's matrices go through.
#include <gtest/gtest.h>

#include "color/matrix3.h"

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Matrices of mixed signs and magnitudes, as colour matrices and their products are.
std::vector<Matrix3> sample_matrices()
{
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> value(-2.0, 2.0), exponent(-3.0, 3.0);
    std::vector<Matrix3> out;
    for (int n = 0; n < 2000; n++) {
        Matrix3 a;
        for (auto& row : a.m)
            for (double& v : row) v = value(random) * std::pow(10.0, exponent(random));
        out.push_back(a);
    }
    return out;
}

// The inverse and determinant in the other orders their callers have written them: the
// determinant as the sum of the first row times its cofactors, each cofactor of the inverse
// by cyclic indices. Both must give the same bits as the ones here, so that moving a caller
// onto this type leaves its figures as they are.
TEST(Matrix3, InverseAndDeterminantAreTheSameBitsInEitherOrder)
{
    for (const Matrix3& a : sample_matrices()) {
        const auto& m = a.m;
        const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
        const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
        const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
        const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
        ASSERT_TRUE(same_bits(determinant(a), det));
        Matrix3 inv;
        ASSERT_TRUE(invert(a, inv));
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++) {
                const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
                const double cyclic = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
                ASSERT_TRUE(same_bits(inv.m[r][c], cyclic)) << r << c;
            }
    }
}

TEST(Matrix3, InverseTimesTheMatrixIsTheIdentity)
{
    const Matrix3 a = {{{2, 0, 1}, {0, 1, 0}, {1, 0, 1}}};
    Matrix3 inv;
    ASSERT_TRUE(invert(a, inv));
    const Matrix3 expected = {{{1, 0, -1}, {0, 1, 0}, {-1, 0, 2}}};
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) EXPECT_EQ(inv.m[r][c], expected.m[r][c]) << r << c;
    for (const Matrix3& b : sample_matrices()) {
        if (singular(b)) continue;
        ASSERT_TRUE(invert(b, inv));
        const Matrix3 p = multiply(b, inv);
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++) EXPECT_NEAR(p.m[r][c], r == c ? 1 : 0, 1e-6);
    }
}

TEST(Matrix3, SingularMatricesAreRefused)
{
    const struct {
        const char* what;
        Matrix3 m;
        bool inverted; // whether invert still gives an inverse
    } cases[] = {
        {"two rows on one line", {{{1, 2, 3}, {2, 4, 6}, {0, 1, 1}}}, false},
        {"a column of zeros", {{{1, 0, 0}, {2, 0, 0}, {0, 0, 1}}}, false},
        {"not a number", {{{1, 0, 0}, {0, 1, 0}, {0, 0, std::nan("")}}}, false},
        {"infinite", {{{1, 0, 0}, {0, HUGE_VAL, 0}, {0, 0, 1}}}, false},
        // Three chromaticities on one line, to the rounding of the decimals that gave them.
        {"nearly flat", {{{0.3, 0.2, 0.1}, {0.6, 0.4, 0.2 + 1e-13}, {0.1, 0.4, 0.5}}}, true},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(singular(c.m)) << c.what;
        Matrix3 inv = {{{7, 7, 7}, {7, 7, 7}, {7, 7, 7}}};
        EXPECT_EQ(invert(c.m, inv), c.inverted) << c.what;
        if (!c.inverted) { EXPECT_EQ(inv.m[1][1], 7) << c.what << ": touched"; }
    }
    EXPECT_FALSE(singular({{{1e-4, 0, 0}, {0, 1e-4, 0}, {0, 0, 1e-4}}}));
}

TEST(Matrix3, ProductAndImageFollowRowsByColumns)
{
    const Matrix3 a = {{{1, 2, 0}, {0, 1, 0}, {0, 0, 3}}};
    const Matrix3 b = {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}}; // swaps the first two coordinates
    const Matrix3 ab = multiply(a, b);
    const Xyz p = {1, 10, 100};
    const Xyz q = apply(ab, p), expected = apply(a, apply(b, p));
    EXPECT_EQ(q.x, expected.x);
    EXPECT_EQ(q.y, expected.y);
    EXPECT_EQ(q.z, expected.z);
    EXPECT_EQ(q.x, 12);
    EXPECT_EQ(q.y, 1);
    EXPECT_EQ(q.z, 300);
    const Xyz second = a.column(1);
    EXPECT_EQ(second.x, 2);
    EXPECT_EQ(second.y, 1);
    EXPECT_EQ(second.z, 0);
}

} // namespace
