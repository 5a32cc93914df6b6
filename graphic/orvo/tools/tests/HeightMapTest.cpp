/*
 * Converts a small ramp of heights into a normal map and into a DuDv map and compares chosen
 * pixels with values worked out by formula. Ramp supplies the source with two levels, the
 * converters write into a texture the test has created, and LevelBytes reads the result. The
 * destination's format and number of levels decide what gets written.
 */
#include "ToolsFixture.h"

#include <orvo_tools/HeightMap.h>

#include <cmath>
#include <cstring>

namespace orvo_tools_test {
namespace {

using HeightMapTest = ToolsFixture;

// A height map rising along x by 16 a pixel, two levels.
oxa::RefPtr<orvo::Texture> Ramp()
{
    oxa::RefPtr<orvo::Texture> map(orvo::Texture::Create(gfx_tools::PIXELFORMAT_L_8, 8, 8, 1, 2, 0, nullptr));
    map->ModifyBegin(false);
    for (uint8_t level = 0; level < 2; ++level) {
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slice = 0;
        map->GetImageLODAddress(level, address, pitch, slice);
        // Level 1 is 4 x 4 and rises by 16 a pixel as well. Rows are placed by the pitch the
        // texture reports, which need not equal the width.
        for (uint32_t y = 0; y < 8u >> level; ++y)
            for (uint32_t x = 0; x < 8u >> level; ++x)
                address[y * pitch + x] = static_cast<uint8_t>(x * 16);
    }
    map->ModifyEnd();
    return map;
}

TEST_F(HeightMapTest, NormalMapTiltsAgainstTheSlopeAndKeepsTheHeight)
{
    oxa::RefPtr<orvo::Texture> heights = Ramp();
    oxa::RefPtr<orvo::Texture> normals(orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 8, 8, 1, 2, 0, nullptr));
    orvo_tools::ConvertHeightMapIntoNormalMap(heights.Get(), normals.Get(), 4.0f);
    const std::vector<uint8_t> level0 = LevelBytes(normals.Get(), 0, 32, 8);
    uint32_t pixel = 0;
    std::memcpy(&pixel, &level0[(3 * 8 + 3) * 4], 4);
    // Pixel (3, 3) lies on a slope of 16 / 255 = 0.063, scaled by 4: the normal's x is -0.251 /
    // 1.031 = -0.243, stored as (-0.243 + 1) / 2 * 255 = 96. The tolerance of 1 covers rounding,
    // as with green, where 0 maps to 127.5.
    const float dx = 16.0f / 255.0f, n = std::sqrt(16 * dx * dx + 1);
    EXPECT_NEAR(int((pixel >> 16) & 0xFF), std::lround((-4 * dx / n + 1) / 2 * 255), 1); // red: x
    EXPECT_NEAR(int((pixel >> 8) & 0xFF), 128, 1);                                     // green: flat in y
    EXPECT_EQ(pixel >> 24, 48u);                                                        // alpha: the height
    // The second level was converted too.
    const std::vector<uint8_t> level1 = LevelBytes(normals.Get(), 1, 16, 4);
    EXPECT_NE(level1, std::vector<uint8_t>(16 * 4, 0));
}

TEST_F(HeightMapTest, DuDvMapHoldsSignedOffsetsPerLevel)
{
    oxa::RefPtr<orvo::Texture> heights = Ramp();
    // One level in the destination: only one is converted.
    oxa::RefPtr<orvo::Texture> bumps(orvo::Texture::Create(gfx_tools::PIXELFORMAT_VU_88, 8, 8, 1, 1, 0, nullptr));
    orvo_tools::ConvertHeightMapIntoDuDvBumpMap(heights.Get(), bumps.Get());
    const std::vector<uint8_t> bytes = LevelBytes(bumps.Get(), 0, 16, 8);
    // The next pixel is 16 higher, and 16 / 255 * 127 = 7.97 rounds to 8. At x = 7 there is no
    // next pixel, so the difference is 0.
    EXPECT_EQ(int8_t(bytes[(2 * 8 + 2) * 2]), std::lround(16.0f / 255.0f * 127.0f)); // du
    EXPECT_EQ(int8_t(bytes[(2 * 8 + 2) * 2 + 1]), 0);                                 // dv
    EXPECT_EQ(int8_t(bytes[(2 * 8 + 7) * 2]), 0);                                     // clamped edge

    // A pair of formats without a converter writes nothing.
    oxa::RefPtr<orvo::Texture> other(orvo::Texture::Create(gfx_tools::PIXELFORMAT_RGB_565, 8, 8, 1, 1, 0, nullptr));
    orvo_tools::ConvertHeightMapIntoDuDvBumpMap(heights.Get(), other.Get());
    EXPECT_EQ(LevelBytes(other.Get(), 0, 16, 8), std::vector<uint8_t>(128, 0));
}

} // namespace
} // namespace orvo_tools_test
