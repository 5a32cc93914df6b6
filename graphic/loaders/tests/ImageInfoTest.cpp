/*
 * Checks how ImageInfo fits requested sizes and formats to the policy held by Configuration, which
 * is shared state. Set and SetSize do the fitting, and Set marks the description as adjusted when
 * something changed. SetLevelSize depends on that mark, so it has to come after Set.
 */
#include <loaders/Configuration.h>
#include <loaders/ImageInfo.h>

#include <gtest/gtest.h>

namespace {

// Sets a policy for one test and puts the defaults back afterwards.
class ImageInfoTest : public testing::Test {
protected:
    // gtest runs this even after a failed assertion, so a policy cannot leak into the next test.
    void TearDown() override { gfx_tools::Configuration::Set(gfx_tools::Configuration()); }

    static void Policy(bool powerOfTwo, bool square, bool roundUp)
    {
        gfx_tools::Configuration policy;
        // The limit is above the default 1024, so only the oversized cases reach it. Fields not
        // set here keep their defaults.
        policy.maxWidth = policy.maxHeight = policy.maxDepth = 4096;
        policy.powerOfTwoOnly = powerOfTwo;
        policy.squareOnly = square;
        policy.roundUp = roundUp;
        gfx_tools::Configuration::Set(policy);
    }
};

TEST_F(ImageInfoTest, DefaultsClampToTheMaximumAndRecomputeLevelSizes)
{
    const gfx_tools::Configuration defaults;
    EXPECT_EQ(defaults.maxWidth, 1024u);
    EXPECT_EQ(defaults.minDepth, 1u);
    EXPECT_TRUE(defaults.roundUp);
    EXPECT_FALSE(defaults.powerOfTwoOnly);

    gfx_tools::ImageInfo info;
    // Only the width exceeds 1024. The height of 300 stays, since the defaults do not ask for
    // powers of two.
    info.Set(2000, 300, 1, gfx_tools::PIXELFORMAT_ARGB_8888, gfx_tools::FormatHint{2});
    info.SetLevelSize(0, 12345);
    EXPECT_EQ(info.width, 1024);
    EXPECT_EQ(info.height, 300);
    EXPECT_EQ(info.fileWidth, 2000);
    EXPECT_EQ(info.fileHeight, 300);
    EXPECT_NE(info.adjusted, 0u);
    // The given 12345 bytes described the 2000-wide image, so the size is computed from the
    // clamped one: 1,228,800 bytes.
    EXPECT_EQ(info.levelSizes[0], 1024u * 300u * 4u);
    EXPECT_EQ(info.levelSizes[3], 0u);
    info.SetLevelSize(3, 1);
    // Each level halves the sides and rounds down: 1024 / 8 = 128 and 300 / 8 = 37.
    EXPECT_EQ(info.levelSizes[3], 128u * 37u * 4u);
    EXPECT_EQ(info.formatHint.GetSource8Bit(), gfx_tools::FormatHint::SOURCE8BIT_LUMINANCE);

    // A size the policy accepts is not adjusted and keeps the given bytes.
    info.Set(64, 32, 1, gfx_tools::PIXELFORMAT_DXT1, gfx_tools::FormatHint{0});
    info.SetLevelSize(0, 999);
    EXPECT_EQ(info.adjusted, 0u);
    EXPECT_EQ(info.levelSizes[0], 999u);
    // Levels past the last are ignored, counts are capped.
    info.SetLevelSize(gfx_tools::ImageInfo::kMaxLevels, 5);
    info.SetLevelCount(100);
    EXPECT_EQ(info.levelCount, gfx_tools::ImageInfo::kMaxLevels);
}

TEST_F(ImageInfoTest, InvalidFormatsBecomeArgb8888)
{
    for (int32_t format : {0, 28, 30, 49, -3}) {
        gfx_tools::ImageInfo info;
        info.Set(16, 16, 1, static_cast<gfx_tools::EnumPixelFormat>(format), gfx_tools::FormatHint{0});
        EXPECT_EQ(info.pixelFormat, gfx_tools::PIXELFORMAT_ARGB_8888) << format;
        EXPECT_EQ(info.requestedPixelFormat, gfx_tools::PIXELFORMAT_ARGB_8888) << format;
        // 16 x 16 fits the policy, so the replaced format alone must set the flag.
        EXPECT_NE(info.adjusted, 0u) << format;
        info.SetLevelSize(1, 1);
        EXPECT_EQ(info.levelSizes[1], 8u * 8u * 4u);
    }
}

TEST_F(ImageInfoTest, PowerOfTwoAndSquarePolicies)
{
    // Rounding 300 gives 512 upwards and 256 downwards. Squaring 512 x 128 takes the longer side
    // when rounding up and the shorter one otherwise. 5000 ends at the 4096 limit.
    const struct {
        bool powerOfTwo, square, roundUp;
        uint32_t w, h;
        uint16_t expectedW, expectedH;
    } cases[] = {
        {true, false, true, 300, 256, 512, 256},   {true, false, false, 300, 256, 256, 256},
        {true, false, true, 1, 3, 1, 4},           {false, true, true, 512, 128, 512, 512},
        {false, true, false, 512, 128, 128, 128},  {true, true, true, 300, 100, 512, 512},
        {true, false, true, 5000, 2, 4096, 2},
    };
    for (const auto& c : cases) {
        Policy(c.powerOfTwo, c.square, c.roundUp);
        gfx_tools::ImageInfo info;
        info.Set(c.w, c.h, 1, gfx_tools::PIXELFORMAT_RGB_565, gfx_tools::FormatHint{0});
        EXPECT_EQ(info.width, c.expectedW) << c.w << 'x' << c.h;
        EXPECT_EQ(info.height, c.expectedH) << c.w << 'x' << c.h;
        EXPECT_EQ(info.adjusted != 0, c.expectedW != c.w || c.expectedH != c.h);
    }
    // Huge sizes neither loop forever nor wrap around.
    Policy(true, false, true);
    gfx_tools::ImageInfo info;
    // The next power of two above 0x80000001 is 2^32, which a 32-bit value cannot hold, so
    // doubling until large enough would wrap to zero. The depth of 0 must come out as 1.
    info.SetSize(0xFFFFFFFFu, 0x80000001u, 0);
    EXPECT_EQ(info.width, 4096);
    EXPECT_EQ(info.height, 4096);
    EXPECT_EQ(info.depth, 1);
}

} // namespace
