/*
 * Checks the ZAP loader, whose files hold a JPEG colour stream and a PNG alpha stream behind a
 * header, and the JTIF loader, which reads a JPEG embedded in a TIFF. The ZAP tests start from one
 * generated picture, encode it in memory, then patch header fields or splice streams at byte
 * offsets and decode the result. WrapInTiff builds the TIFF by hand and serves both loaders: the
 * ZAP test uses it as a colour stream, the JTIF tests decode it directly or damage it first. The
 * splicing relies on the layout that the first ZAP test asserts: a 32-byte header, then colour,
 * then alpha, with no gaps.
 */
#include <loaders/ImageLoaderZap.h>

#include "common/src/loaders/PixelConversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ImageTestSupport.h"

namespace {

constexpr uint32_t kWidth = 256, kHeight = 128;

// Smooth colour (JPEG keeps it close) and an alpha gradient.
std::vector<uint8_t> Picture()
{
    // Four bytes per pixel without row padding, so the pitch is kWidth * 4. With these dimensions
    // x, y * 2 and x ^ y all fit in a byte. The pixel at x = 3, y = 5 starts at byte 5132 and
    // holds 3, 10, 128, 6.
    std::vector<uint8_t> pixels(kWidth * kHeight * 4);
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            uint8_t* p = &pixels[(y * kWidth + x) * 4];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y * 2);
            p[2] = 128;
            p[3] = static_cast<uint8_t>(x ^ y);
        }
    return pixels;
}

// Overwrites two bytes in place, so the vector must already reach past at + 1. The casts keep the
// low eight bits: 0x0102 is stored as 01 02 when bigEndian is set and as 02 01 otherwise.
void Put16(std::vector<uint8_t>& bytes, size_t at, uint32_t value, bool bigEndian)
{
    bytes[at] = static_cast<uint8_t>(bigEndian ? value >> 8 : value);
    bytes[at + 1] = static_cast<uint8_t>(bigEndian ? value : value >> 8);
}

// A TIFF holding `jpeg` at offset 8, its directory after it; tag 514 first
// when `lengthFirst`.
std::vector<uint8_t> WrapInTiff(const std::vector<uint8_t>& jpeg, bool bigEndian, bool lengthFirst)
{
    std::vector<uint8_t> file(8);
    file[0] = file[1] = bigEndian ? 'M' : 'I';
    Put16(file, 2, 42, bigEndian);
    file.insert(file.end(), jpeg.begin(), jpeg.end());
    // The directory starts right behind the JPEG. For a JPEG of 1000 bytes it lies at 1008, its
    // entries start at 1010, 1022 and 1034, and the file ends at 1046.
    const uint32_t directory = static_cast<uint32_t>(file.size());
    image_test::Put32(file, 4, directory, bigEndian);
    // Two bytes for the entry count and twelve for each entry. The resize must come before the
    // writes below, which do not grow the vector.
    file.resize(directory + 2 + 3 * 12);
    Put16(file, directory, 3, bigEndian);
    // Tag 513 gives the offset of the JPEG, which is 8 here, and tag 514 its length. Swapping them
    // shows whether a reader depends on their order.
    const uint32_t tags[3][2] = {{256, 23}, {lengthFirst ? 514u : 513u, lengthFirst ? uint32_t(jpeg.size()) : 8u},
                                 {lengthFirst ? 513u : 514u, lengthFirst ? 8u : uint32_t(jpeg.size())}};
    for (uint32_t i = 0; i < 3; ++i) {
        const size_t entry = directory + 2 + i * 12;
        Put16(file, entry, tags[i][0], bigEndian);
        // Field type 4 is a 32-bit integer. With a count of one the value fits in the entry
        // itself, in its last four bytes.
        Put16(file, entry + 2, 4, bigEndian);
        image_test::Put32(file, entry + 4, 1, bigEndian);
        image_test::Put32(file, entry + 8, tags[i][1], bigEndian);
    }
    return file;
}

TEST(ZapLoader, WrittenImageReadsBackWithItsAlphaExact)
{
    const std::vector<uint8_t> source = Picture();
    const std::vector<uint8_t> zap = image_test::Encode("ZAP", source.data(), kWidth * 4, kWidth, kHeight, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
    // Stops the test before the header reads below could run past a short buffer.
    ASSERT_GT(zap.size(), 32u);
    EXPECT_EQ(image_test::Get32(zap, 0), 32u);
    EXPECT_EQ(image_test::Get32(zap, 8), gfx_tools::ImageLoaderZap::kCodecJpeg);
    EXPECT_EQ(image_test::Get32(zap, 12), gfx_tools::ImageLoaderZap::kCodecPng);
    EXPECT_EQ(image_test::Get32(zap, 24), kWidth);
    // Header, colour size and alpha size add up to the whole file, which the splicing further down
    // depends on.
    EXPECT_EQ(32 + image_test::Get32(zap, 16) + image_test::Get32(zap, 20), zap.size());

    const image_test::Decoded back = image_test::DecodeAs("ZAP", zap, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
    ASSERT_TRUE(back.readable);
    EXPECT_EQ(back.info.pixelFormat, gfx_tools::PIXELFORMAT_ABGR_8888);
    ASSERT_EQ(back.pixels.size(), source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        // PNG is lossless, so alpha must match exactly; JPEG is lossy, so the colour bytes get a
        // tolerance.
        if (i % 4 == 3)
            ASSERT_EQ(back.pixels[i], source[i]) << i;
        else
            ASSERT_NEAR(back.pixels[i], source[i], 12) << i;
    }

    // Read into 16-bit pixels, the alpha plane lands in the alpha bits of
    // each pixel's value.
    const image_test::Decoded narrow = image_test::DecodeAs("ZAP", zap, gfx_tools::PIXELFORMAT_ARGB_4444, 0);
    ASSERT_EQ(narrow.pixels.size(), source.size() / 2);
    for (size_t i = 0; i < source.size() / 4; ++i) {
        const uint64_t value = gfx_tools::PixelConversion::LoadValue(&narrow.pixels[i * 2], 2);
        // Scales eight bits to four with rounding instead of cutting off the low bits: 8 gives 247
        // / 255 = 0, 9 gives 262 / 255 = 1, and 255 gives 15.
        ASSERT_EQ(value >> 12, (source[i * 4 + 3] * 15u + 127) / 255) << i;
    }

    // A larger header moves both streams; the bytes between are skipped.
    std::vector<uint8_t> moved = zap;
    moved.insert(moved.begin() + 32, 8, 0xEE);
    image_test::Put32(moved, 0, 40);
    EXPECT_EQ(image_test::DecodeAs("ZAP", moved, gfx_tools::PIXELFORMAT_ABGR_8888, 0).pixels, back.pixels);

    // The colour stream wrapped in a TIFF, named by codec 11.
    const uint32_t colorSize = image_test::Get32(zap, 16);
    const std::vector<uint8_t> jpeg(zap.begin() + 32, zap.begin() + 32 + colorSize);
    const std::vector<uint8_t> tiff = WrapInTiff(jpeg, false, false);
    std::vector<uint8_t> wrapped(zap.begin(), zap.begin() + 32);
    wrapped.insert(wrapped.end(), tiff.begin(), tiff.end());
    // The alpha stream follows the longer colour stream unchanged. Its position depends on the
    // colour size, so the size field has to be updated along with the codec.
    wrapped.insert(wrapped.end(), zap.begin() + 32 + colorSize, zap.end());
    image_test::Put32(wrapped, 8, gfx_tools::ImageLoaderZap::kCodecJtif);
    image_test::Put32(wrapped, 16, static_cast<uint32_t>(tiff.size()));
    // The same JPEG bytes are decoded by either route, so the pixels must be identical, without
    // the tolerance used above.
    EXPECT_EQ(image_test::DecodeAs("ZAP", wrapped, gfx_tools::PIXELFORMAT_ABGR_8888, 0).pixels, back.pixels);
}

TEST(ZapLoader, DamagedFilesReadNothing)
{
    const std::vector<uint8_t> source = Picture();
    const std::vector<uint8_t> zap = image_test::Encode("ZAP", source.data(), kWidth * 4, kWidth, kHeight, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
    ASSERT_FALSE(zap.empty());

    // Shorter than its header, or than the streams the header names.
    EXPECT_FALSE(image_test::DecodeAs("ZAP", std::vector<uint8_t>(zap.begin(), zap.begin() + 20), gfx_tools::PIXELFORMAT_ABGR_8888, 0).readable);
    EXPECT_FALSE(image_test::DecodeAs("ZAP", std::vector<uint8_t>(zap.begin(), zap.end() - 1), gfx_tools::PIXELFORMAT_ABGR_8888, 0).readable);

    // An unknown codec, a header size that disagrees with the streams, a
    // colour alpha stream: a header, but nothing drawn.
    std::vector<uint8_t> unknownCodec = zap;
    image_test::Put32(unknownCodec, 8, 12);
    std::vector<uint8_t> wrongSize = zap;
    image_test::Put32(wrongSize, 24, kWidth / 2);
    // Keeps the header and colour stream and drops the original alpha stream, so that an RGBA PNG
    // can take its place.
    std::vector<uint8_t> colourAlpha(zap.begin(), zap.begin() + 32 + image_test::Get32(zap, 16));
    const std::vector<uint8_t> rgbaPng = image_test::Encode("PNG", source.data(), kWidth * 4, kWidth, kHeight,
                                                gfx_tools::PIXELFORMAT_ABGR_8888, 0);
    colourAlpha.insert(colourAlpha.end(), rgbaPng.begin(), rgbaPng.end());
    // With the size corrected, the stream lengths agree with the file again and the kind of PNG is
    // what makes decoding fail.
    image_test::Put32(colourAlpha, 20, static_cast<uint32_t>(rgbaPng.size()));
    for (const auto* damaged : {&unknownCodec, &wrongSize, &colourAlpha}) {
        const image_test::Decoded decoded = image_test::DecodeAs("ZAP", *damaged, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
        EXPECT_TRUE(decoded.readable);
        EXPECT_TRUE(decoded.untouched);
        EXPECT_FALSE(decoded.drawn);
    }

    // Only the size of the image itself is written.
    gfx_tools::ImageInfo info;
    info.Set(kWidth, kHeight, 1, gfx_tools::PIXELFORMAT_ABGR_8888, {});
    oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoader("ZAP"));
    // The description says 256 pixels wide but the call writes 128, so the loader must refuse and
    // leave level 0 without a buffer.
    loader->WriteLevel(0, source.data(), kWidth * 4, 0, 0, info, kWidth / 2, kHeight, nullptr);
    EXPECT_EQ(loader->GetBuffer(0), nullptr);
}

// A texture's levels are handed over each with its own size: the header of
// a level names the size its two streams are encoded at.
TEST(ZapLoader, LevelsAreWrittenAtTheSizeTheirDescriptionGives)
{
    const std::vector<uint8_t> source = Picture();
    constexpr uint32_t w = kWidth / 2, h = kHeight / 2;
    gfx_tools::ImageInfo info;
    info.Set(w, h, 1, gfx_tools::PIXELFORMAT_ABGR_8888, {});
    info.SetLevelCount(2);
    oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoader("ZAP"));
    // The description already holds the size of level 1, 128 x 64. Halving it again for the level
    // would put 64 x 32 in the header. The pitch stays that of the full picture, so the top left
    // quarter is what gets encoded.
    loader->WriteLevel(1, source.data(), kWidth * 4, 0, 0, info, w, h, nullptr);
    void* data = nullptr;
    uint32_t size = 0;
    loader->GetBuffer(1, data, size);
    gfx_tools::ImageLoaderZap::Header header;
    // The offsets below come from this header, so the test cannot go on if it fails to decode.
    ASSERT_TRUE(gfx_tools::ImageLoaderZap::DecodeHeader(data, size, header));
    EXPECT_EQ(header.width, w);
    EXPECT_EQ(header.height, h);
    auto* bytes = static_cast<uint8_t*>(data);
    const struct {
        const char* extension;
        uint32_t offset, size;
    } streams[] = {{"JPG", header.headerSize, header.colorSize},
                   {"PNG", header.headerSize + header.colorSize, header.alphaSize}};
    for (const auto& stream : streams) {
        SCOPED_TRACE(stream.extension);
        oxa::RefPtr<gfx_tools::ImageLoader> inner(gfx_tools::ImageCreator::CreateLoader(stream.extension));
        // Each stream is opened by the loader of its own format, which shows that the encoded
        // size, and not just the ZAP header, is right.
        inner->SetBuffer(0, bytes + stream.offset, stream.size, nullptr);
        gfx_tools::ImageInfo streamInfo;
        ASSERT_TRUE(inner->GetImageInfo(streamInfo));
        EXPECT_EQ(streamInfo.fileWidth, w);
        EXPECT_EQ(streamInfo.fileHeight, h);
    }
}

TEST(JtifLoader, ReadsTheEmbeddedJpegInBothByteOrders)
{
    const std::vector<uint8_t> jpeg = image_test::ReadFile(image_test::TestPicture("sample.jpg"));
    const image_test::Decoded plain = image_test::DecodeAs("JPG", jpeg, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
    ASSERT_TRUE(plain.readable);
    for (const bool bigEndian : {false, true})
        for (const bool lengthFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << "big-endian " << bigEndian << ", length first " << lengthFirst);
            const image_test::Decoded decoded = image_test::DecodeAs("JTIF", WrapInTiff(jpeg, bigEndian, lengthFirst), gfx_tools::PIXELFORMAT_ABGR_8888, 0);
            ASSERT_TRUE(decoded.readable);
            EXPECT_EQ(decoded.info.width, plain.info.width);
            // A JPEG carries no alpha, so the format reported is the one with an unused fourth
            // byte, even though ABGR was requested for the pixels.
            EXPECT_EQ(decoded.info.pixelFormat, gfx_tools::PIXELFORMAT_XBGR_8888);
            EXPECT_EQ(decoded.pixels, plain.pixels);
        }
}

TEST(JtifLoader, FilesThatAreNotJtifHaveNoHeader)
{
    const std::vector<uint8_t> jpeg = image_test::ReadFile(image_test::TestPicture("sample.jpg"));
    const std::vector<uint8_t> good = WrapInTiff(jpeg, false, false);
    std::vector<uint8_t> badMark = good;
    badMark[0] = 'X';
    std::vector<uint8_t> bad42 = good;
    Put16(bad42, 2, 43, false);
    std::vector<uint8_t> streamOutside = good;
    // Tag 514 is the last entry here, so its value is the last four bytes of the file. The stream
    // would end 62 bytes past the file, since the directory adds just 38 of the 100 extra bytes.
    image_test::Put32(streamOutside, good.size() - 4, static_cast<uint32_t>(jpeg.size() + 100)); // the length entry
    std::vector<uint8_t> directoryOutside = good;
    // Adding the 38 bytes of the directory to this offset in 32 bits wraps to 22, which would seem
    // to lie inside the file.
    image_test::Put32(directoryOutside, 4, 0xFFFFFFF0u);
    // Cuts into the last directory entry while the JPEG itself stays complete.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 6);
    for (const auto* bad : {&badMark, &bad42, &streamOutside, &directoryOutside, &truncated}) {
        const image_test::Decoded decoded = image_test::DecodeAs("JTIF", *bad, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
        EXPECT_FALSE(decoded.readable);
    }
    // Read only: writing leaves the buffers as they were.
    oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoader("JTIF"));
    std::vector<uint8_t> bytes = good;
    loader->SetBuffer(0, bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr);
    gfx_tools::ImageInfo info;
    info.Set(4, 4, 1, gfx_tools::PIXELFORMAT_ABGR_8888, {});
    std::vector<uint8_t> pixels(64);
    loader->WriteLevel(0, pixels.data(), 16, 0, 0, info, nullptr);
    // Comparing pointers shows that the loader still refers to the caller's bytes and has not put
    // a new buffer in their place.
    EXPECT_EQ(loader->GetBuffer(0), bytes.data());
}

} // namespace
