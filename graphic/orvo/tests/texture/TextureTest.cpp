/*
 * Checks how textures are sized, measured, written and copied, with the device capabilities set
 * through the fixture's configuration. Creation fits the requested size to those capabilities, and
 * the texture remembers both sizes, which a deep clone then carries on. Pixels are reached through
 * GetImageLODAddress, and a write is bracketed by ModifyBegin and ModifyEnd, the end of which
 * marks the texture as written. Cube textures follow at the end with the same bracket and an
 * address for each face.
 */
#include "RenderingFixture.h"

#include <orvo/ParameterTexture.h>
#include <orvo/Texture.h>
#include <orvo_api/Texture.h>

namespace orvo_test {
namespace {

using TextureTest = RenderingFixture;
using gfx_tools::EnumPixelFormat;

// Takes the arguments that vary most often first and defaults the rest, so its order differs from
// that of Create. The returned RefPtr holds the texture for the test.
oxa::RefPtr<orvo::Texture> Make(uint16_t width, uint16_t height, orvo::AccessPermissions access,
                                EnumPixelFormat format = gfx_tools::PIXELFORMAT_ARGB_8888, uint8_t levels = 1,
                                uint16_t depth = 1)
{
    return orvo::Texture::Create(format, width, height, depth, levels, access, nullptr);
}

TEST_F(TextureTest, SizesAreFittedUnderEveryCapabilityCombination)
{
    struct Case {
        bool pow2;
        bool pow2IfRenderable;
        bool exception;
        bool square;
        bool scaleUp;
        EnumPixelFormat format;
        uint8_t levels;
        orvo::AccessPermissions access;
        uint16_t width, height;
        uint16_t fittedWidth, fittedHeight;
    };
    const auto ARGB = gfx_tools::PIXELFORMAT_ARGB_8888;
    const auto DXT1 = gfx_tools::PIXELFORMAT_DXT1;
    // Sides are fitted one by one: 300x200 goes down to 256x128 or up to 512x256, and 256 stays as
    // it is. With the exception set, a render target (access 8) keeps 800x600 if it has one level
    // and is not compressed. A render target of 8x4 is raised to 16x16 even with no restriction
    // set. Where textures must be square, 256x64 becomes 256x256 when scaling up and 64x64 when
    // scaling down.
    const Case cases[] = {
        {true, false, false, false, false, ARGB, 1, 0, 300, 200, 256, 128},
        {true, false, false, false, true, ARGB, 1, 0, 300, 200, 512, 256},
        {true, false, false, false, true, ARGB, 1, 0, 256, 256, 256, 256},
        {false, true, false, false, false, ARGB, 1, 8, 800, 600, 512, 512},
        {false, true, false, false, true, ARGB, 1, 8, 800, 600, 1024, 1024},
        {false, true, false, false, true, ARGB, 1, 0, 800, 600, 800, 600},
        {true, false, true, false, false, ARGB, 1, 8, 800, 600, 800, 600},
        {true, false, true, false, false, DXT1, 1, 8, 800, 600, 512, 512},
        {true, false, true, false, false, ARGB, 2, 8, 800, 600, 512, 512},  // several levels: no exemption
        {true, false, true, false, false, ARGB, 1, 4, 800, 600, 512, 512},  // not a render target
        {false, false, false, false, false, ARGB, 1, 8, 8, 4, 16, 16},
        {false, false, false, true, true, ARGB, 1, 0, 256, 64, 256, 256},
        {false, false, false, true, false, ARGB, 1, 0, 256, 64, 64, 64},
        {true, false, false, true, false, ARGB, 1, 0, 300, 100, 64, 64},
        {false, false, false, false, false, ARGB, 1, 0, 300, 200, 300, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " access " << c.access);
        // All five settings are written for each case, so nothing carries over from the one
        // before, and they are written before Make because the size is fitted at creation.
        Config().caps.texture.must_be_pow2 = c.pow2;
        Config().caps.texture.must_be_pow2_if_renderable = c.pow2IfRenderable;
        Config().caps.texture.may_not_be_pow2_exception = c.exception;
        Config().caps.texture.must_be_square = c.square;
        Config().general.scale_textures_up_on_resize = c.scaleUp;
        oxa::RefPtr<orvo::Texture> texture = Make(c.width, c.height, c.access, c.format, c.levels);
        uint16_t w = 0, h = 0, d = 0;
        texture->GetTextureDimensions(w, h, d);
        EXPECT_EQ(w, c.fittedWidth);
        EXPECT_EQ(h, c.fittedHeight);
        // The requested size is kept beside the fitted one, so a texture of 256x128 still reports
        // the 300x200 it was asked for.
        texture->GetRequestedTextureDimensions(w, h, d);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

TEST_F(TextureTest, LevelsDimensionsAndSizes)
{
    oxa::RefPtr<orvo::Texture> small = Make(16, 4, 0, gfx_tools::PIXELFORMAT_ARGB_8888, 5);
    uint16_t w = 0, h = 0, d = 0;
    // Level 3 divides the sides by eight: 16 gives 2, while 4 would give 0 and is held at 1.
    small->GetTextureDimensions(w, h, d, 3);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(small->GetDimensionality(), 2);
    EXPECT_EQ(small->GetNumberOfBitsPerPixel(), 32);
    // The five levels are 16x4, 8x2, 4x1, 2x1 and 1x1, together 87 pixels of four bytes, or 348
    // bytes.
    EXPECT_EQ(small->GetSizeOfTextureInBytes(), (64u + 16u + 4u + 2u + 1u) * 4u);
    EXPECT_EQ(small->GetSizeOfLODInBytes(1), 64u);

    // Block-compressed levels take at least one block.
    oxa::RefPtr<orvo::Texture> dxt1 = Make(4, 4, 0, gfx_tools::PIXELFORMAT_DXT1, 3);
    // The levels 4x4, 2x2 and 1x1 each occupy one full block of 8 bytes, 24 in all.
    EXPECT_EQ(dxt1->GetSizeOfTextureInBytes(), 3u * 8u);
    oxa::RefPtr<orvo::Texture> dxt5 = Make(8, 8, 0, gfx_tools::PIXELFORMAT_DXT5, 2);
    // 8x8 needs four blocks of 16 bytes and 4x4 needs one, which makes 80 bytes.
    EXPECT_EQ(dxt5->GetSizeOfTextureInBytes(), 4u * 16u + 16u);
    // Level sizes handed to Create take the place of the computed ones: the same format and size
    // that gave 80 bytes above now reports 100 + 40.
    const uint32_t given[] = {100, 40};
    oxa::RefPtr<orvo::Texture> loaded = orvo::Texture::Create(gfx_tools::PIXELFORMAT_DXT5, 8, 8, 1, 2, 0, nullptr, given);
    EXPECT_EQ(loaded->GetSizeOfTextureInBytes(), 140u);

    // The last axis longer than one decides, whatever the axes before it: (1, 5, 1) counts as
    // two-dimensional and (1, 1, 4) as three-dimensional.
    EXPECT_EQ(orvo::Texture::ComputeDimensionality(5, 1, 1), 1);
    EXPECT_EQ(orvo::Texture::ComputeDimensionality(1, 5, 1), 2);
    EXPECT_EQ(orvo::Texture::ComputeDimensionality(1, 1, 4), 3);
    EXPECT_EQ(orvo::Texture::ComputeBitsPerPixel(gfx_tools::PIXELFORMAT_UNKNOWN), 0);

    oxa::RefPtr<orvo::Texture> volume = Make(32, 32, 0, gfx_tools::PIXELFORMAT_ARGB_8888, 1, 8);
    EXPECT_EQ(volume->GetDimensionality(), 3);
    // Resize takes a width and a height and drops the depth, so the volume of eight slices turns
    // into a flat texture of 64x16 and its byte size covers one slice.
    volume->Resize(64, 16);
    volume->GetTextureDimensions(w, h, d);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(volume->GetDimensionality(), 2);
    EXPECT_EQ(volume->GetSizeOfTextureInBytes(), 64u * 16u * 4u);
}

TEST_F(TextureTest, LevelSizesStopAtOnePixel)
{
    oxa::RefPtr<orvo::Texture> texture = Make(256, 64, 0, gfx_tools::PIXELFORMAT_ARGB_8888, 9);
    struct Case {
        uint8_t level;
        uint16_t width, height;
    };
    // A side is halved once per level and stops at 1, so the shorter side gets there first: at
    // level 6, 256x64 is 4x1. Level 20 lies beyond the nine levels and still answers 1x1 instead
    // of failing.
    for (const Case& c : {Case{0, 256, 64}, Case{6, 4, 1}, Case{7, 2, 1}, Case{8, 1, 1}, Case{20, 1, 1}}) {
        uint16_t w = 0, h = 0, d = 0;
        texture->GetTextureDimensions(w, h, d, c.level);
        EXPECT_EQ(w, c.width) << int(c.level);
        EXPECT_EQ(h, c.height) << int(c.level);
        EXPECT_EQ(d, 1) << int(c.level);
        texture->GetRequestedTextureDimensions(w, h, d, c.level);
        EXPECT_EQ(w, c.width) << int(c.level);
    }
    EXPECT_EQ(orvo::Texture::ComputeDimensionality(16, 1, 1), 1);
    EXPECT_EQ(orvo::Texture::ComputeDimensionality(16, 16, 1), 2);
    EXPECT_EQ(orvo::Texture::ComputeDimensionality(16, 1, 4), 3);
    EXPECT_EQ(orvo::Texture::MAX_TEXTURE_SIZE, 2048);
}

TEST_F(TextureTest, ForgettingTheFirstWriteKeepsThePixels)
{
    oxa::RefPtr<orvo::Texture> texture = Make(8, 8, 0);
    EXPECT_FALSE(texture->IsWrittenOnce());
    // A fresh texture counts as blended until SetTransparency says otherwise.
    EXPECT_EQ(texture->GetTransparency(), orvo::Texture::TRANSPARENCY_BLENDED);
    EXPECT_EQ(texture->GetSerializationCompression(), 0);
    texture->ModifyBegin(false);
    uint8_t* pixels = nullptr;
    uint32_t pitch = 0;
    uint32_t slicePitch = 0;
    texture->GetImageLODAddress(0, pixels, pitch, slicePitch);
    pixels[5] = 77;
    texture->ModifyEnd();
    // Set by the finished modification. Resetting it below clears just this mark and does not open
    // a new modification.
    EXPECT_TRUE(texture->IsWrittenOnce());

    texture->ResetFlagWrittenOnce();
    EXPECT_FALSE(texture->IsWrittenOnce());
    EXPECT_FALSE(texture->IsModifying());
    // The address is asked for again instead of reusing the old pointer, so the check reads the
    // pixels the texture has now.
    texture->GetImageLODAddress(0, pixels, pitch, slicePitch);
    EXPECT_EQ(pixels[5], 77);

    // A deep copy starts unwritten and uncompressed, whatever its source.
    texture->SetSerializationCompression(3);
    // Writes the source again, since its mark was reset above. Otherwise the unwritten copy below
    // would merely match its source.
    texture->ModifyBegin(false);
    texture->ModifyEnd();
    oxa::RefPtr<orvo::Texture> copy = static_cast<orvo::Texture*>(texture->Clone(orvo::CLONE_DEEP));
    ASSERT_NE(copy.Get(), nullptr);
    EXPECT_FALSE(copy->IsWrittenOnce());
    EXPECT_EQ(copy->GetSerializationCompression(), 0);
    EXPECT_EQ(texture->GetSerializationCompression(), 3);
}

TEST_F(TextureTest, TheMemoryBudgetTurnsWritableAccessPlain)
{
    // While the budget is refused, access 4 is turned into 0 at creation, but 8 and 1 are kept.
    // Textures made after the refusal ends get 4 again.
    Log().m_refuseMemoryBudget = true;
    EXPECT_EQ(Make(64, 64, 4)->GetAccessPermissions(), 0u);
    EXPECT_EQ(Make(64, 64, 8)->GetAccessPermissions(), 8u);
    EXPECT_EQ(Make(64, 64, 1)->GetAccessPermissions(), 1u);
    Log().m_refuseMemoryBudget = false;
    EXPECT_EQ(Make(64, 64, 4)->GetAccessPermissions(), 4u);
}

TEST_F(TextureTest, ClonesShareOrCopyTheDescriptionAndPixels)
{
    Config().caps.texture.must_be_pow2 = true;
    Config().general.scale_textures_up_on_resize = false;
    oxa::RefPtr<orvo::Texture> texture = Make(300, 200, 0);
    texture->SetTransparency(orvo::Texture::TRANSPARENCY_BINARY);
    texture->ModifyBegin(false);
    EXPECT_TRUE(texture->IsModifying());
    uint8_t* pixels = nullptr;
    uint32_t pitch = 0;
    uint32_t slicePitch = 0;
    texture->GetImageLODAddress(0, pixels, pitch, slicePitch);
    ASSERT_NE(pixels, nullptr);
    // Pitches follow the fitted size, not the requested one: 300x200 was fitted to 256x128, so a
    // row takes 1024 bytes and a slice 128 such rows.
    EXPECT_EQ(pitch, 256u * 4u);
    EXPECT_EQ(slicePitch, 256u * 4u * 128u);
    pixels[0] = 42;
    texture->ModifyEnd();
    EXPECT_TRUE(texture->IsWrittenOnce());
    EXPECT_FALSE(texture->IsModifying());

    // A shared clone is the texture itself, and a kind that is neither shared nor deep gives null.
    EXPECT_EQ(texture->Clone(orvo::CLONE_SHARED), texture.Get());
    EXPECT_EQ(texture->Clone(static_cast<orvo::EnumCloneType>(5)), nullptr);
    oxa::RefPtr<orvo::Texture> copy = static_cast<orvo::Texture*>(texture->Clone(orvo::CLONE_DEEP));
    ASSERT_NE(copy.Get(), nullptr);
    EXPECT_NE(copy.Get(), texture.Get());
    uint16_t w = 0, h = 0, d = 0;
    // The copy remembers 300x200 as its request and not the fitted 256x128, as it would if it had
    // been created from the source's actual size.
    copy->GetRequestedTextureDimensions(w, h, d);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);
    copy->GetTextureDimensions(w, h, d);
    EXPECT_EQ(w, 256);
    EXPECT_EQ(copy->GetRequestedPixelFormat(), texture->GetRequestedPixelFormat());
    EXPECT_EQ(copy->GetTransparency(), orvo::Texture::TRANSPARENCY_BINARY);
    // The pixels are copied, as the 42 below shows, but copying them does not count as a write.
    EXPECT_FALSE(copy->IsWrittenOnce());
    copy->GetImageLODAddress(0, pixels, pitch, slicePitch);
    EXPECT_EQ(pixels[0], 42);
}

TEST_F(TextureTest, AModifiableCopyReadsTheRenderTargetsPixels)
{
    Config().caps.texture.must_be_pow2 = false;
    Config().caps.texture.must_be_pow2_if_renderable = false;
    oxa::RefPtr<orvo::Texture> target = Make(64, 32, 8);
    uint8_t* pixels = nullptr;
    uint32_t pitch = 0;
    uint32_t slicePitch = 0;
    target->GetImageLODAddress(0, pixels, pitch, slicePitch);
    // With 64 pixels of four bytes the pitch is 256, so the marker lies at byte 16 * 256 + 128 =
    // 4224, the first pixel of the lower right quarter.
    pixels[16 * pitch + 32 * 4] = 9; // row 16, column 32

    // The values are fractions of the texture: half of 64x32 puts the start at column 32 and row
    // 16 and makes the copy 32x16.
    const orvo::Rect lowerRight{0.5f, 0.5f, 0.5f, 0.5f};
    oxa::RefPtr<orvo::Texture> copy = target->CreateModifiableTexture(&lowerRight);
    ASSERT_NE(copy.Get(), nullptr);
    EXPECT_EQ(copy->GetAccessPermissions(), 0u);
    uint16_t w = 0, h = 0, d = 0;
    copy->GetTextureDimensions(w, h, d);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 16);
    copy->GetImageLODAddress(0, pixels, pitch, slicePitch);
    // The marker has moved from the middle of the target to the very first pixel, so the copy
    // begins at the rectangle's corner and not at the target's.
    EXPECT_EQ(pixels[0], 9);
}

} // namespace
} // namespace orvo_test

namespace orvo_test {
namespace {

TEST_F(TextureTest, CubeTexturesGiveSixFacesOfTheirTopLevel)
{
    oxa::RefPtr<orvo::CubeTexture> cube = orvo::CubeTexture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 32);
    ASSERT_NE(cube.Get(), nullptr);
    EXPECT_EQ(cube->GetSize(), 32);
    cube->ModifyBegin();
    void* faces[6] = {};
    uint32_t pitch = 0;
    for (uint32_t face = 0; face < 6; ++face)
        cube->GetFaceAddress(face, 0, faces[face], pitch);
    // 32 pixels of four bytes to a row.
    EXPECT_EQ(pitch, 128u);
    EXPECT_NE(faces[0], faces[5]);
    // Starts as null so that a written address would show. Neither face 6, one past the last, nor
    // level 1 of a cube with one level writes to it.
    void* untouched = nullptr;
    cube->GetFaceAddress(6, 0, untouched, pitch);
    cube->GetFaceAddress(0, 1, untouched, pitch);
    EXPECT_EQ(untouched, nullptr);
    cube->ModifyEnd();

    // An empty reference answers null until a cube is set, and then returns that same object.
    orvo::TEXCUBEREF reference;
    EXPECT_EQ(reference.Get(), nullptr);
    reference.Set(cube.Get());
    EXPECT_EQ(reference.Get(), cube.Get());
}

} // namespace
} // namespace orvo_test
