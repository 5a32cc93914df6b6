/*
 * Checks the pixel format catalogue through its static lookups, with no state shared between the
 * tests. A format value leads to a name by one lookup and to a descriptor by another, and the two
 * differ on purpose: a value can have a name and still have no descriptor. Descriptors are then
 * checked through their accessors and through their raw channel masks. The last test covers the
 * mappings from one format value to its counterpart with or without alpha.
 */
#include <loaders/PixelFormat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(PixelFormat, CatalogueNamesEveryValue)
{
    EXPECT_STREQ(gfx_tools::PixelFormat::GetPixelFormatString(gfx_tools::PIXELFORMAT_UNKNOWN), "PIXELFORMAT_UNKNOWN");
    EXPECT_STREQ(gfx_tools::PixelFormat::GetPixelFormatString(gfx_tools::PIXELFORMAT_DXT1), "PIXELFORMAT_DXT1");
    // The numbers are pinned as well as the names, so inserting or reordering enumerators fails
    // here even when the name table is changed to match.
    EXPECT_EQ(gfx_tools::PIXELFORMAT_DXT1, 27);
    EXPECT_STREQ(gfx_tools::PixelFormat::GetPixelFormatString(gfx_tools::PIXELFORMAT_DXT2), "PIXELFORMAT_DXT2");
    EXPECT_STREQ(gfx_tools::PixelFormat::GetPixelFormatString(gfx_tools::PIXELFORMAT_XBGR_4444), "PIXELFORMAT_XBGR_4444");
    EXPECT_EQ(gfx_tools::PIXELFORMAT_XBGR_4444, 48);
    // Outside the catalogue: read as unknown, never past the table.
    EXPECT_STREQ(gfx_tools::PixelFormat::GetPixelFormatString(static_cast<gfx_tools::EnumPixelFormat>(49)), "PIXELFORMAT_UNKNOWN");
    // A negative value needs its own case, since a signed comparison against the upper end alone
    // would let -1 through.
    EXPECT_STREQ(gfx_tools::PixelFormat::GetPixelFormatString(static_cast<gfx_tools::EnumPixelFormat>(-1)), "PIXELFORMAT_UNKNOWN");
    EXPECT_EQ(gfx_tools::PixelFormat::GetPixelFormat(static_cast<gfx_tools::EnumPixelFormat>(49)), nullptr);

    // Every name is unique and starts with the common prefix.
    for (int32_t a = 0; a < gfx_tools::PIXELFORMAT_COUNT; ++a) {
        const char* name = gfx_tools::PixelFormat::GetPixelFormatString(static_cast<gfx_tools::EnumPixelFormat>(a));
        EXPECT_EQ(std::strncmp(name, "PIXELFORMAT_", 12), 0) << name;
        // Comparing only with smaller values visits each pair once. Two values that both fell back
        // to the unknown name would fail here too.
        for (int32_t b = 0; b < a; ++b)
            EXPECT_STRNE(name, gfx_tools::PixelFormat::GetPixelFormatString(static_cast<gfx_tools::EnumPixelFormat>(b)));
    }
}

TEST(PixelFormat, DescriptorsAndTheirAccessors)
{
    // DXT2 has a name in the test above but no descriptor, so callers must check for null even for
    // named formats.
    for (gfx_tools::EnumPixelFormat invalid : {gfx_tools::PIXELFORMAT_UNKNOWN, gfx_tools::PIXELFORMAT_DXT2, gfx_tools::PIXELFORMAT_DXT4})
        EXPECT_EQ(gfx_tools::PixelFormat::GetPixelFormat(invalid), nullptr) << invalid;

    // The flags follow the descriptor, not intuition: A_8 counts as having color while L_8, P_8
    // and the DXT formats do not. The DXT sizes are averages over a 4 x 4 block: 8 bytes give 64 /
    // 16 = 4 bits for DXT1, 16 bytes give 8 for DXT5.
    const struct {
        gfx_tools::EnumPixelFormat format;
        uint8_t bits;
        bool alpha, color, depth, stencil;
    } cases[] = {
        {gfx_tools::PIXELFORMAT_RGB_888, 24, false, true, false, false},
        {gfx_tools::PIXELFORMAT_ARGB_8888, 32, true, true, false, false},
        {gfx_tools::PIXELFORMAT_A_8, 8, true, true, false, false},
        {gfx_tools::PIXELFORMAT_AP_88, 16, true, true, false, false},
        {gfx_tools::PIXELFORMAT_P_8, 8, false, false, false, false},
        {gfx_tools::PIXELFORMAT_L_8, 8, false, false, false, false},
        {gfx_tools::PIXELFORMAT_UYVY_8888, 32, false, false, false, false},
        {gfx_tools::PIXELFORMAT_DXT1, 4, false, false, false, false},
        {gfx_tools::PIXELFORMAT_DXT5, 8, false, false, false, false},
        {gfx_tools::PIXELFORMAT_D_32, 32, false, false, true, false},
        {gfx_tools::PIXELFORMAT_DS_15_1, 16, false, false, true, true},
        {gfx_tools::PIXELFORMAT_DS_24_8, 32, false, false, true, true},
        {gfx_tools::PIXELFORMAT_DX_24_8, 32, false, false, true, false},
        {gfx_tools::PIXELFORMAT_DXS_24_4_4, 32, false, false, true, true},
        {gfx_tools::PIXELFORMAT_BGR_233, 8, false, true, false, false},
    };
    for (const auto& c : cases) {
        const gfx_tools::PixelFormat* format = gfx_tools::PixelFormat::GetPixelFormat(c.format);
        // Fatal, because the pointer is dereferenced next.
        ASSERT_NE(format, nullptr) << c.format;
        EXPECT_EQ(format->GetBitsPerPixel(), c.bits) << c.format;
        EXPECT_EQ(format->HasAlpha(), c.alpha) << c.format;
        EXPECT_EQ(format->HasColor(), c.color) << c.format;
        EXPECT_EQ(format->HasDepth(), c.depth) << c.format;
        EXPECT_EQ(format->HasStencil(), c.stencil) << c.format;
    }

    // The name lists channels from the highest bits down, so red is the low ten bits, green is
    // 0x3FF << 10, blue is 0x3FF << 20 and alpha is the top two.
    const gfx_tools::PixelFormat& abgr = *gfx_tools::PixelFormat::GetPixelFormat(gfx_tools::PIXELFORMAT_ABGR_2_10_10_10);
    EXPECT_EQ(abgr.redMask, 0x3FFu);
    EXPECT_EQ(abgr.greenMask, 0xFFC00u);
    EXPECT_EQ(abgr.blueMask, 0x3FF00000u);
    EXPECT_EQ(abgr.alphaMask, 0xC0000000u);

    // The masks of every valid format fit its pixel size and never overlap.
    for (int32_t value = 1; value < gfx_tools::PIXELFORMAT_COUNT; ++value) {
        const gfx_tools::PixelFormat* f = gfx_tools::PixelFormat::GetPixelFormat(static_cast<gfx_tools::EnumPixelFormat>(value));
        if (!f)
            continue;
        // Widened to 64 bits so that the shift below by a pixel size of 32 is well defined.
        const uint64_t masks[] = {f->redMask, f->greenMask, f->blueMask, f->alphaMask,
                                  f->paletteMask, f->depthMask, f->stencilMask};
        // Union of the masks so far; a later mask sharing a bit with it overlaps an earlier
        // channel. In ABGR_2_10_10_10, green 0xFFC00 meets 0x3FF and gives 0.
        uint64_t seen = 0;
        for (uint64_t mask : masks) {
            EXPECT_EQ(seen & mask, 0u) << value;
            seen |= mask;
        }
        // Shifting a 64-bit value by 64 or more is undefined, so wider formats get only the
        // overlap check.
        if (f->bitsPerPixel < 64) {
            EXPECT_EQ(seen >> f->bitsPerPixel, 0u) << value;
        }
    }
}

TEST(PixelFormat, AlphaCounterparts)
{
    // A format that already has alpha, or has no counterpart, such as RGB_565, maps to itself. The
    // result may be larger than the input: RGB_888 goes from 24 to 32 bits.
    const struct {
        gfx_tools::EnumPixelFormat given, withAlpha;
    } withAlpha[] = {
        {gfx_tools::PIXELFORMAT_XRGB_8888, gfx_tools::PIXELFORMAT_ARGB_8888}, {gfx_tools::PIXELFORMAT_RGB_888, gfx_tools::PIXELFORMAT_ARGB_8888},
        {gfx_tools::PIXELFORMAT_XBGR_4444, gfx_tools::PIXELFORMAT_ABGR_4444}, {gfx_tools::PIXELFORMAT_RGB_332, gfx_tools::PIXELFORMAT_ARGB_8332},
        {gfx_tools::PIXELFORMAT_RGB_565, gfx_tools::PIXELFORMAT_RGB_565},     {gfx_tools::PIXELFORMAT_L_8, gfx_tools::PIXELFORMAT_A_8},
        {gfx_tools::PIXELFORMAT_DXT1, gfx_tools::PIXELFORMAT_A_8},            {gfx_tools::PIXELFORMAT_ARGB_1555, gfx_tools::PIXELFORMAT_ARGB_1555},
        {gfx_tools::PIXELFORMAT_XRGB_1555, gfx_tools::PIXELFORMAT_ARGB_1555}, {gfx_tools::PIXELFORMAT_BGR_888, gfx_tools::PIXELFORMAT_ABGR_8888},
    };
    for (const auto& c : withAlpha)
        EXPECT_EQ(gfx_tools::PixelFormat::GetEnumPixelFormatWithAlpha(c.given), c.withAlpha) << c.given;

    // Not an exact inverse of the table above: RGB_888 gains alpha as ARGB_8888, which drops it as
    // XRGB_8888, and DXT1 would come back as L_8 by way of A_8.
    const struct {
        gfx_tools::EnumPixelFormat given, withoutAlpha;
    } withoutAlpha[] = {
        {gfx_tools::PIXELFORMAT_ARGB_8888, gfx_tools::PIXELFORMAT_XRGB_8888}, {gfx_tools::PIXELFORMAT_ARGB_1555, gfx_tools::PIXELFORMAT_XRGB_1555},
        {gfx_tools::PIXELFORMAT_ARGB_4444, gfx_tools::PIXELFORMAT_XRGB_4444}, {gfx_tools::PIXELFORMAT_ARGB_8332, gfx_tools::PIXELFORMAT_RGB_332},
        {gfx_tools::PIXELFORMAT_ABGR_8888, gfx_tools::PIXELFORMAT_XBGR_8888}, {gfx_tools::PIXELFORMAT_AP_88, gfx_tools::PIXELFORMAT_P_8},
        {gfx_tools::PIXELFORMAT_RGB_565, gfx_tools::PIXELFORMAT_RGB_565},     {gfx_tools::PIXELFORMAT_A_8, gfx_tools::PIXELFORMAT_L_8},
    };
    for (const auto& c : withoutAlpha)
        EXPECT_EQ(gfx_tools::PixelFormat::GetEnumPixelFormatWithoutAlpha(c.given), c.withoutAlpha) << c.given;
}

} // namespace
