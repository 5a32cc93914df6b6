// Pixel values by byte order, and the readers and writers that go through
// them: the ZAP alpha merge and the height-map converters read and write
// pixels of any size by value, never by byte position.

#include "common/src/loaders/PixelConversion.h"

#include <loaders/HeightMap.h>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

TEST(PixelValue, BytesReadAndWriteInEitherOrder)
{
    struct Case {
        std::vector<uint8_t> bytes;
        std::endian order;
        uint64_t value;
    };
    const Case cases[] = {
        {{0x34, 0x12}, std::endian::little, 0x1234},
        {{0x12, 0x34}, std::endian::big, 0x1234},
        {{0x56, 0x34, 0x12}, std::endian::little, 0x123456},
        {{0x12, 0x34, 0x56}, std::endian::big, 0x123456},
        {{0x78, 0x56, 0x34, 0x12}, std::endian::little, 0x12345678},
        {{0x12, 0x34, 0x56, 0x78}, std::endian::big, 0x12345678},
        {{0xFF}, std::endian::big, 0xFF},
    };
    for (const Case& c : cases) {
        const auto size = static_cast<uint32_t>(c.bytes.size());
        SCOPED_TRACE(testing::Message() << size << " bytes, " << (c.order == std::endian::big ? "big" : "little"));
        EXPECT_EQ(gfx_tools::PixelConversion::LoadValue(c.bytes.data(), size, c.order), c.value);
        // Written back into a larger buffer: exactly the pixel's bytes change.
        std::vector<uint8_t> out(size + 1, 0xEE);
        gfx_tools::PixelConversion::StoreValue(out.data(), c.value, size, c.order);
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + size), c.bytes);
        EXPECT_EQ(out[size], 0xEE);
        // The host's order is the default.
        if (c.order == std::endian::native) {
            EXPECT_EQ(gfx_tools::PixelConversion::LoadValue(c.bytes.data(), size), c.value);
        }
    }
}

// 16-bit sources and 32-bit VU destinations: the heights come from the
// source's red bits, the offsets go to the value's low bytes.
TEST(PixelValue, HeightMapsReadAndWritePixelsByValue)
{
    constexpr uint32_t kWidth = 4, kHeight = 2;
    // RGB_565 pixels whose red rises by 8 (of 31) a column; green and blue
    // set to show that only red counts.
    std::vector<uint8_t> source(kWidth * kHeight * 2);
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
            gfx_tools::PixelConversion::StoreValue(&source[(y * kWidth + x) * 2], (x * 8u) << 11 | 0x7FF, 2);

    std::vector<uint8_t> bumps(kWidth * kHeight * 4, 0xEE);
    ConvertHeightMapIntoDuDvBumpMap(kWidth, kHeight, source.data(), gfx_tools::PIXELFORMAT_RGB_565, kWidth * 2, bumps.data(),
                                    gfx_tools::PIXELFORMAT_XLVU_8888, kWidth * 4);
    const uint64_t first = gfx_tools::PixelConversion::LoadValue(&bumps[0], 4);
    EXPECT_EQ(int8_t(first & 0xFF), std::lround(8.0f / 31.0f * 127.0f)); // U
    EXPECT_EQ(int8_t(first >> 8 & 0xFF), 0);                            // V: flat in y
    EXPECT_EQ(first >> 16, 0u);                                         // the rest clear
    EXPECT_EQ(int8_t(gfx_tools::PixelConversion::LoadValue(&bumps[3 * 4], 4) & 0xFF), 0); // the clamped edge

    std::vector<uint8_t> normals(kWidth * kHeight * 4);
    ConvertHeightMapIntoNormalMap(kWidth, kHeight, source.data(), gfx_tools::PIXELFORMAT_RGB_565, kWidth * 2, normals.data(),
                                  gfx_tools::PIXELFORMAT_ARGB_8888, kWidth * 4, 1.0f);
    const uint64_t normal = gfx_tools::PixelConversion::LoadValue(&normals[1 * 4], 4);
    EXPECT_EQ(normal >> 24, std::lround(8.0f / 31.0f * 255.0f)); // alpha: the height
    EXPECT_LT(normal >> 16 & 0xFF, 128u);                      // red: tilted against the rise
    EXPECT_NEAR(double(normal >> 8 & 0xFF), 128.0, 1.0);       // green: flat in y
}

} // namespace
