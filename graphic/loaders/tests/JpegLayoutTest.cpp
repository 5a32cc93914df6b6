// A JPEG drawn into a format whose channels are whole bytes is decoded
// straight into the destination; every such format must still receive the
// bytes the decode to R, G, B, A and the conversion by masks give.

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

using namespace gfx_tools;
using namespace image_test;

constexpr uint8_t kUnwritten = 0xCD;

// The formats a JPEG can be decoded straight into.
std::vector<EnumPixelFormat> WholeByteFormats()
{
    std::vector<EnumPixelFormat> formats;
    for (int32_t value = 0; value < PIXELFORMAT_COUNT; ++value) {
        const auto format = static_cast<EnumPixelFormat>(value);
        PixelConversion::ByteLayout layout;
        if (PixelConversion::OpaqueByteLayout(format, layout))
            formats.push_back(format);
    }
    return formats;
}

// The level drawn by a loader, rows `pitch` bytes apart; empty when it was
// not drawn.
std::vector<uint8_t> Drawn(const std::vector<uint8_t>& file, EnumPixelFormat format, uint32_t height, uint32_t pitch)
{
    oxa::RefPtr<ImageLoader> loader(ImageCreator::CreateLoader("JPG"));
    loader->SetBuffer(0, const_cast<uint8_t*>(file.data()), static_cast<uint32_t>(file.size()), nullptr);
    ImageInfo info;
    if (!loader->GetImageInfo(info))
        return {};
    loader->SetPixelFormat(format);
    std::vector<uint8_t> level(size_t(pitch) * height, kUnwritten);
    if (!loader->ReadLevel(0, level.data(), pitch, 0))
        return {};
    return level;
}

// What the decode to R, G, B, A and the conversion by masks give.
std::vector<uint8_t> Converted(const std::vector<uint8_t>& file, EnumPixelFormat format, uint32_t width,
                               uint32_t height, uint32_t pitch)
{
    codecs::Pixels pixels;
    if (!codecs::Decode(ImageFileFormat::JPEG, file.data(), file.size(), pixels) || pixels.width != width ||
        pixels.height != height)
        return {};
    std::vector<uint8_t> level(size_t(pitch) * height, kUnwritten);
    PixelConversion::ToFormat(pixels.rgba.data(), width * 4, width, height, format, level.data(), pitch);
    return level;
}

TEST(JpegLayout, TheTextureFormatsHaveLayoutsTheDecoderWrites)
{
    const std::vector<EnumPixelFormat> formats = WholeByteFormats();
    for (EnumPixelFormat format : {PIXELFORMAT_XBGR_8888, PIXELFORMAT_ABGR_8888, PIXELFORMAT_XRGB_8888,
                                   PIXELFORMAT_ARGB_8888, PIXELFORMAT_RGB_888, PIXELFORMAT_BGR_888})
        EXPECT_NE(std::find(formats.begin(), formats.end(), format), formats.end()) << format;
    // Channels that are not whole bytes, and grey planes, take the conversion.
    for (EnumPixelFormat format : {PIXELFORMAT_RGB_565, PIXELFORMAT_XBGR_1555, PIXELFORMAT_L_8, PIXELFORMAT_A_8,
                                   PIXELFORMAT_DXT1})
        EXPECT_EQ(std::find(formats.begin(), formats.end(), format), formats.end()) << format;

    std::vector<uint8_t> rgba(9 * 7 * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<uint8_t>(i * 37);
    std::vector<uint8_t> file;
    ASSERT_TRUE(codecs::EncodeJpeg(rgba.data(), 9, 7, 4, 90, file));
    for (EnumPixelFormat format : {PIXELFORMAT_XBGR_8888, PIXELFORMAT_ARGB_8888, PIXELFORMAT_BGR_888}) {
        PixelConversion::ByteLayout layout;
        ASSERT_TRUE(PixelConversion::OpaqueByteLayout(format, layout));
        std::vector<uint8_t> level(size_t(9) * layout.bytes * 7);
        EXPECT_TRUE(codecs::DecodeJpegInto(file.data(), file.size(), layout, 9, 7, level.data(), 9 * layout.bytes))
            << format;
        // Another size is not drawn, and nothing is written.
        std::vector<uint8_t> untouched(level.size(), kUnwritten);
        EXPECT_FALSE(
            codecs::DecodeJpegInto(file.data(), file.size(), layout, 8, 7, untouched.data(), 8 * layout.bytes));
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
        ASSERT_TRUE(codecs::EncodeJpeg(pixels.data(), width, height, channels, 5 + random() % 96, file));
        files.push_back(std::move(file));
    }
    files.push_back(ReadFile(TestPicture("sample.jpg")));

    const std::vector<EnumPixelFormat> formats = WholeByteFormats();
    for (const std::vector<uint8_t>& file : files) {
        codecs::Header header;
        ASSERT_TRUE(codecs::ReadHeader(ImageFileFormat::JPEG, file.data(), file.size(), header));
        for (EnumPixelFormat format : formats) {
            SCOPED_TRACE(testing::Message() << header.width << " x " << header.height << " format " << format);
            const uint32_t row = header.width * BytesPerPixel(format);
            for (uint32_t pitch : {row, row + 1 + uint32_t(random() % 7)}) {
                const std::vector<uint8_t> expected = Converted(file, format, header.width, header.height, pitch);
                ASSERT_FALSE(expected.empty());
                ASSERT_EQ(Drawn(file, format, header.height, pitch), expected);
            }
        }
    }
}

} // namespace
