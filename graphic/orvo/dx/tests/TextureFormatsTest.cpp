/*
 * Checks how unsupported pixel formats are replaced, how the bytes of a texture's mip levels add
 * up, and when a texture request exceeds the memory budget. Format support is read from the
 * configuration's capability table, which the tests rewrite between conversions. The budget
 * depends on a global start value that is taken when a device is created.
 */
#include "DeviceFixture.h"

#include <orvo_dx/TextureMemory.h>

#include <orvo_api/Texture.h>

#include <loaders/PixelFormat.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using gfx_tools::EnumPixelFormat;

// The start value for texture memory outlives a single test, so it is set to 0 both before and
// after each one, and every test begins with no format supported.
class TextureFormatsTest : public orvo_dx::test::DeviceFixture {
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        orvo_dx::SetTextureMemoryAtStart(0);
        SupportOnly({});
    }

    void TearDown() override
    {
        orvo_dx::SetTextureMemoryAtStart(0);
        DeviceFixture::TearDown();
    }

    // Clears the whole table first, so nothing carries over from an earlier call.
    void SupportOnly(const std::vector<EnumPixelFormat>& formats)
    {
        for (bool& supported : m_config->caps.texture.format)
            supported = false;
        for (const EnumPixelFormat format : formats)
            m_config->caps.texture.format[format] = true;
    }

    // Finds a format by comparing its printed name, which lets the table below stay plain text. An
    // unknown name records a failure and returns PIXELFORMAT_UNKNOWN, so the remaining rows still
    // run.
    static EnumPixelFormat Named(const std::string& suffix)
    {
        for (int32_t format = 0; format < gfx_tools::PIXELFORMAT_COUNT; ++format) {
            const auto value = static_cast<EnumPixelFormat>(format);
            if (std::string("PIXELFORMAT_") + suffix == gfx_tools::PixelFormat::GetPixelFormatString(value))
                return value;
        }
        ADD_FAILURE() << "no format " << suffix;
        return gfx_tools::PIXELFORMAT_UNKNOWN;
    }
};

TEST_F(TextureFormatsTest, EverySubstituteListRowByRow)
{
    // The first word of a row is the requested format; the rest are its substitutes in order of
    // preference.
    const char* const rows[] = {
        "RGB_888 ARGB_8888 XRGB_8888 RGB_565 ARGB_1555 XRGB_1555 ARGB_4444",
        "ARGB_8888 ARGB_4444 ARGB_1555 XRGB_8888 RGB_888 RGB_565 XRGB_1555",
        "XRGB_8888 RGB_888 ARGB_8888 RGB_565 ARGB_1555 XRGB_1555 ARGB_4444",
        "RGB_565 RGB_888 ARGB_1555 XRGB_1555 ARGB_8888 ARGB_4444",
        "XRGB_1555 ARGB_1555 RGB_565 RGB_888 ARGB_8888 ARGB_4444",
        "ARGB_1555 ARGB_4444 ARGB_8888 XRGB_1555 RGB_565 RGB_888",
        "ARGB_4444 ARGB_8888 ARGB_8332 ARGB_1555 XRGB_4444 XRGB_1555 RGB_565 RGB_888",
        "RGB_332 RGB_565 XRGB_1555 ARGB_1555 ARGB_4444 ARGB_8332 RGB_888 XRGB_8888 ARGB_8888",
        "A_8 AL_88 ARGB_8888 ARGB_4444 ARGB_1555",
        "ARGB_8332 ARGB_8888 ARGB_4444 ARGB_1555 RGB_332 XRGB_1555",
        "XRGB_4444 ARGB_4444 RGB_565 XRGB_1555 ARGB_1555 RGB_888 XRGB_8888 ARGB_8888",
        "ABGR_2_10_10_10 ARGB_8888 ARGB_4444 ARGB_1555 ARGB_8332 XRGB_8888 RGB_888 RGB_565",
        "GR_16_16 RGB_888 ARGB_8888 XRGB_8888 RGB_565 ARGB_1555 XRGB_1555 ARGB_4444",
        "AP_88 ARGB_8888 ARGB_4444 RGB_888 XRGB_8888 RGB_565",
        "P_8 RGB_888 ARGB_8888 XRGB_8888 RGB_565 ARGB_4444",
        "L_8 AL_88 RGB_888 XRGB_8888 ARGB_8888",
        "AL_88 ARGB_8888 AL_44 A_8",
        "AL_44 AL_88 ARGB_8888 A_8",
        "VU_88 VU_16_16 XLVU_8888 LVU_655",
        "LVU_655 XLVU_8888 VU_88 VU_16_16",
        "XLVU_8888 LVU_655 VU_88 VU_16_16",
        "VU_16_16 VU_88 XLVU_8888",
        "AWVU_2_10_10_10 XLVU_8888 VU_16_16 VU_88",
        "D_32 DS_24_8 DX_24_8 DXS_24_4_4 D_16 DS_15_1",
        "DS_15_1 DS_24_8 DXS_24_4_4 D_16 DS_15_1",
        "DS_24_8 DXS_24_4_4 DS_15_1 DX_24_8 D_32 D_16",
        "D_16 DX_24_8 DS_24_8 DXS_24_4_4 D_32",
        "DX_24_8 DS_24_8 DXS_24_4_4 D_32 D_16 DS_15_1",
        "DXS_24_4_4 DS_24_8 DS_15_1 DX_24_8 D_32",
    };
    for (const char* row : rows) {
        std::istringstream words(row);
        std::string name;
        words >> name;
        const EnumPixelFormat requested = Named(name);
        std::vector<EnumPixelFormat> candidates;
        while (words >> name)
            candidates.push_back(Named(name));

        // A supported format is returned as it is, before its list matters.
        SupportOnly({requested});
        EXPECT_EQ(orvo_api::ConvertPixelFormat(requested), requested) << row;
        // Each candidate wins when it and the ones after it are supported.
        for (size_t first = 0; first < candidates.size(); ++first) {
            // The row of DS_15_1 names itself at its end, and a format cannot be its own
            // substitute.
            if (candidates[first] == requested)
                continue;
            SupportOnly(std::vector<EnumPixelFormat>(candidates.begin() + static_cast<std::ptrdiff_t>(first),
                                                     candidates.end()));
            // The same row would otherwise switch the requested format back on through its tail,
            // and the conversion would return it unchanged.
            m_config->caps.texture.format[requested] = false;
            EXPECT_EQ(orvo_api::ConvertPixelFormat(requested), candidates[first]) << row << " at " << first;
        }
        SupportOnly({});
        // The final fallback is not checked for support, and it applies to depth formats too.
        EXPECT_EQ(orvo_api::ConvertPixelFormat(requested), gfx_tools::PIXELFORMAT_ARGB_8888) << row;
    }
}

TEST_F(TextureFormatsTest, FormatsWithoutAListFallBackToArgb8888)
{
    SupportOnly({gfx_tools::PIXELFORMAT_ARGB_8888});
    EXPECT_EQ(orvo_api::ConvertPixelFormat(gfx_tools::PIXELFORMAT_RGB_888), gfx_tools::PIXELFORMAT_ARGB_8888);
    for (const EnumPixelFormat format : {gfx_tools::PIXELFORMAT_QWVU_8888, gfx_tools::PIXELFORMAT_DXT1,
                                         gfx_tools::PIXELFORMAT_UYVY_8888, gfx_tools::PIXELFORMAT_D_16_LOCKABLE,
                                         gfx_tools::PIXELFORMAT_ABGR_8888, gfx_tools::PIXELFORMAT_XBGR_4444})
        EXPECT_EQ(orvo_api::ConvertPixelFormat(format), gfx_tools::PIXELFORMAT_ARGB_8888) << format;
    SupportOnly({});
    EXPECT_EQ(orvo_api::ConvertPixelFormat(gfx_tools::PIXELFORMAT_DXT5), gfx_tools::PIXELFORMAT_ARGB_8888);
    // The unknown format is passed through and does not take the fallback.
    EXPECT_EQ(orvo_api::ConvertPixelFormat(gfx_tools::PIXELFORMAT_UNKNOWN), gfx_tools::PIXELFORMAT_UNKNOWN);
}

TEST_F(TextureFormatsTest, LevelSizes)
{
    using orvo_api::Texture;
    // Nine levels from 256 by 256 down to 1 by 1 hold 87381 pixels, at 4 bytes each.
    EXPECT_EQ(Texture::ComputeLevelSizes(gfx_tools::PIXELFORMAT_ARGB_8888, 2, 256, 256, 1, 32, 9, nullptr), 349524u);
    // Depth halves along with the other sides: 64 + 8 + 1 bytes.
    EXPECT_EQ(Texture::ComputeLevelSizes(gfx_tools::PIXELFORMAT_L_8, 3, 4, 4, 4, 8, 3, nullptr), 73u);
    // A non-square texture keeps halving its longer side alone.
    EXPECT_EQ(Texture::ComputeLevelSizes(gfx_tools::PIXELFORMAT_ARGB_8888, 2, 4, 1, 1, 32, 3, nullptr), 16u + 8 + 4);
    const uint32_t given[] = {100, 30, 7};
    // Sizes handed in are simply added, 100 + 30 + 7; computing them from the format would give
    // 128 + 32 + 8.
    EXPECT_EQ(Texture::ComputeLevelSizes(gfx_tools::PIXELFORMAT_DXT1, 2, 16, 16, 1, 4, 3, given), 137u);
    // A compressed level holds at least one block.
    EXPECT_EQ(Texture::ComputeLevelSizes(gfx_tools::PIXELFORMAT_DXT1, 2, 4, 4, 1, 4, 3, nullptr), 8u * 3);
    EXPECT_EQ(Texture::ComputeLevelSizes(gfx_tools::PIXELFORMAT_DXT5, 2, 4, 4, 1, 8, 3, nullptr), 16u * 3);
}

TEST_F(TextureFormatsTest, BudgetCountsFromTheMemoryFreeAtCreation)
{
    // Before any device the start value is 0: every request is refused.
    EXPECT_FALSE(orvo_api::Texture::CheckMemoryBudget(1));

    // Must be set before the device exists, since creation copies it into the start value.
    orvo_dx::standin::GetScript().availableTextureMemory = 1000;
    CreateDevice();
    EXPECT_EQ(orvo_dx::GetTextureMemoryAtStart(), 1000u);
    // The share is a fraction: half of 1000 gives a budget of 500. A request has to stay below it,
    // so 499 passes and 500 does not.
    m_config->general.max_percentage_of_local_textures = 0.5f;
    EXPECT_TRUE(orvo_api::Texture::CheckMemoryBudget(499));
    EXPECT_FALSE(orvo_api::Texture::CheckMemoryBudget(500));

    // Memory taken since counts against the budget.
    orvo_dx::standin::GetScript().availableTextureMemory = 800;
    // 1000 - 800 = 200 is already in use, and 200 + 299 is still under 500, while 200 + 300
    // reaches it.
    EXPECT_TRUE(orvo_api::Texture::CheckMemoryBudget(299));
    EXPECT_FALSE(orvo_api::Texture::CheckMemoryBudget(300));
}

} // namespace
