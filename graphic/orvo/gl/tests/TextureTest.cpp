/*
 * Checks that pixels written through an orvo::Texture arrive in OpenGL with the right values,
 * sizes and channels, and that the copy in memory goes and comes back by its rules. A test makes a
 * texture, writes bytes at the address GetImageLODAddress returns, and ends with ModifyEnd, which
 * uploads them. The result is then read from OpenGL itself, through whichever texture is bound, so
 * binding must come before reading. Later tests watch the body's copy pointer, the name's context
 * and counts of OpenGL calls to tell where the pixels are held at each step.
 */
#include <GLFixture.h>

#include <orvo_gl/TextureBody.h>

#include <base/AllocationOperators.h>

#include <orvo_api/Camera.h>
#include <orvo_api/Module.h>
#include <orvo_api/Texture.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace orvo_gl_test {
namespace {

using GLTextureTest = GLFixture;

// Counts the zero bits below a colour mask's lowest set bit, so a value shifted left by the result
// lands in that channel. A mask of 0xF800 gives 11. An empty mask ends the loop at once and gives
// 0.
uint32_t Shift(uint64_t mask)
{
    uint32_t shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Fills level 0 of a texture with one pixel value, written in the host's
// byte order, and uploads it.
void FillWith(orvo::Texture& texture, uint64_t value)
{
    texture.ModifyBegin(false);
    uint8_t* address = nullptr;
    uint32_t pitch = 0, slicePitch = 0;
    texture.GetImageLODAddress(0, address, pitch, slicePitch);
    const uint32_t bytes = texture.GetNumberOfBitsPerPixel() / 8;
    // Pixels are laid end to end over the slice without using the pitch, and a tail too short for
    // a whole pixel is left alone. The format needs between 8 and 64 bits a pixel: with fewer,
    // bytes would be 0 and the loop would not end; with more, the copy would read past value. That
    // is why the DXT test writes its blocks itself.
    for (uint32_t at = 0; at + bytes <= slicePitch; at += bytes)
        std::memcpy(address + at, &value, bytes);
    texture.ModifyEnd();
}

std::vector<uint8_t> UploadedImage(orvo::Texture& texture, const char* target = "GL_TEXTURE_2D", int32_t level = 0)
{
    // The read below takes whatever is bound to the target, so the texture has to be bound first.
    // It also stays bound for the caller, and the DXT test relies on that for its level query.
    texture.GetImpTexture()->GetBody().Bind();
    return gl_test::GetBoundTextureImage(target, level);
}

void ExpectNear(const Rgba& actual, const Rgba& expected, int tolerance, const char* what)
{
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_LE(std::abs(actual[channel] - expected[channel]), tolerance) << what << " channel " << channel;
}

TEST_F(GLTextureTest, EveryColourFormatReachesOpenGLWithItsChannelsInPlace)
{
    CreateDevice();
    uint32_t tested = 0;
    for (uint32_t f = 1; f < gfx_tools::PIXELFORMAT_COUNT; ++f) {
        const auto format = static_cast<gfx_tools::EnumPixelFormat>(f);
        const gfx_tools::PixelFormat* description = gfx_tools::PixelFormat::GetPixelFormat(format);
        if (!description || !description->redMask || orvo_api::ConvertPixelFormat(format) != format)
            continue; // formats without colour masks are tested below; converted ones by their loaders
        const char* name = gfx_tools::PixelFormat::GetPixelFormatString(format);
        // Red full, green off, blue half, alpha full.
        const uint64_t blueMax = description->blueMask >> Shift(description->blueMask);
        // Half is rounded up so that it is exact in the channel's own bits: a 5-bit blue has a
        // maximum of 31 and a half of 16, an 8-bit one 255 and 128.
        const uint64_t blueHalf = (blueMax + 1) / 2;
        // A format without an alpha mask adds no bits here, yet the check below still expects 255,
        // because OpenGL returns full alpha for a format that stores none.
        const uint64_t value = description->redMask | (blueHalf << Shift(description->blueMask)) |
                               description->alphaMask;
        orvo::Texture* texture = MakeTexture(format, 2, 2, 1, orvo::ACCESS_DEFAULT);
        FillWith(*texture, value);
        // Rescales the half to 8 bits, rounding to nearest by adding half the divisor. For 5 bits
        // this is (16 * 255 + 15) / 31 = 132; for 2 bits, (2 * 255 + 1) / 3 = 170.
        const uint8_t blue = static_cast<uint8_t>((blueHalf * 255 + blueMax / 2) / blueMax);
        // Narrow channels get more room, since one of their steps covers many 8-bit values: a
        // 5-bit step is about 8, which the tolerance of 9 admits. The same tolerance serves all
        // four channels.
        const int tolerance = blueMax < 8 ? 20 : (blueMax < 32 ? 9 : 2);
        ExpectNear(PixelAt(UploadedImage(*texture), 2, 1, 1), Rgba{255, 0, blue, 255}, tolerance, name);
        ++tested;
    }
    // The filter above skips formats silently, so the count catches one that drops out of the test
    // because its description or conversion changed.
    EXPECT_EQ(tested, 19u); // RGB_888 to ABGR_2_10_10_10 but ARGB_8332, BGR_888 to XBGR_4444 but ABGR_8233
}

TEST_F(GLTextureTest, LuminanceAlphaAndDepthFormatsUpload)
{
    CreateDevice();
    orvo::Texture* alpha = MakeTexture(gfx_tools::PIXELFORMAT_A_8, 2, 2, 1, orvo::ACCESS_DEFAULT);
    FillWith(*alpha, 0x80);
    // Only the alpha channel is compared; the other three carry nothing for this format.
    EXPECT_EQ(PixelAt(UploadedImage(*alpha), 2, 0, 0)[3], 0x80);
    orvo::Texture* luminance = MakeTexture(gfx_tools::PIXELFORMAT_L_8, 2, 2, 1, orvo::ACCESS_DEFAULT);
    FillWith(*luminance, 0x40);
    // OpenGL reads luminance back as red.
    EXPECT_EQ(PixelAt(UploadedImage(*luminance), 2, 0, 0), (Rgba{0x40, 0, 0, 255}));
    orvo::Texture* both = MakeTexture(gfx_tools::PIXELFORMAT_AL_88, 2, 2, 1, orvo::ACCESS_DEFAULT);
    FillWith(*both, 0x2010); // luminance first in memory, then alpha
    EXPECT_EQ(PixelAt(UploadedImage(*both), 2, 1, 1), (Rgba{0x10, 0, 0, 0x20}));
    EXPECT_EQ(orvo_api::ConvertPixelFormat(gfx_tools::PIXELFORMAT_AL_44), gfx_tools::PIXELFORMAT_AL_88);
    EXPECT_EQ(orvo_api::ConvertPixelFormat(gfx_tools::PIXELFORMAT_P_8), gfx_tools::PIXELFORMAT_ARGB_8888);

    orvo::Texture* depth = MakeTexture(gfx_tools::PIXELFORMAT_D_16, 2, 2, 1, orvo::ACCESS_DEFAULT);
    FillWith(*depth, 0x8000);
    depth->GetImpTexture()->GetBody().Bind();
    // The depth comes back as a 32-bit integer, so dividing by 2^32 - 1 brings it to 0 to 1, just
    // as 65535 does for the 16 bits written. Both sides are about 0.5, and 1e-4 leaves room for
    // several 16-bit steps of about 0.000015.
    EXPECT_NEAR(gl_test::GetBoundDepthImage("GL_TEXTURE_2D", 0)[0] / 4294967295.0, 0x8000 / 65535.0, 1e-4);
    orvo::Texture* depth32 = MakeTexture(gfx_tools::PIXELFORMAT_D_32, 2, 2, 1, orvo::ACCESS_DEFAULT);
    FillWith(*depth32, 0x40000000);
    depth32->GetImpTexture()->GetBody().Bind();
    // 0x40000000 is a quarter of the 32-bit range. The tolerance lets OpenGL hold the depth in
    // fewer than 32 bits.
    EXPECT_NEAR(gl_test::GetBoundDepthImage("GL_TEXTURE_2D", 0)[0] / 4294967295.0, 0.25, 1e-4);
}

TEST_F(GLTextureTest, CompressedBlocksUploadAsOpenGLDecodesThem)
{
    CreateDevice();
    ASSERT_TRUE(Config().caps.texture.format[gfx_tools::PIXELFORMAT_DXT1]);
    // Colour block: red and blue, rows of indices 0, 1, 2, 2.
    const uint8_t colours[8] = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0xAA, 0xAA};
    // Each row takes two bytes, four bits a pixel: the first four bytes make rows 0 and 1 opaque
    // and the last four make rows 2 and 3 transparent.
    const uint8_t explicitAlpha[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}; // rows 2, 3 clear
    // The first two bytes are the end points, 255 and 0, and the other six hold 3-bit indices.
    // Index 0 picks the first end point, so every pixel is opaque, which is why row 2 expects 255.
    const uint8_t interpolatedAlpha[8] = {0xFF, 0x00, 0, 0, 0, 0, 0, 0};               // all alpha 0
    struct Case {
        gfx_tools::EnumPixelFormat format;
        // Null for DXT1, whose block has no separate alpha half; this also decides the block size
        // and where the colours go.
        const uint8_t* alpha;
        uint8_t alphaOfRow2;
    };
    const Case cases[] = {{gfx_tools::PIXELFORMAT_DXT1, nullptr, 255},
                          {gfx_tools::PIXELFORMAT_DXT3, explicitAlpha, 0},
                          {gfx_tools::PIXELFORMAT_DXT5, interpolatedAlpha, 255}};
    for (const Case& c : cases) {
        const char* name = gfx_tools::PixelFormat::GetPixelFormatString(c.format);
        orvo::Texture* texture = MakeTexture(c.format, 4, 4, 1, orvo::ACCESS_DEFAULT);
        texture->ModifyBegin(false);
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture->GetImageLODAddress(0, address, pitch, slicePitch);
        // A 4 × 4 image is a single block, 8 bytes of colour with 8 of alpha before it where there
        // is any. The test stops here on another size, since the copies below would then write
        // outside the level.
        ASSERT_EQ(texture->GetSizeOfLODInBytes(0), c.alpha ? 16u : 8u) << name;
        if (c.alpha)
            std::memcpy(address, c.alpha, 8);
        std::memcpy(address + (c.alpha ? 8 : 0), colours, 8);
        texture->ModifyEnd();
        const std::vector<uint8_t> image = UploadedImage(*texture);
        // Shows that OpenGL stores the blocks compressed, which the decoded image alone could not
        // tell.
        EXPECT_EQ(gl_test::GetBoundTextureLevelParameter("GL_TEXTURE_2D", 0, "GL_TEXTURE_COMPRESSED"), 1) << name;
        ExpectNear(PixelAt(image, 4, 0, 0), Rgba{255, 0, 0, 255}, 2, name);
        ExpectNear(PixelAt(image, 4, 3, 1), Rgba{0, 0, 255, 255}, 2, name);
        // Index 2 is two thirds of the first colour and one third of the second: 255 * 2 / 3 = 170
        // red and 255 / 3 = 85 blue. This holds in DXT1 because red, 0xF800, is the larger of the
        // two 16-bit values; the other order would select the mode with a transparent entry.
        ExpectNear(PixelAt(image, 4, 2, 2), Rgba{170, 0, 85, c.alphaOfRow2}, 3, name);
    }
}

TEST_F(GLTextureTest, LevelsHalveDownToOneAndCompressedLevelsHoldABlock)
{
    // A DXT1 block covers 4 × 4 pixels in 8 bytes, so 256 × 256 takes 64 * 64 * 8 = 32768 bytes.
    // Levels 6, 7 and 8 are 4, 2 and 1 pixels wide, and each still needs one whole block.
    const uint32_t expected[9] = {32768, 8192, 2048, 512, 128, 32, 8, 8, 8};
    // The sizes are asked for before this test creates its device, so they have to come from the
    // format and dimensions alone.
    orvo_api::Texture dxt(nullptr, gfx_tools::PIXELFORMAT_DXT1, 2, 256, 256, 1, 4, 9, nullptr, 0, nullptr, false);
    for (uint8_t level = 0; level < 9; ++level)
        EXPECT_EQ(dxt.GetSizeOfLODInBytes(level), expected[level]);
    // The total is the sum of the nine sizes in the table above.
    EXPECT_EQ(orvo_api::Texture::ComputeLevelSizes(gfx_tools::PIXELFORMAT_DXT1, 2, 256, 256, 1, 4, 9, nullptr),
              43704u);

    // A non-square chain uploads every level at its table size.
    CreateDevice();
    orvo::Texture* chain = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 8, 2, 4, orvo::ACCESS_DEFAULT);
    // Writes level 0 only. The smaller levels are uploaded with whatever their memory holds, so
    // the loop below checks their sizes and not their pixels.
    FillWith(*chain, 0xFF00FF00u);
    chain->GetImpTexture()->GetBody().Bind();
    const int32_t widths[4] = {8, 4, 2, 1};
    // The height reaches 1 a step after level 0 and stays there while the width goes on halving;
    // it must not fall to 0.
    const int32_t heights[4] = {2, 1, 1, 1};
    for (int32_t level = 0; level < 4; ++level) {
        EXPECT_EQ(gl_test::GetBoundTextureLevelParameter("GL_TEXTURE_2D", level, "GL_TEXTURE_WIDTH"), widths[level]);
        EXPECT_EQ(gl_test::GetBoundTextureLevelParameter("GL_TEXTURE_2D", level, "GL_TEXTURE_HEIGHT"),
                  heights[level]);
    }
}

TEST_F(GLTextureTest, SidesThatAreNotPowersOfTwoMakeARectangleWithoutMipmapGeneration)
{
    CreateDevice();
    // Without this capability the zero count expected for the rectangle would prove nothing about
    // its sides.
    ASSERT_TRUE(Config().caps.texture.auto_mipmap);
    // Only the width, 100, is not a power of two; one such side is enough to make a rectangle.
    orvo_api::Texture rectangle(nullptr, gfx_tools::PIXELFORMAT_ARGB_8888, 2, 100, 64, 1, 32, 1, nullptr, 0, nullptr,
                                true);
    rectangle.ModifyEnd();
    EXPECT_EQ(gl_test::GetCallCount("glTexParameteri"), 0u);
    EXPECT_EQ(gl_test::GetBoundTextureLevelParameter("GL_TEXTURE_RECTANGLE", 0, "GL_TEXTURE_WIDTH"), 100);
    orvo_api::Texture square(nullptr, gfx_tools::PIXELFORMAT_ARGB_8888, 2, 64, 64, 1, 32, 1, nullptr, 0, nullptr, true);
    square.ModifyEnd();
    // The count runs on from the zero checked above, so this single call belongs to the square
    // texture.
    EXPECT_EQ(gl_test::GetCallCount("glTexParameteri"), 1u); // the mipmap switch
}

TEST_F(GLTextureTest, ADiscardableTextureLosesItsCopyAfterUploadAndClonesCopyPixels)
{
    CreateDevice();
    orvo::Texture* discardable = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, 3);
    ASSERT_EQ(discardable->GetAccessPermissions(), 3u);
    FillWith(*discardable, 0xFF0000FFu);
    // Starts as a pointer that is not null, so the null found below must have been written by
    // GetImageLODAddress; a null start would pass even if the call left it alone.
    uint8_t* address = reinterpret_cast<uint8_t*>(1);
    uint32_t pitch = 0, slicePitch = 0;
    discardable->GetImageLODAddress(0, address, pitch, slicePitch);
    EXPECT_EQ(address, nullptr);
    // Asked for its pixels again, it reads back what OpenGL holds, not
    // whatever the memory of its new copy held: here, the bytes of a block
    // that took the old copy's place and went again.
    const uint32_t copySize = discardable->GetImpTexture()->GetBody().totalSize;
    void* other = oxa::ClassAllocation::GeneralNew(copySize);
    ASSERT_NE(other, nullptr);
    // Should the new copy land in this block without being filled, its pixels would read
    // 0xABABABAB instead of the colour written.
    std::memset(other, 0xAB, copySize);
    oxa::ClassAllocation::GeneralDelete(other);
    discardable->ModifyBegin(true);
    discardable->GetImageLODAddress(0, address, pitch, slicePitch);
    ASSERT_NE(address, nullptr);
    uint32_t pixel = 0;
    // The last pixel: three rows down and three pixels of four bytes across. Checking the far end
    // shows that the read back covered the whole image.
    std::memcpy(&pixel, address + 3 * pitch + 12, sizeof(pixel));
    EXPECT_EQ(pixel, 0xFF0000FFu);
    discardable->ModifyEnd();

    orvo::Texture* kept = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, orvo::ACCESS_DEFAULT);
    FillWith(*kept, 0xFF00FF00u);
    oxa::RefPtr<orvo::Texture> clone = static_cast<orvo::Texture*>(kept->Clone(orvo::CLONE_DEEP));
    ASSERT_NE(clone, nullptr);
    // The clone does not come from MakeTexture, so the test adds it to the fixture's list itself.
    m_textures.push_back(clone);
    EXPECT_EQ(PixelAt(UploadedImage(*clone), 4, 3, 3), (Rgba{0, 255, 0, 255}));
    // A shared clone is refused with null; the deep clone above is the kind that yields a texture.
    EXPECT_EQ(kept->GetImpTexture()->Clone(nullptr, orvo::CLONE_SHARED), nullptr);
}

// A plain texture's copy goes once OpenGL holds its pixels; asking for them
// again reads them back, every level as it was written, and the copy stays
// from then on.
TEST_F(GLTextureTest, APlainTexturesCopyGoesAtItsUploadAndItsPixelsComeBackWhenAskedFor)
{
    CreateDevice();
    struct Case {
        gfx_tools::EnumPixelFormat format;
        uint16_t width, height;
        uint8_t levels;
        // False where OpenGL keeps fewer bits than the copy has.
        bool givenUp;
    };
    // The sizes cover a full mipmap chain, a partial one, compressed blocks and sides that are not
    // powers of two. Rows of 6 bytes for L_8 and 15 for RGB_888 are not multiples of four,
    // OpenGL's default row alignment for transfers.
    const Case cases[] = {{gfx_tools::PIXELFORMAT_ARGB_8888, 8, 8, 4, true},
                          {gfx_tools::PIXELFORMAT_L_8, 6, 3, 1, true},
                          {gfx_tools::PIXELFORMAT_RGB_888, 5, 3, 1, true},
                          {gfx_tools::PIXELFORMAT_RGB_565, 16, 4, 3, false},
                          {gfx_tools::PIXELFORMAT_XRGB_8888, 4, 4, 1, false},
                          {gfx_tools::PIXELFORMAT_DXT1, 8, 8, 1, true},
                          {gfx_tools::PIXELFORMAT_ARGB_8888, 100, 30, 1, true}};
    for (const Case& test : cases) {
        orvo::Texture* texture = MakeTexture(test.format, test.width, test.height, test.levels, orvo::ACCESS_DEFAULT);
        // A reference, so the checks below see the copy pointer as each later call changes it.
        const orvo_api::Texture::Body& body = texture->GetImpTexture()->GetBody();
        // Each level's bytes count on from a value of its own; DXT1 blocks
        // of any bytes decode.
        std::vector<std::vector<uint8_t>> written;
        // All levels are written before the one ModifyEnd, because the upload may release the
        // memory these addresses point into.
        for (uint8_t level = 0; level < test.levels; ++level) {
            uint8_t* address = nullptr;
            uint32_t pitch = 0, slicePitch = 0;
            texture->GetImageLODAddress(level, address, pitch, slicePitch);
            ASSERT_NE(address, nullptr);
            const uint32_t size = texture->GetImpTexture()->GetSizeOfLODInBytes(level);
            written.emplace_back(size);
            // The sum is cut to a byte: level 0 runs 1, 8, 15 and level 1 starts at 32. Bytes out
            // of place or taken from another level therefore differ from what was written.
            for (uint32_t at = 0; at < size; ++at)
                written.back()[at] = static_cast<uint8_t>(at * 7 + level * 31 + 1);
            std::memcpy(address, written.back().data(), size);
        }
        texture->ModifyEnd();
        EXPECT_EQ(body.copy == nullptr, test.givenUp) << test.format;

        for (uint8_t level = 0; level < test.levels; ++level) {
            uint8_t* address = nullptr;
            uint32_t pitch = 0, slicePitch = 0;
            // Asking for the address is enough to bring the pixels back here, with no ModifyBegin,
            // whereas the discardable texture above answers the same call with null.
            texture->GetImageLODAddress(level, address, pitch, slicePitch);
            ASSERT_NE(address, nullptr) << test.format;
            EXPECT_EQ(std::vector<uint8_t>(address, address + written[level].size()), written[level])
                << test.format << " level " << int(level);
        }
        texture->ModifyEnd();
        EXPECT_NE(body.copy, nullptr) << "a texture read back keeps its copy";
    }

    // A change of a few pixels keeps the others, which only OpenGL held.
    orvo::Texture* texture = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, orvo::ACCESS_DEFAULT);
    FillWith(*texture, 0xFF0000FFu);
    // If the copy were still there, the pixels outside the rectangle would survive without any
    // read back and the check at the end would prove nothing.
    ASSERT_EQ(texture->GetImpTexture()->GetBody().copy, nullptr);
    const orvo::RectU32 corner = {0, 0, 1, 1};
    texture->ModifyBeginRect(corner, false);
    uint8_t* address = nullptr;
    uint32_t pitch = 0, slicePitch = 0;
    texture->GetImageLODAddress(0, address, pitch, slicePitch);
    const uint32_t green = 0xFF00FF00u;
    // Writes one pixel only. The blue expected at (3, 3) afterwards must come from the read back,
    // since the next upload takes the copy as it then stands.
    std::memcpy(address, &green, sizeof(green));
    texture->ModifyEnd();
    const std::vector<uint8_t> image = UploadedImage(*texture);
    EXPECT_EQ(PixelAt(image, 4, 0, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(image, 4, 3, 3), (Rgba{0, 0, 255, 255}));
}

// Pixels only OpenGL held and that it cannot give back raise an error naming
// the failure, and the texture keeps no copy: never zeros in their place. A
// read that fails leaves them with OpenGL, and they come back once it can read;
// a replaced context took them along, and neither a read nor an upload
// pretends otherwise.
TEST_F(GLTextureTest, PixelsOpenGLCannotGiveBackRaiseAnErrorAndLeaveNoCopy)
{
    // Turns the outcome into text. An action that does not throw gives "no error", so the
    // substring checks fail with a readable message; an exception of another type passes through
    // and fails the test.
    const auto failure = [](const std::function<void()>& action) -> std::string {
        try {
            action();
        } catch (const oxa::Exception& error) {
            return error.GetReason();
        }
        return "no error";
    };
    const auto address = [](orvo::Texture& texture) {
        uint8_t* pixels = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture.GetImageLODAddress(0, pixels, pitch, slicePitch);
        return pixels;
    };

    CreateDevice();
    orvo::Texture* read = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, orvo::ACCESS_DEFAULT);
    FillWith(*read, 0xFF0000FFu);
    const orvo_api::Texture::Body& readBody = read->GetImpTexture()->GetBody();
    ASSERT_EQ(readBody.copy, nullptr);
    {
        // The context counts as lost only within this block; the destructor restores it however
        // the block is left, so the read after it can succeed.
        struct Lost {
            Lost() { gl_test::SetContextLost(true); }
            ~Lost() { gl_test::SetContextLost(false); }
        } lost;
        EXPECT_THAT(failure([&] { address(*read); }),
                    ::testing::HasSubstr("Texture::ReadBackCopy -> OpenGL could not read the texture's pixels back"));
        EXPECT_EQ(readBody.copy, nullptr);
    }
    const uint8_t* pixels = address(*read);
    ASSERT_NE(pixels, nullptr);
    uint32_t first = 0;
    std::memcpy(&first, pixels, sizeof(first));
    EXPECT_EQ(first, 0xFF0000FFu);

    orvo::Texture* gone = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, orvo::ACCESS_DEFAULT);
    FillWith(*gone, 0xFF00FF00u);
    const orvo_api::Texture::Body& goneBody = gone->GetImpTexture()->GetBody();
    ASSERT_EQ(goneBody.copy, nullptr);
    const uint32_t firstContext = goneBody.nameContext;
    // Both textures outlive this device, so the second one still carries a name that belongs to
    // the old context.
    m_device.Reset();
    m_window.reset();
    CreateDevice(); // another context
    const char* const lostPixels = "under a context that is gone";
    EXPECT_THAT(failure([&] { address(*gone); }), ::testing::HasSubstr("Texture::ReadBackCopy -> "));
    // Asking a second time must fail in the same way: the first failure may not leave a blank copy
    // behind that a later call would hand out.
    EXPECT_THAT(failure([&] { address(*gone); }), ::testing::HasSubstr(lostPixels));
    EXPECT_EQ(goneBody.copy, nullptr);
    // Clears the calls made by the new device, so that the bind count below covers only the
    // refused upload.
    gl_test::ResetCallCounts();
    EXPECT_THAT(failure([&] { gone->ModifyEnd(); }), ::testing::HasSubstr("Texture::Upload -> "));
    EXPECT_EQ(goneBody.nameContext, firstContext) << "no empty object stands in for the pixels";
    EXPECT_EQ(gl_test::GetCallCount("glBindTexture"), 0u);
}

TEST_F(GLTextureTest, TheBackBufferRegionIsCopiedFromTheTopRowsFirstAndWholeIntoASmallerTexture)
{
    orvo::Device* device = CreateDevice();
    device->SetClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    device->Clear(orvo::Device::COLOR_BUFFER);
    orvo_api::Camera camera;
    // The viewport also sets the scissor box that the fill uses. Red has to be painted before
    // green, which then covers its top rows.
    camera.SetViewport(0, 0, 32, 24); // the top-left quarter red,
    gl_test::FillScissorBox(1.0f, 0.0f, 0.0f, 1.0f);
    camera.SetViewport(0, 0, 32, 4); // its top four rows green
    gl_test::FillScissorBox(0.0f, 1.0f, 0.0f, 1.0f);

    orvo::Texture* texture = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 32, 16, 1, 3);
    gl_test::ResetCallCounts();
    const orvo::Rect topLeft{0.0f, 0.0f, 0.5f, 0.5f};
    texture->CopyBackBufferToTexture(&topLeft, false, false);
    // One read of the frame buffer for the whole region: each read waits
    // for the frame drawn so far.
    EXPECT_EQ(gl_test::GetCallCount("glReadPixels"), 1u);
    // The region's 24 rows are scaled into the texture's 16, the whole
    // region kept: its four green rows become the texture's first three.
    std::vector<uint8_t> image = UploadedImage(*texture); // texture row 0 first
    EXPECT_EQ(PixelAt(image, 32, 5, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(image, 32, 5, 2), (Rgba{0, 255, 0, 255}));
    // Each texture row stands for 24 / 16 = 1.5 region rows: row 2 starts at region row 3, the
    // last green one, and row 3 at 4.5, already in the red.
    EXPECT_EQ(PixelAt(image, 32, 5, 3), (Rgba{255, 0, 0, 255}));
    // The far corner is still red, so the copy stopped at the region's edge and took in none of
    // the blue around it.
    EXPECT_EQ(PixelAt(image, 32, 31, 15), (Rgba{255, 0, 0, 255}));

    // The last two values are a width and a height, not a right and bottom edge; read as edges,
    // this region would have no width.
    const orvo::Rect topRight{0.5f, 0.0f, 0.5f, 0.5f};
    texture->CopyBackBufferToTexture(&topRight, false, false);
    image = UploadedImage(*texture);
    // This pixel was green after the first copy, so blue shows that the second copy replaced it.
    EXPECT_EQ(PixelAt(image, 32, 0, 0), (Rgba{0, 0, 255, 255}));

    // Any other access binds the texture and copies nothing.
    orvo::Texture* plain = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 32, 16, 1, orvo::ACCESS_DEFAULT);
    gl_test::ResetCallCounts();
    plain->CopyBackBufferToTexture(nullptr, false, false);
    EXPECT_EQ(gl_test::GetCallCount("glCopyTexSubImage2D"), 0u);
    EXPECT_EQ(gl_test::GetBoundTexture("GL_TEXTURE_2D"), plain->GetImpTexture()->GetBody().name);
}

} // namespace
} // namespace orvo_gl_test
