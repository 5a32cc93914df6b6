#include <loaders/PixelFormat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace gfx_tools;

TEST(PixelFormat, CatalogueNamesEveryValue)
{
    EXPECT_STREQ(PixelFormat::GetPixelFormatString(PIXELFORMAT_UNKNOWN), "PIXELFORMAT_UNKNOWN");
    EXPECT_STREQ(PixelFormat::GetPixelFormatString(PIXELFORMAT_DXT1), "PIXELFORMAT_DXT1");
    EXPECT_EQ(PIXELFORMAT_DXT1, 27);
    EXPECT_STREQ(PixelFormat::GetPixelFormatString(PIXELFORMAT_DXT2), "PIXELFORMAT_DXT2");
    EXPECT_STREQ(PixelFormat::GetPixelFormatString(PIXELFORMAT_XBGR_4444), "PIXELFORMAT_XBGR_4444");
    EXPECT_EQ(PIXELFORMAT_XBGR_4444, 48);
    // Outside the catalogue: read as unknown, never past the table.
    EXPECT_STREQ(PixelFormat::GetPixelFormatString(static_cast<EnumPixelFormat>(49)), "PIXELFORMAT_UNKNOWN");
    EXPECT_STREQ(PixelFormat::GetPixelFormatString(static_cast<EnumPixelFormat>(-1)), "PIXELFORMAT_UNKNOWN");
    EXPECT_EQ(PixelFormat::GetPixelFormat(static_cast<EnumPixelFormat>(49)), nullptr);

    // Every name is unique and starts with the common prefix.
    for (int32_t a = 0; a < PIXELFORMAT_COUNT; ++a) {
        const char* name = PixelFormat::GetPixelFormatString(static_cast<EnumPixelFormat>(a));
        EXPECT_EQ(std::strncmp(name, "PIXELFORMAT_", 12), 0) << name;
        for (int32_t b = 0; b < a; ++b)
            EXPECT_STRNE(name, PixelFormat::GetPixelFormatString(static_cast<EnumPixelFormat>(b)));
    }
}

TEST(PixelFormat, DescriptorsAndTheirAccessors)
{
    for (EnumPixelFormat invalid : {PIXELFORMAT_UNKNOWN, PIXELFORMAT_DXT2, PIXELFORMAT_DXT4})
        EXPECT_EQ(PixelFormat::GetPixelFormat(invalid), nullptr) << invalid;

    const struct {
        EnumPixelFormat format;
        uint8_t bits;
        bool alpha, color, depth, stencil;
    } cases[] = {
        {PIXELFORMAT_RGB_888, 24, false, true, false, false},
        {PIXELFORMAT_ARGB_8888, 32, true, true, false, false},
        {PIXELFORMAT_A_8, 8, true, true, false, false},
        {PIXELFORMAT_AP_88, 16, true, true, false, false},
        {PIXELFORMAT_P_8, 8, false, false, false, false},
        {PIXELFORMAT_L_8, 8, false, false, false, false},
        {PIXELFORMAT_UYVY_8888, 32, false, false, false, false},
        {PIXELFORMAT_DXT1, 4, false, false, false, false},
        {PIXELFORMAT_DXT5, 8, false, false, false, false},
        {PIXELFORMAT_D_32, 32, false, false, true, false},
        {PIXELFORMAT_DS_15_1, 16, false, false, true, true},
        {PIXELFORMAT_DS_24_8, 32, false, false, true, true},
        {PIXELFORMAT_DX_24_8, 32, false, false, true, false},
        {PIXELFORMAT_DXS_24_4_4, 32, false, false, true, true},
        {PIXELFORMAT_BGR_233, 8, false, true, false, false},
    };
    for (const auto& c : cases) {
        const PixelFormat* format = PixelFormat::GetPixelFormat(c.format);
        ASSERT_NE(format, nullptr) << c.format;
        EXPECT_EQ(format->GetBitsPerPixel(), c.bits) << c.format;
        EXPECT_EQ(format->HasAlpha(), c.alpha) << c.format;
        EXPECT_EQ(format->HasColor(), c.color) << c.format;
        EXPECT_EQ(format->HasDepth(), c.depth) << c.format;
        EXPECT_EQ(format->HasStencil(), c.stencil) << c.format;
    }

    const PixelFormat& abgr = *PixelFormat::GetPixelFormat(PIXELFORMAT_ABGR_2_10_10_10);
    EXPECT_EQ(abgr.redMask, 0x3FFu);
    EXPECT_EQ(abgr.greenMask, 0xFFC00u);
    EXPECT_EQ(abgr.blueMask, 0x3FF00000u);
    EXPECT_EQ(abgr.alphaMask, 0xC0000000u);

    // The masks of every valid format fit its pixel size and never overlap.
    for (int32_t value = 1; value < PIXELFORMAT_COUNT; ++value) {
        const PixelFormat* f = PixelFormat::GetPixelFormat(static_cast<EnumPixelFormat>(value));
        if (!f)
            continue;
        const uint64_t masks[] = {f->redMask, f->greenMask, f->blueMask, f->alphaMask,
                                  f->paletteMask, f->depthMask, f->stencilMask};
        uint64_t seen = 0;
        for (uint64_t mask : masks) {
            EXPECT_EQ(seen & mask, 0u) << value;
            seen |= mask;
        }
        if (f->bitsPerPixel < 64) {
            EXPECT_EQ(seen >> f->bitsPerPixel, 0u) << value;
        }
    }
}

TEST(PixelFormat, AlphaCounterparts)
{
    const struct {
        EnumPixelFormat given, withAlpha;
    } withAlpha[] = {
        {PIXELFORMAT_XRGB_8888, PIXELFORMAT_ARGB_8888}, {PIXELFORMAT_RGB_888, PIXELFORMAT_ARGB_8888},
        {PIXELFORMAT_XBGR_4444, PIXELFORMAT_ABGR_4444}, {PIXELFORMAT_RGB_332, PIXELFORMAT_ARGB_8332},
        {PIXELFORMAT_RGB_565, PIXELFORMAT_RGB_565},     {PIXELFORMAT_L_8, PIXELFORMAT_A_8},
        {PIXELFORMAT_DXT1, PIXELFORMAT_A_8},            {PIXELFORMAT_ARGB_1555, PIXELFORMAT_ARGB_1555},
        {PIXELFORMAT_XRGB_1555, PIXELFORMAT_ARGB_1555}, {PIXELFORMAT_BGR_888, PIXELFORMAT_ABGR_8888},
    };
    for (const auto& c : withAlpha)
        EXPECT_EQ(PixelFormat::GetEnumPixelFormatWithAlpha(c.given), c.withAlpha) << c.given;

    const struct {
        EnumPixelFormat given, withoutAlpha;
    } withoutAlpha[] = {
        {PIXELFORMAT_ARGB_8888, PIXELFORMAT_XRGB_8888}, {PIXELFORMAT_ARGB_1555, PIXELFORMAT_XRGB_1555},
        {PIXELFORMAT_ARGB_4444, PIXELFORMAT_XRGB_4444}, {PIXELFORMAT_ARGB_8332, PIXELFORMAT_RGB_332},
        {PIXELFORMAT_ABGR_8888, PIXELFORMAT_XBGR_8888}, {PIXELFORMAT_AP_88, PIXELFORMAT_P_8},
        {PIXELFORMAT_RGB_565, PIXELFORMAT_RGB_565},     {PIXELFORMAT_A_8, PIXELFORMAT_L_8},
    };
    for (const auto& c : withoutAlpha)
        EXPECT_EQ(PixelFormat::GetEnumPixelFormatWithoutAlpha(c.given), c.withoutAlpha) << c.given;
}

} // namespace
