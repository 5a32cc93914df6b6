/*
 * Checks the four-float colour against its packed 32-bit form in both directions. Going to bytes,
 * a value is scaled by 255, truncated and cut to its low eight bits, so out-of-range input wraps
 * instead of clamping. Going back, each byte is multiplied by one float constant.
 */
#include <base/Color.h>
#include <base/ColorPacked.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace {

TEST(Color, DefaultsAreOpaqueWhite)
{
    const oxa::Color color;
    EXPECT_EQ(color, oxa::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(oxa::ColorPacked().GetValue(), 0xFFFFFFFFu);
}

TEST(ColorPacked, RedIsTheMostSignificantByte)
{
    const oxa::ColorPacked packed(0x11, 0x22, 0x33, 0x44);
    EXPECT_EQ(packed.GetValue(), 0x11223344u);
    EXPECT_EQ(packed.GetRed(), 0x11);
    EXPECT_EQ(packed.GetAlpha(), 0x44);

    // Integers keep their low 8 bits.
    EXPECT_EQ(oxa::ColorPacked(0x1FF, -1, 256, 0x180).GetValue(), 0xFFFF0080u);

    oxa::ColorPacked edited(0x11223344u);
    edited.SetGreen(0xAB);
    edited.SetAlpha(0x01);
    EXPECT_EQ(edited.GetValue(), 0x11AB3301u);
}

TEST(ColorPacked, FloatsBecomeBytesTruncatedWithTheLowEightBitsKept)
{
    const struct {
        float value;
        uint8_t byte;
    } cases[] = {
        {0.0f, 0},
        {1.0f, 255},
        {0.5f, 127},    // 127.5
        {0.999f, 254},  // 254.745
        {1.5f, 0x7E},   // 382.5 -> 382
        {2.0f, 0xFE},   // 510
        {-1.0f, 0x01},  // -255
        {-0.5f, 0x81},  // -127.5 -> -127
        {-0.001f, 0},   // -0.255 truncates to 0
        {1e30f, 0},     // far beyond 64 bits: a multiple of 256
        {std::numeric_limits<float>::infinity(), 0},
        {-std::numeric_limits<float>::infinity(), 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(oxa::ColorPacked::ByteFromFloat(c.value), c.byte);
    }
    EXPECT_EQ(oxa::ColorPacked(1.0f, 0.5f, 0.0f, 2.0f).GetValue(), 0xFF7F00FEu);
    // Color keeps the out-of-range alpha of 1.5 until it is packed; then 382 wraps to 0x7E, where
    // clamping would give 0xFF.
    EXPECT_EQ(oxa::Color(1.0f, 0.5f, 0.0f, 1.5f).GetPacked().GetValue(), 0xFF7F007Eu);
}

TEST(ColorPacked, BytesBecomeFloatsThroughTheSinglePrecisionReciprocal)
{
    // The bit pattern is compared because a constant one step away could pass an approximate check
    // yet change the products below.
    EXPECT_EQ(std::bit_cast<uint32_t>(oxa::ColorPacked::kByteToFloat), 0x3B808081u);
    const oxa::Color color(oxa::ColorPacked(0xFF804000u));
    EXPECT_EQ(color.r, 255.0f * oxa::ColorPacked::kByteToFloat);
    EXPECT_EQ(color.g, 128.0f * oxa::ColorPacked::kByteToFloat);
    EXPECT_EQ(color.b, 64.0f * oxa::ColorPacked::kByteToFloat);
    EXPECT_EQ(color.a, 0.0f);

    // Every byte survives the way to a float and back.
    for (uint32_t byte = 0; byte < 256; ++byte) {
        // Green runs down while red runs up, and the two never match since their sum is odd, so
        // channels swapped in one direction would show.
        const oxa::ColorPacked packed(int32_t(byte), int32_t(255 - byte), 0, int32_t(byte));
        EXPECT_EQ(oxa::ColorPacked(oxa::Color(packed)), packed) << byte;
    }
}

} // namespace
