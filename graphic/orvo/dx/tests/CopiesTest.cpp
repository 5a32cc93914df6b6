#include "TextureFixture.h"

#include <orvo/Rect.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using gfx_tools::PIXELFORMAT_ARGB_8888;
using gfx_tools::PIXELFORMAT_RGB_565;

class CopiesTest : public orvo_dx::test::TextureFixture {
protected:
    // Row `row` of level 0 of `texture` against back-buffer row `backRow`,
    // over `bytes` bytes from byte `backByte` of the back buffer.
    void ExpectRowFromBackBuffer(const orvo::Texture& texture, uint32_t row, uint32_t backRow, uint32_t backByte,
                                 uint32_t bytes, uint32_t textureByte = 0) const
    {
        const IDirect3DSurface9& level = *BodyOf(texture).texture->GetLevel(0);
        const IDirect3DSurface9& back = *D3D().GetBackBuffer();
        // Offsets are bytes, not pixels: a full 32-pixel ARGB row takes 128. ASSERT_EQ leaves this
        // helper at the first differing byte but not the calling test, so a bad row gives one
        // message and the caller's loop goes on.
        for (uint32_t x = 0; x < bytes; ++x)
            ASSERT_EQ(At(level, textureByte + x, row), At(back, backByte + x, backRow))
                << "texture row " << row << ", byte " << textureByte + x;
    }
};

// A managed texture cannot be the destination of GetRenderTargetData, so the pixels pass through a
// system-memory surface. That call does not scale either, so skipping the intermediate render
// target depends on equal sizes.
TEST_F(CopiesTest, TheWholeWindowIntoATextureOfItsSizeGoesThroughSystemMemoryOnly)
{
    PaintBackBuffer();
    oxa::RefPtr<orvo::Texture> texture(orvo_api::Device::CreateBackBufferTexture(PIXELFORMAT_ARGB_8888, 32, 16, true));
    ASSERT_TRUE(texture);
    EXPECT_EQ(BodyOf(*texture).pool, D3DPOOL_MANAGED);
    D3D().ClearLog();
    texture->CopyBackBufferToTexture(nullptr, false, true);
    EXPECT_EQ(CountLog("CreateRenderTarget(32, 16, 21)"), 0u);
    // The arguments are width, height, format and pool: 21 is D3DFMT_A8R8G8B8 and 2 is
    // D3DPOOL_SYSTEMMEM.
    EXPECT_EQ(CountLog("CreateOffscreenPlainSurface(32, 16, 21, 2)"), 1u);
    EXPECT_EQ(CountLog("GetRenderTargetData"), 1u);
    for (uint32_t row = 0; row < 16; ++row)
        ExpectRowFromBackBuffer(*texture, row, row, 0, 128);
}

TEST_F(CopiesTest, ARegionCountsItsRowsFromTheBottomOfTheWindow)
{
    PaintBackBuffer();
    oxa::RefPtr<orvo::Texture> texture(orvo_api::Device::CreateBackBufferTexture(PIXELFORMAT_ARGB_8888, 32, 8, true));
    // Starting at y 0.5 with height 0.5, the region reaches from the middle of the window to its
    // top. In surface rows that is 0 to 7 of 16; a missing flip would deliver rows 8 to 15.
    const orvo::Rect upperHalf{0.0f, 0.5f, 1.0f, 0.5f};
    D3D().ClearLog();
    texture->CopyBackBufferToTexture(&upperHalf, false, true);
    EXPECT_EQ(CountLog("CreateRenderTarget(32, 8, 21)"), 1u) << "not the window's size: through a render target";
    for (uint32_t row = 0; row < 8; ++row)
        ExpectRowFromBackBuffer(*texture, row, row, 0, 128);
}

TEST_F(CopiesTest, ALargerTextureTakesTheAreaInItsBottomLeftCornerUnlessStretched)
{
    PaintBackBuffer();
    // The window's bottom-right quarter: pixels 16 to 31 of rows 8 to 15.
    const orvo::Rect quarter{0.5f, 0.0f, 0.5f, 0.5f};
    oxa::RefPtr<orvo::Texture> corner(orvo_api::Device::CreateBackBufferTexture(PIXELFORMAT_ARGB_8888, 32, 16, true));
    corner->CopyBackBufferToTexture(&quarter, false, true);
    // The 16 x 8 area keeps its size: window bytes 64 to 127 land at texture bytes 0 to 63, and
    // the bottom of the texture is rows 8 to 15.
    for (uint32_t row = 8; row < 16; ++row)
        ExpectRowFromBackBuffer(*corner, row, row, 64, 64);
    // Byte 64 is the first one right of the copied area, and row 7 below is the first row above
    // it.
    EXPECT_EQ(At(*BodyOf(*corner).texture->GetLevel(0), 64, 15), 0) << "the rest stays empty";
    EXPECT_EQ(At(*BodyOf(*corner).texture->GetLevel(0), 0, 7), 0) << "the rest stays empty";

    oxa::RefPtr<orvo::Texture> stretched(
        orvo_api::Device::CreateBackBufferTexture(PIXELFORMAT_ARGB_8888, 32, 16, true));
    stretched->CopyBackBufferToTexture(&quarter, true, true);
    // Each source pixel covers 2 x 2 of the texture.
    ExpectRowFromBackBuffer(*stretched, 0, 8, 64, 4);
    ExpectRowFromBackBuffer(*stretched, 1, 8, 64, 4);
    ExpectRowFromBackBuffer(*stretched, 0, 8, 64, 4, 4);
    // The opposite corner: the last pixel, 31, starts at byte 31 x 4 = 124 in both surfaces, so
    // the stretch must reach the far edge exactly.
    ExpectRowFromBackBuffer(*stretched, 15, 15, 124, 4, 124);
}

// A render-target texture can receive StretchRect directly, so no data is read back to system
// memory.
TEST_F(CopiesTest, ARenderTargetTextureIsFilledByOneStretch)
{
    PaintBackBuffer();
    oxa::RefPtr<orvo::Texture> target(orvo_api::Device::CreateBackBufferTexture(PIXELFORMAT_ARGB_8888, 32, 16, false));
    EXPECT_EQ(BodyOf(*target).usage, D3DUSAGE_RENDERTARGET);
    D3D().ClearLog();
    target->CopyBackBufferToTexture(nullptr, false, true);
    EXPECT_EQ(CountLog("StretchRect(0)"), 1u);
    EXPECT_EQ(CountLog("GetRenderTargetData"), 0u);
    for (uint32_t row = 0; row < 16; ++row)
        ExpectRowFromBackBuffer(*target, row, row, 0, 128);
}

TEST_F(CopiesTest, SixteenBitRowsAreCopiedAtTheirOwnWidth)
{
    oxa::RefPtr<orvo::Texture> texture = Make(PIXELFORMAT_RGB_565, 4, 2, 0);
    IDirect3DSurface9& level = *BodyOf(*texture).texture->GetLevel(0);
    // The whole pitch is filled, padding included, so a write beyond the visible pixels leaves a
    // trace.
    std::fill(level.GetPixels(), level.GetPixels() + level.GetPitch() * 2, uint8_t{0xEE});
    IDirect3DSurface9* memory = nullptr;
    D3D().CreateOffscreenPlainSurface(4, 2, D3DFMT_R5G6B5, D3DPOOL_SYSTEMMEM, &memory, nullptr);
    // The source padding holds 0x11 too. A copy that took four bytes per pixel would carry it past
    // byte 7 of the destination.
    std::fill(memory->GetPixels(), memory->GetPixels() + memory->GetPitch() * 2, uint8_t{0x11});
    const RECT whole{0, 0, 4, 2};
    orvo_api::CopySurfaceRect(memory, whole, &level, whole);
    memory->Release();
    for (uint32_t row = 0; row < 2; ++row) {
        // Four pixels of two bytes end at byte 7; byte 8 must still hold the fill from before the
        // copy.
        EXPECT_EQ(At(level, 7, row), 0x11);
        EXPECT_EQ(At(level, 8, row), 0xEE) << "nothing past the row's 8 bytes";
    }
}

TEST_F(CopiesTest, ARenderTargetCopiesIntoAModifiableTexture)
{
    oxa::RefPtr<orvo::Texture> target = Make(PIXELFORMAT_ARGB_8888, 32, 16, orvo::ACCESS_RENDER_TARGET);
    IDirect3DSurface9& surface = *BodyOf(*target).texture->GetLevel(0);
    // The factor 40 gives each of the 16 rows a different first byte modulo 256: row 0 starts with
    // 0, row 7 with 24, row 8 with 64. Copying the wrong half therefore fails at the first byte.
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 128; ++x)
            surface.GetPixels()[y * surface.GetPitch() + x] = static_cast<uint8_t>(x + 40 * y);
    // The upper half (y from the bottom) of the target.
    const orvo::Rect upperHalf{0.0f, 0.5f, 1.0f, 0.5f};
    oxa::RefPtr<orvo::Texture> copy(target->CreateModifiableTexture(&upperHalf));
    ASSERT_TRUE(copy);
    EXPECT_EQ(BodyOf(*copy).pool, D3DPOOL_MANAGED);
    const IDirect3DSurface9& copied = *BodyOf(*copy).texture->GetLevel(0);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 128; ++x)
            ASSERT_EQ(At(copied, x, y), static_cast<uint8_t>(x + 40 * y));
}

// Direct3D does not allow a texture to be sampled while it is the render target, so binding it has
// to clear the stages that hold it, both on the device and in the cached stage state.
TEST_F(CopiesTest, TargetsBindTheirSurfacesUnbindThemFromStagesAndRestoreTheBackBuffer)
{
    oxa::RefPtr<orvo::Texture> color = Make(PIXELFORMAT_ARGB_8888, 4, 2, orvo::ACCESS_RENDER_TARGET);
    oxa::RefPtr<orvo::Texture> other = Make(PIXELFORMAT_ARGB_8888, 4, 2, 0);
    D3D().SetTexture(0, BodyOf(*color).GetBaseTexture());
    D3D().SetTexture(1, BodyOf(*other).GetBaseTexture());
    m_device->GetBody().stages.resize(2);
    m_device->GetBody().stages[0].texture = BodyOf(*color).GetBaseTexture();
    IDirect3DSurface9* const backBuffer = D3D().GetBoundRenderTarget();
    D3D().ClearLog();

    m_device->SetRenderTarget(color.Get(), nullptr);
    EXPECT_EQ(CountLog("SetRenderTarget(0, surface)"), 1u);
    EXPECT_EQ(D3D().GetBoundRenderTarget(), BodyOf(*color).texture->GetLevel(0));
    EXPECT_EQ(CountLog("SetTexture(0, null)"), 1u);
    EXPECT_EQ(m_device->GetBody().stages[0].texture, nullptr);
    IDirect3DBaseTexture9* stillBound = nullptr;
    D3D().GetTexture(1, &stillBound);
    EXPECT_EQ(stillBound, BodyOf(*other).GetBaseTexture()) << "other stages keep their textures";
    // GetTexture adds a reference, which the caller has to give back.
    stillBound->Release();
    uint32_t width = 0;
    uint32_t height = 0;
    m_device->GetRenderTargetSize(width, height);
    // The size reported is that of the bound surface, 16 x 16 here, not the 4 x 2 passed to Make.
    EXPECT_EQ(width, 16u);
    EXPECT_EQ(height, 16u);

    m_device->SetRenderTarget(color.Get(), nullptr);
    // The log has not been cleared since the first bind, so a count still at 1 means the repeat
    // sent nothing.
    EXPECT_EQ(CountLog("SetRenderTarget(0, surface)"), 1u) << "unchanged targets are not sent again";
    m_device->SetRenderTarget(nullptr, nullptr);
    EXPECT_EQ(D3D().GetBoundRenderTarget(), backBuffer);
    m_device->GetRenderTargetSize(width, height);
    EXPECT_EQ(width, 32u);
    // Both stages are emptied before the textures go out of scope.
    D3D().SetTexture(0, nullptr);
    D3D().SetTexture(1, nullptr);
}

TEST_F(CopiesTest, AResetForgetsTheBoundTargets)
{
    oxa::RefPtr<orvo::Texture> color = Make(PIXELFORMAT_ARGB_8888, 16, 16, orvo::ACCESS_RENDER_TARGET);
    m_device->SetRenderTarget(color.Get(), nullptr);
    m_device->SetRenderTarget(nullptr, nullptr);
    m_device->SetRenderTarget(color.Get(), nullptr);
    m_device->ResetDevice(32, 16); // the platform binds the back buffer again
    D3D().ClearLog();
    // The same target was bound before the reset. If the device still remembered it, this call
    // would count as unchanged and drawing would go to the back buffer.
    m_device->SetRenderTarget(color.Get(), nullptr);
    EXPECT_EQ(CountLog("SetRenderTarget(0, surface)"), 1u);
    EXPECT_EQ(D3D().GetBoundRenderTarget(), BodyOf(*color).texture->GetLevel(0));
    m_device->SetRenderTarget(nullptr, nullptr);
}

TEST_F(CopiesTest, RenderTargetPairsAndClearsFollowTheDepthFormat)
{
    oxa::RefPtr<orvo::Texture> color = Make(PIXELFORMAT_ARGB_8888, 4, 2, orvo::ACCESS_RENDER_TARGET);
    oxa::RefPtr<orvo::Texture> depth = Make(gfx_tools::PIXELFORMAT_D_16, 4, 2, orvo::ACCESS_RENDER_TARGET);
    auto& script = orvo_dx::standin::GetScript();
    script.depthStencilFormats = {D3DFMT_D16};
    // Support for the depth format alone is not enough: the pair is refused until the colour and
    // depth formats are also listed as a match.
    EXPECT_FALSE(orvo_api::CheckRenderTargetPair(*m_device, color.Get(), depth.Get()));
    script.depthStencilMatches = {{D3DFMT_A8R8G8B8, D3DFMT_D16}};
    EXPECT_TRUE(orvo_api::CheckRenderTargetPair(*m_device, color.Get(), depth.Get()));

    m_device->SetRenderTarget(color.Get(), depth.Get());
    EXPECT_EQ(D3D().GetBoundDepthStencil(), BodyOf(*depth).texture->GetLevel(0));
    D3D().ClearLog();
    m_device->Clear(7, color.Get(), depth.Get());
    // D_16 has depth and no stencil.
    const DWORD mask = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER;
    // Yields "Clear(0x00000003,": target is 1 and depth 2, while the stencil bit 4 of the
    // requested 7 is dropped.
    char expected[32];
    std::snprintf(expected, sizeof(expected), "Clear(0x%08X,", static_cast<unsigned>(mask));
    bool cleared = false;
    for (const std::string& entry : D3D().GetLog())
        cleared = cleared || entry.rfind(expected, 0) == 0;
    EXPECT_TRUE(cleared);
    EXPECT_EQ(D3D().GetViewport().Width, 16u) << "the viewport covers the bound target";
    m_device->SetRenderTarget(nullptr, nullptr);
}

} // namespace
