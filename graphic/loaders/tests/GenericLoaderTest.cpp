/*
 * Feeds image bytes to the loader and checks the header it reports and the pixels it draws. The
 * bytes are read from pictures and fixtures, encoded from buffers filled here, or forged by hand,
 * then pass through image_test::DecodeAs together with a codec name, a wanted pixel format and a
 * hint. The result carries the image info, the pixels and the flags readable, drawn and untouched,
 * so a test can tell a refused header from a header whose pixels did not decode. Each test builds
 * its own input and shares no state with the others, so they may run in any order.
 */
#include <loaders/ImageCreator.h>
#include <loaders/ImageLoaderGenericMultipleBuffer.h>

#include <loaders/Configuration.h>

#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ImageTestSupport.h"

#include <zlib.h>

namespace {

// The tolerance is the largest difference allowed in any one colour channel of any pixel, on the 0
// to 255 scale; 0 asks for an exact match.
struct PictureCase {
    const char* file;
    int tolerance;
};

TEST(GenericLoader, TestPicturesDecodeToTheirReference)
{
    const image_test::Rgb reference = image_test::ReadPnm(image_test::TestPicture("sample.pnm"));
    ASSERT_EQ(reference.width, 23u);
    ASSERT_EQ(reference.height, 42u);
    // PNG, BMP and TGA store the samples without loss and must match exactly, while JPEG is given
    // 7 levels of error.
    for (const PictureCase& picture : {PictureCase{"sample.png", 0}, PictureCase{"sample.bmp", 0},
                                       PictureCase{"sample.tga", 0}, PictureCase{"sample.jpg", 7}}) {
        SCOPED_TRACE(picture.file);
        std::vector<uint8_t> file = image_test::ReadFile(image_test::TestPicture(picture.file));
        ASSERT_FALSE(file.empty());
        const image_test::Decoded decoded = image_test::DecodeAs(picture.file, file, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
        ASSERT_EQ(decoded.info.width, reference.width);
        ASSERT_EQ(decoded.info.height, reference.height);
        // Keeping the worst difference over the whole image gives one failure with its size
        // instead of one for every pixel.
        int worst = 0;
        // The decoded pixels have four bytes and the reference three, hence the two strides: pixel
        // 2 starts at byte 8 in one and byte 6 in the other. Alpha has no counterpart in the
        // reference and is not compared.
        for (size_t i = 0; i < size_t(reference.width) * reference.height; ++i)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(decoded.pixels[i * 4 + c]) - int(reference.rgb[i * 3 + c])));
        EXPECT_LE(worst, picture.tolerance);
    }
}

// Files of every depth and layout the BMP and TGA readers take, each
// against its lossless reference, every channel of every pixel.
TEST(GenericLoader, BmpAndTgaFixturesDecodeExactlyToTheirReference)
{
    for (const char* name : {"bmp1.bmp", "bmp4.bmp", "bmp8.bmp", "bmp8grey.bmp", "bmp16.bmp", "bmp24.bmp", "bmp32.bmp",
                             "tga_grey.tga", "tga_grey_rle.tga", "tga_mapped.tga", "tga_mapped_rle.tga",
                             "tga_rgb_rle.tga", "tga_rgba_top_left.tga"}) {
        SCOPED_TRACE(name);
        const std::string file = name;
        // The reference shares the fixture's name up to the last dot: bmp8grey.bmp is checked
        // against bmp8grey.pam.
        const image_test::Rgba reference = image_test::ReadPam(image_test::Fixture(file.substr(0, file.rfind('.')) + ".pam"));
        ASSERT_EQ(reference.width, 7u);
        ASSERT_EQ(reference.height, 5u);
        const image_test::Decoded decoded = image_test::DecodeAs(name, image_test::ReadFile(image_test::Fixture(file)), gfx_tools::PIXELFORMAT_ABGR_8888, 0);
        ASSERT_TRUE(decoded.readable);
        ASSERT_TRUE(decoded.drawn);
        ASSERT_EQ(decoded.info.width, reference.width);
        ASSERT_EQ(decoded.info.height, reference.height);
        // The loop below indexes the decoded pixels by the reference's size, so a shorter result
        // has to stop the test here.
        ASSERT_EQ(decoded.pixels.size(), reference.rgba.size());
        size_t mismatches = 0;
        for (size_t i = 0; i < reference.rgba.size(); ++i) {
            // The counter advances on a mismatch alone, because && skips its right side when the
            // bytes agree. The first four mismatches are printed, and the rest are still counted
            // for the check after the loop.
            if (decoded.pixels[i] != reference.rgba[i] && mismatches++ < 4)
                ADD_FAILURE() << "pixel " << i / 4 << " channel " << i % 4 << ": " << int(decoded.pixels[i])
                              << " for " << int(reference.rgba[i]);
        }
        EXPECT_EQ(mismatches, 0u);
    }
}

// Asking for PIXELFORMAT_UNKNOWN leaves the choice to the loader, and the hint in the last
// argument steers it: the same grey PNG is reported as XBGR_8888 with hint 0 and as A_8 with hint
// 1.
TEST(GenericLoader, ReportedFormatFollowsTheSourceDepthAndTheHint)
{
    // A grey PNG, written through the loader from an L_8 plane.
    std::vector<uint8_t> plane(16 * 8);
    // The 128 samples run from 0 to 254 in steps of 2 without wrapping, so no two are equal and a
    // shifted or swapped sample would show in the byte comparison.
    for (size_t i = 0; i < plane.size(); ++i)
        plane[i] = static_cast<uint8_t>(i * 2);
    // The arguments after the pixels are the row stride in bytes, the width and the height. For
    // L_8 the stride equals the width, 16; the 4 x 4 ABGR image further down also has a stride of
    // 16, from 4 pixels of 4 bytes.
    const std::vector<uint8_t> grey = image_test::Encode("PNG", plane.data(), 16, 16, 8, gfx_tools::PIXELFORMAT_L_8, 0);
    ASSERT_FALSE(grey.empty());
    EXPECT_EQ(image_test::DecodeAs("PNG", grey, gfx_tools::PIXELFORMAT_UNKNOWN, 0).info.pixelFormat, gfx_tools::PIXELFORMAT_XBGR_8888);
    EXPECT_EQ(image_test::DecodeAs("PNG", grey, gfx_tools::PIXELFORMAT_UNKNOWN, 1).info.pixelFormat, gfx_tools::PIXELFORMAT_A_8);
    const image_test::Decoded luminance = image_test::DecodeAs("PNG", grey, gfx_tools::PIXELFORMAT_L_8, 2);
    EXPECT_EQ(luminance.info.pixelFormat, gfx_tools::PIXELFORMAT_L_8);
    EXPECT_EQ(luminance.pixels, plane); // the plane comes back byte for byte

    // Every byte is 0x7F, alpha included, so this source has an alpha that is not opaque and is
    // expected to be reported as ABGR_8888, unlike the pictures after it, which give XBGR_8888.
    std::vector<uint8_t> rgba(4 * 4 * 4, 0x7F);
    EXPECT_EQ(image_test::DecodeAs("PNG", image_test::Encode("PNG", rgba.data(), 16, 4, 4, gfx_tools::PIXELFORMAT_ABGR_8888, 0), gfx_tools::PIXELFORMAT_UNKNOWN, 0)
                  .info.pixelFormat,
              gfx_tools::PIXELFORMAT_ABGR_8888);
    EXPECT_EQ(image_test::DecodeAs("PNG", image_test::ReadFile(image_test::TestPicture("sample.png")), gfx_tools::PIXELFORMAT_UNKNOWN, 0).info.pixelFormat,
              gfx_tools::PIXELFORMAT_XBGR_8888);
    EXPECT_EQ(image_test::DecodeAs("JPG", image_test::ReadFile(image_test::TestPicture("sample.jpg")), gfx_tools::PIXELFORMAT_UNKNOWN, 0).info.pixelFormat,
              gfx_tools::PIXELFORMAT_XBGR_8888);
    EXPECT_EQ(image_test::DecodeAs("BMP", image_test::ReadFile(image_test::TestPicture("sample.bmp")), gfx_tools::PIXELFORMAT_UNKNOWN, 0).info.pixelFormat,
              gfx_tools::PIXELFORMAT_XBGR_8888);
    // An indexed source with hint 2 is reported as a single 8-bit plane, where the BMP above with
    // hint 0 gives 32 bits.
    EXPECT_EQ(image_test::DecodeAs("BMP", image_test::ReadFile(image_test::TestPicture("palette.bmp")), gfx_tools::PIXELFORMAT_UNKNOWN, 2).info.pixelFormat,
              gfx_tools::PIXELFORMAT_L_8);
}

// The ABGR_8888 result, whose bytes lie in memory as red, green, blue, alpha, is the yardstick for
// the three other formats decoded from the same file.
TEST(GenericLoader, PixelsAreWrittenByValueInTheFormatAskedFor)
{
    const std::vector<uint8_t> file = image_test::ReadFile(image_test::TestPicture("sample.png"));
    const image_test::Decoded abgr = image_test::DecodeAs("PNG", file, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
    const image_test::Decoded argb = image_test::DecodeAs("PNG", file, gfx_tools::PIXELFORMAT_ARGB_8888, 0);
    const image_test::Decoded rgb565 = image_test::DecodeAs("PNG", file, gfx_tools::PIXELFORMAT_RGB_565, 0);
    const image_test::Decoded bgr888 = image_test::DecodeAs("PNG", file, gfx_tools::PIXELFORMAT_BGR_888, 0);
    const size_t count = size_t(abgr.info.width) * abgr.info.height;
    // The loop reads two and three bytes per pixel from these buffers, so their sizes are settled
    // before it.
    ASSERT_EQ(rgb565.pixels.size(), count * 2);
    ASSERT_EQ(bgr888.pixels.size(), count * 3);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* rgba = &abgr.pixels[i * 4];
        uint32_t a = 0;
        // The four bytes are copied into an integer because the format defines the value, not the
        // order of its bytes in memory; memcpy also avoids an unaligned or wrongly typed read.
        std::memcpy(&a, &argb.pixels[i * 4], 4);
        ASSERT_EQ(a, (uint32_t(rgba[3]) << 24) | (uint32_t(rgba[0]) << 16) | (uint32_t(rgba[1]) << 8) | rgba[2]);
        uint16_t v = 0;
        std::memcpy(&v, &rgb565.pixels[i * 2], 2);
        // Channels are rounded to the nearest level, not cut off by a shift: red 5 gives (5 * 31 +
        // 127) / 255 = 1, where 5 >> 3 would give 0. Green has six bits, and 3 likewise becomes 1.
        ASSERT_EQ(v >> 11, (rgba[0] * 31 + 127) / 255);
        ASSERT_EQ((v >> 5) & 63, (rgba[1] * 63 + 127) / 255);
        // BGR_888 puts red in the low byte of the value.
        ASSERT_EQ(bgr888.pixels[i * 3], rgba[0]);
        ASSERT_EQ(bgr888.pixels[i * 3 + 2], rgba[2]);
    }
    // Formats without masks are not drawn into.
    EXPECT_TRUE(image_test::DecodeAs("PNG", file, gfx_tools::PIXELFORMAT_DXT1, 0).untouched);
}

TEST(GenericLoader, SizePolicyScalesTheImage)
{
    // A flat colour stays the same under averaging, so the pixel check below holds whatever filter
    // the scaling uses.
    std::vector<uint8_t> wide(2048 * 512 * 4, 0x80);
    const std::vector<uint8_t> png = image_test::Encode("PNG", wide.data(), 2048 * 4, 2048, 512, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
    const image_test::Decoded decoded = image_test::DecodeAs("PNG", png, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
    // The width is brought down to 1024 while the height stays 512, so the proportions are not
    // kept. The size in the file remains available in fileWidth, and the level size follows the
    // scaled image.
    EXPECT_EQ(decoded.info.width, 1024u);
    EXPECT_EQ(decoded.info.height, 512u);
    EXPECT_EQ(decoded.info.fileWidth, 2048u);
    EXPECT_EQ(decoded.info.levelSizes[0], 1024u * 512u * 4u);
    ASSERT_EQ(decoded.pixels.size(), 1024u * 512u * 4u);
    EXPECT_EQ(decoded.pixels[1000], 0x80);
}

TEST(GenericLoader, EncodeRoundTrips)
{
    // The sides differ and neither is a multiple of four, so swapped sides or a wrong row stride
    // would disturb the result.
    constexpr uint32_t w = 37, h = 19;
    std::vector<uint8_t> source(w * h * 4);
    // The pattern varies all four channels, alpha included; byte 40 is (280 ^ 1) cut to eight
    // bits, which is 25. The equality below therefore also requires TGA and BMP to carry alpha
    // through.
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<uint8_t>((i * 7) ^ (i >> 5));
    for (const char* format : {"PNG", "TGA", "BMP"}) {
        SCOPED_TRACE(format);
        const std::vector<uint8_t> file = image_test::Encode(format, source.data(), w * 4, w, h, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
        const image_test::Decoded back = image_test::DecodeAs(format, file, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
        EXPECT_EQ(back.pixels, source);
    }
    // ARGB_8888 pixels are read by value, not by byte position.
    std::vector<uint8_t> argb(w * h * 4);
    // Builds the same picture as integers with alpha in the top byte, then red, green and blue,
    // and stores each one in the machine's own byte order.
    for (size_t i = 0; i < size_t(w) * h; ++i) {
        const uint32_t value = (uint32_t(source[i * 4 + 3]) << 24) | (uint32_t(source[i * 4]) << 16) |
                               (uint32_t(source[i * 4 + 1]) << 8) | source[i * 4 + 2];
        std::memcpy(&argb[i * 4], &value, 4);
    }
    const std::vector<uint8_t> png = image_test::Encode("PNG", argb.data(), w * 4, w, h, gfx_tools::PIXELFORMAT_ARGB_8888, 0);
    // Written from ARGB_8888 and read back as ABGR_8888, the pixels must equal the original, which
    // proves the channels were moved and not merely copied.
    EXPECT_EQ(image_test::DecodeAs("PNG", png, gfx_tools::PIXELFORMAT_ABGR_8888, 0).pixels, source);

    // JPEG keeps the picture within its error.
    std::vector<uint8_t> smooth(64 * 64 * 4);
    // Each row is the same ramp from 0 to 252 in steps of 4: pixel 70 lies in column 6 and gets
    // 24. Such a smooth picture loses little in JPEG. Alpha is 255 because the comparison below
    // covers all four channels and JPEG stores no alpha.
    for (size_t i = 0; i < smooth.size(); ++i)
        smooth[i] = static_cast<uint8_t>((i % 4 == 3) ? 255 : (i / 4) % 64 * 4);
    const std::vector<uint8_t> jpeg = image_test::Encode("JPG", smooth.data(), 64 * 4, 64, 64, gfx_tools::PIXELFORMAT_XBGR_8888, 95);
    const image_test::Decoded lossy = image_test::DecodeAs("JPG", jpeg, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
    ASSERT_EQ(lossy.pixels.size(), smooth.size());
    for (size_t i = 0; i < smooth.size(); ++i)
        ASSERT_NEAR(lossy.pixels[i], smooth[i], 8) << i;
}

TEST(GenericLoader, SourcesOfOtherFormatsEncodeNothing)
{
    // At two bytes per pixel and a stride of 32 the buffer covers the whole 16 x 16 image for the
    // 16-bit formats, and it is more than DXT1 needs. An empty result is how Encode shows that
    // nothing was written.
    std::vector<uint8_t> pixels(16 * 16 * 2, 0x55);
    for (gfx_tools::EnumPixelFormat format : {gfx_tools::PIXELFORMAT_RGB_565, gfx_tools::PIXELFORMAT_DXT1, gfx_tools::PIXELFORMAT_XBGR_1555})
        EXPECT_TRUE(image_test::Encode("PNG", pixels.data(), 32, 16, 16, format, 0).empty());
}

TEST(GenericLoader, BytesTheCodecCannotReadGiveNoHeader)
{
    // 0x42 is the letter B, so ReadBmpHeader finds its first signature byte and refuses the file
    // at the second.
    std::vector<uint8_t> garbage(200, 0x42);
    for (const char* format : {"PNG", "JPG", "BMP", "TGA"}) {
        SCOPED_TRACE(format);
        EXPECT_FALSE(image_test::DecodeAs(format, garbage, gfx_tools::PIXELFORMAT_ABGR_8888, 0).readable);
        EXPECT_FALSE(image_test::DecodeAs(format, {}, gfx_tools::PIXELFORMAT_ABGR_8888, 0).readable);
    }
    // A truncated PNG has a header but its pixels do not decode: nothing is
    // drawn.
    std::vector<uint8_t> png = image_test::ReadFile(image_test::TestPicture("sample.png"));
    // The PNG signature and header chunk take 33 bytes, so 100 bytes keep the size of the image
    // readable and lose most of what follows.
    png.resize(100);
    // The capture has to start before the decode and be collected after it; otherwise a message
    // printed by the codec would go unnoticed.
    testing::internal::CaptureStderr();
    const image_test::Decoded truncated = image_test::DecodeAs("PNG", png, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
    EXPECT_TRUE(truncated.readable);
    EXPECT_TRUE(truncated.untouched);
    // The codec's failure is the answer; nothing is printed behind it.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // A TGA header claiming 20,000 pixels a side is refused.
    uint8_t huge[18 + 3] = {0, 0, 2};
    // TGA sizes are little-endian: 20,000 is 0x4E20, stored as 0x20 then 0x4E. With a height of 1
    // and 24 bits, the single row would take 60,000 bytes, and 3 follow the header.
    huge[12] = 20000 & 0xFF;
    huge[13] = 20000 >> 8;
    huge[14] = 1;
    huge[16] = 24;
    EXPECT_FALSE(image_test::DecodeAs("TGA", std::vector<uint8_t>(huge, huge + sizeof(huge)), gfx_tools::PIXELFORMAT_ABGR_8888, 0).readable);

    // A TGA too short to hold its pixels is refused before its image would be
    // allocated: 16,000 × 16,000 pixels, raw or run-length coded, in a few bytes.
    for (const uint8_t type : {uint8_t(2), uint8_t(10)}) {
        SCOPED_TRACE(int(type));
        // Type 2 would need 768,000,000 bytes of raw pixels. For type 10, RunLengthPixelsFit reads
        // each zero byte as a raw packet of one pixel, 4 bytes in all, so the 64 bytes cover 16
        // pixels before the data run out.
        std::vector<uint8_t> tga(18 + 64, 0);
        tga[2] = type;
        tga[12] = tga[14] = 16000 & 0xFF;
        tga[13] = tga[15] = 16000 >> 8;
        tga[16] = 24;
        EXPECT_FALSE(image_test::DecodeAs("TGA", tga, gfx_tools::PIXELFORMAT_ABGR_8888, 0).readable);
    }
}

// A chunk of the given type and data, its CRC included.
std::vector<uint8_t> PngChunk(const char* type, const std::vector<uint8_t>& data, uint32_t claimedLength)
{
    // The layout is four bytes of length, four of type, the data and four of CRC. The length field
    // takes claimedLength as given, which may differ from the data's real size, so a caller can
    // forge a chunk.
    std::vector<uint8_t> chunk(8 + data.size() + 4);
    for (size_t i = 0; i < 4; ++i) {
        // PNG numbers are big-endian: a length of 10 is stored as 0, 0, 0, 10.
        chunk[i] = static_cast<uint8_t>(claimedLength >> (24 - 8 * i));
        chunk[4 + i] = static_cast<uint8_t>(type[i]);
    }
    std::copy(data.begin(), data.end(), chunk.begin() + 8);
    // The CRC covers the type and the data but not the length, so it starts at byte 4 and stays
    // correct for the bytes present even when the claimed length is false.
    const uint32_t crc =
        static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), chunk.data() + 4, static_cast<uInt>(4 + data.size())));
    for (size_t i = 0; i < 4; ++i)
        chunk[8 + data.size() + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return chunk;
}

TEST(GenericLoader, PngChunksOfAnyLengthThePicturesDoNotUseArePassedOver)
{
    const std::vector<uint8_t> png = image_test::ReadFile(image_test::TestPicture("sample.png"));
    // The signature takes 8 bytes and the header chunk 25, so byte 33 is where further chunks can
    // be inserted without splitting one.
    ASSERT_GT(png.size(), 33u);
    const image_test::Decoded plain = image_test::DecodeAs("PNG", png, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
    ASSERT_TRUE(plain.readable);
    // Text, a profile and a palette suggestion after the header: the picture
    // reads as without them.
    std::vector<uint8_t> annotated(png.begin(), png.begin() + 33);
    const std::vector<uint8_t> text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'};
    // The same ten bytes go into every chunk although they are well formed as tEXt alone; the
    // picture must come out the same whatever the reader makes of the others.
    for (const char* type : {"tEXt", "zTXt", "iCCP", "sPLT"}) {
        const std::vector<uint8_t> chunk = PngChunk(type, text, static_cast<uint32_t>(text.size()));
        annotated.insert(annotated.end(), chunk.begin(), chunk.end());
    }
    annotated.insert(annotated.end(), png.begin() + 33, png.end());
    const image_test::Decoded decoded = image_test::DecodeAs("PNG", annotated, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
    ASSERT_TRUE(decoded.readable);
    EXPECT_EQ(decoded.pixels, plain.pixels);
    // A text chunk that claims 1.7 GB in a file of a few hundred bytes: its
    // buffer would be allocated whole before its bytes were found missing.
    // The file is damaged, and refused.
    std::vector<uint8_t> claims(png.begin(), png.begin() + 33);
    const std::vector<uint8_t> chunk = PngChunk("tEXt", text, 1769237513u);
    claims.insert(claims.end(), chunk.begin(), chunk.end());
    EXPECT_FALSE(image_test::DecodeAs("PNG", claims, gfx_tools::PIXELFORMAT_ABGR_8888, 0).readable);
}

TEST(GenericLoader, JpegClaimingMoreBlocksThanItsBytesCanCodeIsNotDecoded)
{
    // The sample with a frame header claiming 8,224 rows of 10,794 pixels:
    // 1.4 million blocks in 578 bytes, which would be decoded into 355 MB.
    std::vector<uint8_t> jpeg = image_test::ReadFile(image_test::TestPicture("sample.jpg"));
    // The search starts behind the two-byte start marker. A frame header is 0xFF followed by 0xC0
    // to 0xCF, but 0xC4 and 0xCC in that range introduce coding tables and are stepped over. The
    // bound keeps the writes up to frame + 8 inside the file.
    size_t frame = 2;
    while (frame + 9 < jpeg.size() && !(jpeg[frame] == 0xFF && (jpeg[frame + 1] & 0xF0) == 0xC0 &&
                                        jpeg[frame + 1] != 0xC4 && jpeg[frame + 1] != 0xCC))
        ++frame;
    ASSERT_LT(frame + 9, jpeg.size());
    // After the marker come two bytes of length and one of precision, which puts the height at
    // offset 5 and the width at 7, high byte first: 0x2020 is 8,224 and 0x2A2A is 10,794.
    jpeg[frame + 5] = 0x20, jpeg[frame + 6] = 0x20; // height
    jpeg[frame + 7] = 0x2A, jpeg[frame + 8] = 0x2A; // width
    const image_test::Decoded decoded = image_test::DecodeAs("JPG", jpeg, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
    // The test asks that no pixels were written and leaves open whether the header is accepted.
    EXPECT_TRUE(decoded.untouched);
    // The pictures themselves still decode.
    EXPECT_FALSE(image_test::DecodeAs("JPG", image_test::ReadFile(image_test::TestPicture("sample.jpg")), gfx_tools::PIXELFORMAT_ABGR_8888, 0).untouched);
}

// A BMP stored top row first says so by a negative height.
TEST(GenericLoader, TopDownBmpDecodesUpright)
{
    const std::vector<uint8_t> bottomUp = image_test::ReadFile(image_test::Fixture("bmp24.bmp"));
    const image_test::Rgba reference = image_test::ReadPam(image_test::Fixture("bmp24.pam"));
    // Offset 22 is a signed 32-bit height in the 40-byte header; the 12-byte one has other offsets
    // and no sign, so the edit below would not fit it.
    ASSERT_EQ(image_test::Get32(bottomUp, 14), 40u);
    const uint32_t offset = image_test::Get32(bottomUp, 10), height = image_test::Get32(bottomUp, 22);
    // Rows are padded to four bytes: 7 pixels of 3 bytes are 21, rounded up to 24.
    const size_t stride = (reference.width * 3 + 3) / 4 * 4;
    ASSERT_EQ(height, reference.height);
    std::vector<uint8_t> topDown = bottomUp;
    // Row y takes row height - 1 - y, so with 5 rows the first comes from the last and the middle
    // one stays. Reading from the untouched original keeps a row from being overwritten before it
    // is copied.
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(&topDown[offset + y * stride], &bottomUp[offset + (height - 1 - y) * stride], stride);
    // A height of 5 becomes -5, stored as 0xFFFFFFFB. ReadBmpHeader turns it back through a signed
    // cast and takes its absolute value.
    image_test::Put32(topDown, 22, static_cast<uint32_t>(-static_cast<int32_t>(height)));
    const image_test::Decoded decoded = image_test::DecodeAs("BMP", topDown, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
    ASSERT_TRUE(decoded.readable);
    EXPECT_TRUE(decoded.drawn);
    EXPECT_EQ(decoded.info.width, reference.width);
    EXPECT_EQ(decoded.info.height, reference.height);
    EXPECT_EQ(decoded.pixels, reference.rgba);
}

// A file that does not hold its whole image never gives pixels: either its
// header is refused or its level does not draw. Pixels past the end must not
// be invented (stb and libjpeg would draw zeros or grey), and a small header
// claiming a huge image must not be decoded at all.
TEST(GenericLoader, FilesCutShortDrawNothing)
{
    struct Case {
        const char* name;
        const char* format;
        std::vector<uint8_t> bytes;
    };
    // The bytes are taken by value, so the source files stay whole for the later checks. The size
    // must not exceed the file's, since resize would then append zeros instead of cutting.
    auto cut = [](std::vector<uint8_t> bytes, size_t size) {
        bytes.resize(size);
        return bytes;
    };
    const std::vector<uint8_t> bmp = image_test::ReadFile(image_test::Fixture("bmp24.bmp"));
    const std::vector<uint8_t> bmp8 = image_test::ReadFile(image_test::Fixture("bmp8.bmp"));
    const std::vector<uint8_t> rle = image_test::ReadFile(image_test::Fixture("tga_rgb_rle.tga"));
    const std::vector<uint8_t> mappedRle = image_test::ReadFile(image_test::Fixture("tga_mapped_rle.tga"));
    const std::vector<uint8_t> png = image_test::ReadFile(image_test::TestPicture("sample.png"));
    const std::vector<uint8_t> jpeg = image_test::ReadFile(image_test::TestPicture("sample.jpg"));
    // A baseline JPEG (the test picture is progressive) decodes row by row.
    std::vector<uint8_t> smooth(64 * 64 * 4);
    for (size_t i = 0; i < smooth.size(); ++i)
        smooth[i] = static_cast<uint8_t>(i * 3);
    const std::vector<uint8_t> baseline = image_test::Encode("JPG", smooth.data(), 64 * 4, 64, 64, gfx_tools::PIXELFORMAT_ABGR_8888, 90);
    // 30 bytes: a file header and the start of an information header that
    // claims 16,384 × 16,384 pixels.
    std::vector<uint8_t> huge(30, 0);
    huge[0] = 'B';
    huge[1] = 'M';
    // 54 is the 14-byte file header plus the 40-byte information header, so the pixels are claimed
    // to start right behind them.
    image_test::Put32(huge, 10, 54);
    image_test::Put32(huge, 14, 40);
    image_test::Put32(huge, 18, 16384);
    image_test::Put32(huge, 22, 16384);
    huge[26] = 1;
    huge[28] = 24;
    // The whole header, but no pixels behind it.
    std::vector<uint8_t> hugeHeader = huge;
    // All header fields can now be read, so the refusal has to come from the pixel data: a row
    // takes 49,152 bytes, and 16,384 rows need 805,306,368, none of which are there.
    hugeHeader.resize(54, 0);
    // The BMP loses 8 bytes because ReadBmpHeader does not require the last row's padding, which
    // is 3 bytes here; a cut of 3 or less could still leave a complete image.
    const Case cases[] = {
        {"BMP in its information header", "BMP", cut(bmp, 30)},
        {"BMP header of 16,384 x 16,384", "BMP", huge},
        {"BMP of 16,384 x 16,384 without pixels", "BMP", hugeHeader},
        {"BMP in its palette", "BMP", cut(bmp8, 60)},
        {"BMP in its pixels", "BMP", cut(bmp, bmp.size() - 8)},
        // The fixtures end in a 26-byte footer, which no reader needs.
        {"RLE TGA in its pixels", "TGA", cut(rle, rle.size() - 26 - 3)},
        {"mapped RLE TGA in its pixels", "TGA", cut(mappedRle, mappedRle.size() - 26 - 2)},
        {"PNG in its pixels", "PNG", cut(png, png.size() * 2 / 3)},
        {"progressive JPEG in its pixels", "JPG", cut(jpeg, jpeg.size() * 2 / 3)},
        {"baseline JPEG in its pixels", "JPG", cut(baseline, baseline.size() / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty input would meet the expectation below without testing anything.
        ASSERT_FALSE(c.bytes.empty());
        const image_test::Decoded decoded = image_test::DecodeAs(c.format, c.bytes, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
        // Either refusal is accepted: BMP and TGA can be turned down at the header, while a PNG or
        // JPEG may have a good header and fail in its pixels.
        EXPECT_FALSE(decoded.readable && decoded.drawn);
    }
    // Whole files draw, the TGA ones without their footer too.
    const std::pair<const char*, std::vector<uint8_t>> whole[] = {
        {"BMP", bmp}, {"TGA", rle}, {"TGA", cut(rle, rle.size() - 26)}, {"TGA", cut(mappedRle, mappedRle.size() - 26)},
        {"JPG", jpeg}, {"JPG", baseline}};
    // These files are the uncut sources of the cases above, so a decoder that simply refused them
    // all would fail here.
    for (const auto& [format, bytes] : whole)
        EXPECT_TRUE(image_test::DecodeAs(format, bytes, gfx_tools::PIXELFORMAT_ABGR_8888, 0).drawn) << format;
}

// An 8-bit grey result holds the picture's grey levels, 0 as black, even
// when the image carries an alpha channel (layer masks are read this way,
// with hint 1).
TEST(GenericLoader, GreyResultsHoldGreyLevelsNotAlpha)
{
    constexpr uint32_t w = 16, h = 4;
    std::vector<uint8_t> rgba(w * h * 4);
    std::vector<uint8_t> grey(w * h);
    // Grey runs from 0 to 252 while alpha falls from 255 to 192; the two meet only at pixel 51,
    // where both are 204. A result taken from alpha, or grey scaled by it, would therefore not
    // match.
    for (size_t i = 0; i < grey.size(); ++i) {
        grey[i] = static_cast<uint8_t>(i * 4);
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = grey[i];
        rgba[i * 4 + 3] = static_cast<uint8_t>(255 - i);
    }
    const std::vector<uint8_t> png = image_test::Encode("PNG", rgba.data(), w * 4, w, h, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
    // A_8 must give the grey levels as well, although its name speaks of alpha.
    for (const gfx_tools::EnumPixelFormat format : {gfx_tools::PIXELFORMAT_A_8, gfx_tools::PIXELFORMAT_L_8}) {
        SCOPED_TRACE(format);
        const image_test::Decoded decoded = image_test::DecodeAs("PNG", png, format, 1);
        ASSERT_TRUE(decoded.drawn);
        EXPECT_EQ(decoded.pixels, grey);
    }
}

TEST(GenericLoader, PngTestPictureAsLibpngDecodesIt)
{
    const std::vector<uint8_t> file = image_test::ReadFile("/usr/share/doc/libpng-dev/examples/pngtest.png");
    // The picture belongs to the system's libpng package, so a machine without it skips the test
    // instead of failing.
    if (file.empty())
        GTEST_SKIP() << "pngtest.png is not installed";
    const image_test::Decoded decoded = image_test::DecodeAs("PNG", file, gfx_tools::PIXELFORMAT_ABGR_8888, 0);
    // The same bytes are decoded by libpng directly, which gives a reference that does not depend
    // on the loader.
    const image_test::Rgba reference = image_test::LibpngReference(file);
    ASSERT_EQ(decoded.info.width, reference.width);
    ASSERT_EQ(decoded.info.height, reference.height);
    EXPECT_EQ(decoded.pixels, reference.rgba);
}

} // namespace
