/*
 * Pins down how the two color parameters convert between floats, integers and packed values, and
 * when they ask for blending. The packed kind scales by 255, truncates and keeps 8 bits for each
 * channel, while the float kind stores values outside 0 to 1 as they are and loses them only when
 * packed.
 */
#include <orvo/ParameterColor.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ColorU32Parameter, ConvertsChannelsByTruncationWithoutClamping)
{
    struct Case {
        float red, green, blue, alpha;
        uint32_t packed;
    };
    // Red is the highest byte and alpha the lowest. In the second row 1.5 * 255 = 382.5 becomes
    // 382 = 0x17E and keeps 0x7E; -127.5 becomes -127, whose low byte is 0x81; 510 = 0x1FE keeps
    // 0xFE.
    const Case cases[] = {
        {1.0f, 0.5f, 0.0f, 1.0f, 0xFF7F00FFu},
        {1.5f, -0.5f, 2.0f, 1.0f, 0x7E81FEFFu},
        {0.0f, 0.0f, 0.0f, 0.0f, 0x00000000u},
    };
    orvo::COLOR_U32 color;
    for (const Case& test : cases) {
        color.Set(test.red, test.green, test.blue, test.alpha);
        uint32_t packed = 0;
        color.Get(packed);
        EXPECT_EQ(packed, test.packed) << test.red << " " << test.green;
    }

    color.Set(1.0f, 0.5f, 0.0f, 1.0f);
    float r, g, b, a;
    color.Get(r, g, b, a);
    EXPECT_EQ(r, 1.0f);
    // 0.5 was stored as 127, so it reads back as 127 / 255.
    EXPECT_FLOAT_EQ(g, 0.49803925f);
    EXPECT_EQ(b, 0.0f);

    color.Set(256, 0, 0, 255); // integers keep their low 8 bits
    int ir, ig, ib, ia;
    color.Get(ir, ig, ib, ia);
    EXPECT_EQ(ir, 0);
    EXPECT_EQ(ia, 255);

    orvo::COLOR_U32 fromColor(oxa::Color(2.0f, 0.0f, 0.0f, 1.0f));
    oxa::ColorPacked packed;
    fromColor.GetData(packed);
    EXPECT_EQ(packed.GetRed(), 254);
}

TEST(ColorU32Parameter, NeedsBlendingOnlyForPartialAlpha)
{
    // 1 and 254 sit right beside the two alphas that need no blending.
    const struct {
        int alpha;
        bool blends;
    } cases[] = {{0, false}, {1, true}, {128, true}, {254, true}, {255, false}};
    orvo::COLOR_U32 color;
    for (const auto& test : cases) {
        color.Set(10, 20, 30, test.alpha);
        EXPECT_EQ(color.NeedsBlending(), test.blends) << test.alpha;
    }
}

TEST(ColorF32Parameter, ConvertsIntegersUnmaskedAndBlendsOnPartialAlpha)
{
    orvo::COLOR_F32_4 color;
    oxa::Color value;
    color.GetData(value);
    EXPECT_EQ(value, oxa::Color(1, 1, 1, 1));

    color.Set(255, 255, 255, 255);
    color.GetData(value);
    EXPECT_EQ(value, oxa::Color(1, 1, 1, 1));
    EXPECT_FALSE(color.NeedsBlending());

    color.Set(255, 0, 0, 128);
    color.GetData(value);
    EXPECT_FLOAT_EQ(value.a, 0.5019608f);
    EXPECT_TRUE(color.NeedsBlending());

    // 300 / 255 is stored above 1, neither masked nor clamped.
    color.Set(300, 0, 0, 255);
    color.GetData(value);
    EXPECT_NEAR(value.r, 1.1764706f, 1e-6f);

    // Blending needs an alpha strictly between 0 and 1. NaN fails both comparisons, so it does not
    // blend either.
    const float notBlending[] = {0.0f, 1.0f, 1.5f, -0.25f, std::numeric_limits<float>::quiet_NaN()};
    for (float alpha : notBlending) {
        color.Set(0.0f, 0.0f, 0.0f, alpha);
        EXPECT_FALSE(color.NeedsBlending()) << alpha;
    }

    // Packing brings the truncation back: 510 keeps its low byte, 254.
    color.Set(2.0f, 0.0f, 0.0f, 1.0f);
    oxa::ColorPacked packed;
    color.Get(packed);
    EXPECT_EQ(packed.GetRed(), 254);
    int r, g, b, a;
    color.Get(r, g, b, a);
    EXPECT_EQ(r, 254);
    EXPECT_EQ(a, 255);
}

} // namespace
