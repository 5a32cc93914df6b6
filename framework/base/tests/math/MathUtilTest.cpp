/*
 * Pins the edge behavior of the scalar math helpers: signed zeros, ties, inclusive bounds, root
 * counts and special bit patterns. The tests share no state and use fixed inputs, so they can run
 * in any order.
 */
#include <base/MathUtil.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

TEST(MathUtil, ZeroCountsAsPositive)
{
    EXPECT_EQ(oxa::Sign(0.0f), 1.0f);
    EXPECT_EQ(oxa::Sign(-0.0f), 1.0f);
    EXPECT_EQ(oxa::Sign(-2.0f), -1.0f);
    EXPECT_TRUE(oxa::IsSameSignNotStrictly(0.0f, 5.0f));
    EXPECT_FALSE(oxa::IsSameSignNotStrictly(0.0f, -5.0f));
    EXPECT_TRUE(oxa::IsSameSignNotStrictly(-1.0f, -5.0f));
}

TEST(MathUtil, MinAndMaxReturnTheFirstArgumentOnATie)
{
    // -0 and +0 compare equal but keep their sign bits, so the winner shows.
    EXPECT_TRUE(std::signbit(oxa::Min(-0.0f, 0.0f)));
    EXPECT_FALSE(std::signbit(oxa::Min(0.0f, -0.0f)));
    EXPECT_TRUE(std::signbit(oxa::Max(-0.0f, 0.0f)));
    EXPECT_FALSE(std::signbit(oxa::Max(0.0f, -0.0f)));
    EXPECT_EQ(oxa::Min3Values(3.0f, -1.0f, 2.0f), -1.0f);
    EXPECT_EQ(oxa::Max3Values(3.0f, -1.0f, 7.0f), 7.0f);
}

TEST(MathUtil, RangeAndEqualityIncludeTheirBounds)
{
    // 1.5 and 0.5 are exact in binary, so the difference equals the tolerance without rounding and
    // the bound itself is tested.
    EXPECT_TRUE(oxa::IsEqual(1.0f, 1.5f, 0.5f));
    EXPECT_FALSE(oxa::IsEqual(1.0f, 1.6f, 0.5f));
    EXPECT_TRUE(oxa::IsInRange(1.0f, 1.0f, 2.0f));
    EXPECT_TRUE(oxa::IsInRange(2.0f, 1.0f, 2.0f));
    EXPECT_FALSE(oxa::IsInRange(2.01f, 1.0f, 2.0f));
}

TEST(MathUtil, SolveQuadratic)
{
    struct Case {
        float a, b, c;
        int32_t count;
        float root0, root1;
    };
    // The root order fits (-b + sqrt(d)) / 2a coming first. For 1, -3, 2 that is (3 + 1) / 2 = 2,
    // then 1; for -1, 3, -2 it is (-3 + 1) / -2 = 1, then 2.
    const Case cases[] = {
        {0.0f, 0.0f, 5.0f, 0, 0, 0},   // no equation at all, whatever c is
        {0.0f, 2.0f, -4.0f, 1, 2, 0},  // linear
        {1.0f, -2.0f, 1.0f, 1, 1, 0},  // discriminant exactly 0
        {1.0f, -3.0f, 2.0f, 2, 2, 1},  // root0 is the larger for a > 0
        {-1.0f, 3.0f, -2.0f, 2, 1, 2}, // and the smaller for a < 0
        {1.0f, 0.0f, 1.0f, 0, 0, 0},   // no real root
    };
    for (const Case& c : cases) {
        // No case has -99 as a root, so an output still at -99 was left alone.
        float root0 = -99.0f, root1 = -99.0f;
        // A wrong count ends the test here, because the root checks below make sense only for the
        // right one.
        ASSERT_EQ(oxa::SolveQuadratic(c.a, c.b, c.c, root0, root1), c.count) << c.a << " " << c.b << " " << c.c;
        if (c.count >= 1)
            EXPECT_NEAR(root0, c.root0, 1e-6f);
        else
            EXPECT_EQ(root0, -99.0f) << "nothing is written without a root";
        if (c.count == 2)
            EXPECT_NEAR(root1, c.root1, 1e-6f);
        else
            EXPECT_EQ(root1, -99.0f) << "root1 is written only with two roots";
    }
}

TEST(MathUtil, SpecialFloatsHaveTheirBitPatterns)
{
    EXPECT_TRUE(std::isnan(oxa::MATH_F32_QNAN.f));
    EXPECT_TRUE(std::isnan(oxa::MATH_F32_SNAN.f));
    EXPECT_EQ(oxa::MATH_F32_POSITIVE_INFINITE.f, INFINITY);
    EXPECT_EQ(oxa::MATH_F32_NEGATIVE_INFINITE.f, -INFINITY);
    const float snan = oxa::MATH_F32_SNAN.f;
    // isnan accepts quiet and signaling NaNs alike, so the bits are compared too: 0xFFBFFFFF has
    // an exponent of all ones and a clear top mantissa bit, the usual mark of a signaling NaN.
    uint32_t bits;
    std::memcpy(&bits, &snan, sizeof(bits));
    EXPECT_EQ(bits, 0xFFBFFFFFu);
}

} // namespace
