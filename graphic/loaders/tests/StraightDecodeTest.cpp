// A JPEG drawn into a format whose channels are whole bytes, and a PNG drawn
// into R, G, B, A bytes, are decoded straight into the destination; every
// such format must still receive the bytes the decode to R, G, B, A and the
// conversion by masks give.

#include "common/src/loaders/PixelConversion.h"
#include "common/src/loaders/codecs/Codec.h"

#include <loaders/ImageCreator.h>
#include <loaders/ImageLoader.h>

#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ImageTestSupport.h"

namespace {

constexpr uint8_t kUnwritten = 0xCD;

// The formats a JPEG can be decoded straight into.
std::vector<gfx_tools::EnumPixelFormat> WholeByteFormats()
{
    std::vector<gfx_tools::EnumPixelFormat> formats;
    for (int32_t value = 0; value < gfx_tools::PIXELFORMAT_COUNT; ++value) {
        const auto format = static_cast<gfx_tools::EnumPixelFormat>(value);
        gfx_tools::PixelConversion::ByteLayout layout;
        if (gfx_tools::PixelConversion::OpaqueByteLayout(format, layout))
            formats.push_back(format);
    }
    return formats;
}

// The level drawn by a loader of the file format, rows `pitch` bytes apart;
// empty when it was not drawn.
std::vector<uint8_t> Drawn(gfx_tools::ImageFileFormat fileFormat, const std::vector<uint8_t>& file,
                           gfx_tools::EnumPixelFormat format, uint32_t height, uint32_t pitch)
{
    oxa::RefPtr<gfx_tools::ImageLoader> loader(
        gfx_tools::ImageCreator::CreateLoader(fileFormat == gfx_tools::ImageFileFormat::PNG ? "PNG" : "JPG"));
    loader->SetBuffer(0, const_cast<uint8_t*>(file.data()), static_cast<uint32_t>(file.size()), nullptr);
    gfx_tools::ImageInfo info;
    if (!loader->GetImageInfo(info))
        return {};
    loader->SetPixelFormat(format);
    std::vector<uint8_t> level(size_t(pitch) * height, kUnwritten);
    if (!loader->ReadLevel(0, level.data(), pitch, 0))
        return {};
    return level;
}

// What the decode to R, G, B, A and the conversion by masks give.
std::vector<uint8_t> Converted(gfx_tools::ImageFileFormat fileFormat, const std::vector<uint8_t>& file,
                               gfx_tools::EnumPixelFormat format, uint32_t width, uint32_t height, uint32_t pitch)
{
    gfx_tools::codecs::Pixels pixels;
    if (!gfx_tools::codecs::Decode(fileFormat, file.data(), file.size(), pixels) || pixels.width != width ||
        pixels.height != height)
        return {};
    std::vector<uint8_t> level(size_t(pitch) * height, kUnwritten);
    gfx_tools::PixelConversion::ToFormat(pixels.rgba.data(), width * 4, width, height, format, level.data(), pitch);
    return level;
}

TEST(JpegLayout, TheTextureFormatsHaveLayoutsTheDecoderWrites)
{
    const std::vector<gfx_tools::EnumPixelFormat> formats = WholeByteFormats();
    for (gfx_tools::EnumPixelFormat format : {gfx_tools::PIXELFORMAT_XBGR_8888, gfx_tools::PIXELFORMAT_ABGR_8888, gfx_tools::PIXELFORMAT_XRGB_8888,
                                   gfx_tools::PIXELFORMAT_ARGB_8888, gfx_tools::PIXELFORMAT_RGB_888, gfx_tools::PIXELFORMAT_BGR_888})
        EXPECT_NE(std::find(formats.begin(), formats.end(), format), formats.end()) << format;
    // Channels that are not whole bytes, and grey planes, take the conversion.
    for (gfx_tools::EnumPixelFormat format : {gfx_tools::PIXELFORMAT_RGB_565, gfx_tools::PIXELFORMAT_XBGR_1555, gfx_tools::PIXELFORMAT_L_8, gfx_tools::PIXELFORMAT_A_8,
                                   gfx_tools::PIXELFORMAT_DXT1})
        EXPECT_EQ(std::find(formats.begin(), formats.end(), format), formats.end()) << format;

    std::vector<uint8_t> rgba(9 * 7 * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<uint8_t>(i * 37);
    std::vector<uint8_t> file;
    ASSERT_TRUE(gfx_tools::codecs::EncodeJpeg(rgba.data(), 9, 7, 4, 90, file));
    for (gfx_tools::EnumPixelFormat format : {gfx_tools::PIXELFORMAT_XBGR_8888, gfx_tools::PIXELFORMAT_ARGB_8888, gfx_tools::PIXELFORMAT_BGR_888}) {
        gfx_tools::PixelConversion::ByteLayout layout;
        ASSERT_TRUE(gfx_tools::PixelConversion::OpaqueByteLayout(format, layout));
        std::vector<uint8_t> level(size_t(9) * layout.bytes * 7);
        EXPECT_TRUE(gfx_tools::codecs::DecodeJpegInto(file.data(), file.size(), layout, 9, 7, level.data(), 9 * layout.bytes))
            << format;
        // Another size is not drawn, and nothing is written.
        std::vector<uint8_t> untouched(level.size(), kUnwritten);
        EXPECT_FALSE(
            gfx_tools::codecs::DecodeJpegInto(file.data(), file.size(), layout, 8, 7, untouched.data(), 8 * layout.bytes));
        EXPECT_EQ(untouched, std::vector<uint8_t>(level.size(), kUnwritten));
    }
}

// Random colour and grey pictures of random sizes and qualities, and the
// progressive test picture, drawn into every whole-byte format at rows
// with and without padding: byte for byte what the conversion gives, the
// padding left alone.
TEST(JpegLayout, DrawnStraightAsTheConversionDrawsThem)
{
    std::mt19937 random(124);
    std::vector<std::vector<uint8_t>> files;
    for (int i = 0; i < 24; ++i) {
        const uint32_t width = 1 + random() % 70;
        const uint32_t height = 1 + random() % 50;
        const uint32_t channels = i % 3 == 0 ? 1 : 4;
        std::vector<uint8_t> pixels(size_t(width) * height * channels);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width * channels; ++x)
                pixels[size_t(y) * width * channels + x] = static_cast<uint8_t>(x * 3 + y * 5 + random() % 24);
        std::vector<uint8_t> file;
        ASSERT_TRUE(gfx_tools::codecs::EncodeJpeg(pixels.data(), width, height, channels, 5 + random() % 96, file));
        files.push_back(std::move(file));
    }
    files.push_back(image_test::ReadFile(image_test::TestPicture("sample.jpg")));

    const std::vector<gfx_tools::EnumPixelFormat> formats = WholeByteFormats();
    for (const std::vector<uint8_t>& file : files) {
        gfx_tools::codecs::Header header;
        ASSERT_TRUE(gfx_tools::codecs::ReadHeader(gfx_tools::ImageFileFormat::JPEG, file.data(), file.size(), header));
        for (gfx_tools::EnumPixelFormat format : formats) {
            SCOPED_TRACE(testing::Message() << header.width << " x " << header.height << " format " << format);
            const uint32_t row = header.width * image_test::BytesPerPixel(format);
            for (uint32_t pitch : {row, row + 1 + uint32_t(random() % 7)}) {
                const std::vector<uint8_t> expected =
                    Converted(gfx_tools::ImageFileFormat::JPEG, file, format, header.width, header.height, pitch);
                ASSERT_FALSE(expected.empty());
                ASSERT_EQ(Drawn(gfx_tools::ImageFileFormat::JPEG, file, format, header.height, pitch), expected);
            }
        }
    }
}

// Colour, grey and grey-with-alpha pictures of random sizes, and the test
// pictures (interlaced, with transparency), drawn into R, G, B, A bytes at
// rows with and without padding: byte for byte what the conversion gives,
// the padding left alone. Another size is not drawn, and nothing is written.
TEST(PngLayout, DrawnStraightAsTheConversionDrawsThem)
{
    const gfx_tools::EnumPixelFormat rgba = gfx_tools::PIXELFORMAT_ABGR_8888;
    ASSERT_TRUE(gfx_tools::PixelConversion::IsMemoryOrderRgba(rgba));
    EXPECT_FALSE(gfx_tools::PixelConversion::IsMemoryOrderRgba(gfx_tools::PIXELFORMAT_ARGB_8888));
    EXPECT_FALSE(gfx_tools::PixelConversion::IsMemoryOrderRgba(gfx_tools::PIXELFORMAT_XBGR_8888));

    std::mt19937 random(125);
    std::vector<std::vector<uint8_t>> files;
    for (int i = 0; i < 12; ++i) {
        const uint32_t width = 1 + random() % 70;
        const uint32_t height = 1 + random() % 50;
        const uint32_t channels = i % 3 == 0 ? 1 : 4;
        std::vector<uint8_t> pixels(size_t(width) * height * channels);
        for (uint8_t& value : pixels)
            value = static_cast<uint8_t>(random());
        std::vector<uint8_t> file;
        ASSERT_TRUE(gfx_tools::codecs::EncodePng(pixels.data(), width, height, channels, file));
        files.push_back(std::move(file));
    }
    for (const char* picture : {"/usr/share/doc/libpng-dev/examples/pngtest.png",
                                "/usr/libexec/installed-tests/SDL2_image/sample.png"}) {
        std::vector<uint8_t> file = image_test::ReadFile(picture);
        if (!file.empty())
            files.push_back(std::move(file));
    }

    for (const std::vector<uint8_t>& file : files) {
        gfx_tools::codecs::Header header;
        ASSERT_TRUE(gfx_tools::codecs::ReadHeader(gfx_tools::ImageFileFormat::PNG, file.data(), file.size(), header));
        SCOPED_TRACE(testing::Message() << header.width << " x " << header.height);
        const uint32_t row = header.width * 4;
        for (uint32_t pitch : {row, row + 1 + uint32_t(random() % 7)}) {
            const std::vector<uint8_t> expected =
                Converted(gfx_tools::ImageFileFormat::PNG, file, rgba, header.width, header.height, pitch);
            ASSERT_FALSE(expected.empty());
            ASSERT_EQ(Drawn(gfx_tools::ImageFileFormat::PNG, file, rgba, header.height, pitch), expected);
        }
        std::vector<uint8_t> untouched(size_t(row) * header.height + 4, kUnwritten);
        EXPECT_FALSE(gfx_tools::codecs::DecodePngInto(file.data(), file.size(), header.width + 1, header.height,
                                                      untouched.data(), row + 4));
        EXPECT_EQ(untouched, std::vector<uint8_t>(untouched.size(), kUnwritten));
    }
}

} // namespace
