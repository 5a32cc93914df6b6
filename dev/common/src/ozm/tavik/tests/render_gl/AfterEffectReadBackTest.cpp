// The after effects' passes drawn on llvmpipe and read back: a picture of
// known colours goes through one pass into a texture of the test's own.

#include "ReadBackFixture.h"

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/AmuletEffect.h>
#include <ozm_tavik/BlurEffect.h>
#include <ozm_tavik/HazeEffect.h>
#include <ozm_tavik/LensEffect.h>
#include <ozm_tavik/OverlayEffect.h>
#include <ozm_tavik/PictureEffect.h>
#include <ozm_tavik/WarpEffect.h>

#include <orvo/Device.h>
#include <orvo/Texture.h>

#include <algorithm>
#include <functional>

namespace tavik_test {
namespace {

constexpr uint16_t kSize = 64;

class AfterEffectReadBackTest : public FrameReadBackTest {
protected:
    void SetUp() override
    {
        FrameReadBackTest::SetUp();
        TAVIK_SKIP_UNDER_LEAK_CHECKER();
    }

    // Runs `draw` in the first frame, once the device and the module exist.
    void InFrame(const std::function<void()>& draw)
    {
        InFrames(1, [&](uint32_t) { draw(); });
    }
    // Runs `draw` in each of the frames 1 to `last`, with the frame's number.
    void InFrames(uint32_t last, const std::function<void(uint32_t)>& draw)
    {
        OnFrame(0, [&](uint32_t, uint32_t frame) {
            if (frame < 1 || frame > last)
                return;
            draw(frame);
            if (frame != last)
                return;
            m_Source.Reset();
            m_Target.Reset();
            m_Scratch.Reset();
            Engine().Exit();
        });
        TestApplication application;
        application.SetRunning(true);
        ASSERT_TRUE(application.NativeOnRun());
    }

    // A picture of one colour (ARGB) and a render target of the same size.
    void MakeTextures(uint32_t argb)
    {
        m_Source = orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, kSize, kSize, 1, 1, orvo::ACCESS_DEFAULT,
                                         nullptr);
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        m_Source->ModifyBegin(false);
        m_Source->GetImageLODAddress(0, address, pitch, slicePitch);
        for (uint32_t y = 0; address && y < kSize; ++y)
            std::fill_n(reinterpret_cast<uint32_t*>(address + size_t(y) * pitch), kSize, argb);
        m_Source->ModifyEnd();
        m_Target = orvo::Texture::Create(orvo::Device::GetCurrentDevice()->GetScreenPixelFormat(), kSize, kSize, 1,
                                         1, orvo::ACCESS_RENDER_TARGET, nullptr);
    }
    // An opaque picture of `width` × `height` whose neighbouring texels all
    // differ (ARGB, row after row), and a render target of its size.
    static std::vector<uint32_t> BusyTexels(uint32_t seed, uint16_t width, uint16_t height)
    {
        std::vector<uint32_t> texels(size_t(width) * height);
        uint32_t state = seed;
        for (uint32_t& texel : texels) {
            state = state * 1664525u + 1013904223u;
            texel = 0xFF000000u | (state >> 8);
        }
        return texels;
    }
    static oxa::RefPtr<orvo::Texture> Picture(const std::vector<uint32_t>& texels, uint16_t width, uint16_t height)
    {
        oxa::RefPtr<orvo::Texture> picture = orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, width, height,
                                                                   1, 1, orvo::ACCESS_DEFAULT, nullptr);
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        picture->ModifyBegin(false);
        picture->GetImageLODAddress(0, address, pitch, slicePitch);
        for (uint32_t y = 0; address && y < height; ++y)
            std::copy_n(&texels[size_t(y) * width], width, reinterpret_cast<uint32_t*>(address + size_t(y) * pitch));
        picture->ModifyEnd();
        return picture;
    }
    static oxa::RefPtr<orvo::Texture> Target(uint16_t width, uint16_t height)
    {
        return orvo::Texture::Create(orvo::Device::GetCurrentDevice()->GetScreenPixelFormat(), width, height, 1, 1,
                                     orvo::ACCESS_RENDER_TARGET, nullptr);
    }
    // Every pixel of `texture` (row after row), its alpha left out.
    static std::vector<uint32_t> ColoursOf(orvo::Texture& texture, uint16_t width, uint16_t height)
    {
        oxa::RefPtr<orvo::Texture> copy = texture.CreateModifiableTexture(nullptr);
        std::vector<uint32_t> pixels;
        if (!copy || !ReadTexturePixels(*copy, width, height, pixels))
            pixels.clear();
        return ColoursOf(std::move(pixels));
    }
    static std::vector<uint32_t> ColoursOf(std::vector<uint32_t> texels)
    {
        for (uint32_t& texel : texels)
            texel &= 0x00FFFFFFu;
        return texels;
    }

    // The target's centre pixel (ARGB).
    uint32_t Centre()
    {
        oxa::RefPtr<orvo::Texture> copy = m_Target->CreateModifiableTexture(nullptr);
        std::vector<uint32_t> pixels;
        if (!copy || !ReadTexturePixels(*copy, kSize, kSize, pixels))
            return 0xDEADBEEFu;
        return pixels[size_t(kSize / 2) * kSize + kSize / 2];
    }
    static nevra::Node* Full() { return tavik::OrvoModuleBase::GetSingletonInstance()->GetCameraFull(); }
    static bool Near(uint32_t a, uint32_t b, int tolerance = 3)
    {
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
            if (d > tolerance || d < -tolerance)
                return false;
        }
        return true;
    }

    // A render target holding one colour, through a blit from a picture.
    oxa::RefPtr<orvo::Texture> Filled(uint32_t argb)
    {
        MakeTextures(argb);
        oxa::RefPtr<orvo::Texture> filled = orvo::Texture::Create(
            orvo::Device::GetCurrentDevice()->GetScreenPixelFormat(), kSize, kSize, 1, 1, orvo::ACCESS_RENDER_TARGET,
            nullptr);
        tavik::AfterEffectManager::GetSingletonInstance()->Blit(filled.Get(), m_Source.Get(), Full(), 0xFFFFFFFFu);
        return filled;
    }
    uint32_t CentreOf(orvo::Texture* texture)
    {
        std::swap(m_Target, m_Scratch);
        m_Target = texture;
        const uint32_t centre = Centre();
        m_Target = m_Scratch;
        m_Scratch.Reset();
        return centre;
    }

    oxa::RefPtr<orvo::Texture> m_Source;
    oxa::RefPtr<orvo::Texture> m_Target;
    oxa::RefPtr<orvo::Texture> m_Scratch;
};

TEST_F(AfterEffectReadBackTest, ABlitCopiesAllChannelsOrOnlyAlpha)
{
    uint32_t all = 0, alphaOnly = 0;
    InFrame([&] {
        MakeTextures(0x80336699u);
        tavik::AfterEffectManager* manager = tavik::AfterEffectManager::GetSingletonInstance();
        manager->Blit(m_Target.Get(), m_Source.Get(), Full(), 0xFFFFFFFFu);
        all = Centre();
        manager->Blit(m_Target.Get(), m_Source.Get(), Full(), 0x000000FFu);
        alphaOnly = Centre();
    });
    EXPECT_TRUE(Near(all & 0x00FFFFFFu, 0x336699u)) << std::hex << all;
    // Cleared to transparent black, then only the alpha written.
    EXPECT_EQ(alphaOnly & 0x00FFFFFFu, 0u) << std::hex << alphaOnly;
}

TEST_F(AfterEffectReadBackTest, ThePictureEffectBrightensAndWhitens)
{
    uint32_t plain = 0, white = 0;
    InFrame([&] {
        MakeTextures(0xFF336699u);
        tavik::PictureEffect& picture = tavik::OrvoModuleBase::GetSingletonInstance()->GetPictureEffect();
        picture.Enable(true);
        picture.SetIntensity(0.25f);
        picture.SetFade(0.0f);
        picture.Render(m_Source.Get(), m_Target.Get(), Full());
        plain = Centre();
        picture.SetFade(1.0f);
        picture.Render(m_Source.Get(), m_Target.Get(), Full());
        white = Centre();
        picture.Enable(false);
    });
    // Four times a quarter (63 / 255): the picture, a shade darker at most.
    EXPECT_TRUE(Near(plain & 0x00FFFFFFu, 0x336699u, 4)) << std::hex << plain;
    EXPECT_EQ(white & 0x00FFFFFFu, 0xFFFFFFu) << std::hex << white;
}

TEST_F(AfterEffectReadBackTest, AnEmptyWarpLeavesTheClearedColourAndTheLensCopiesItsInput)
{
    uint32_t warped = 0, lensed = 0;
    InFrame([&] {
        MakeTextures(0xFF336699u);
        tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstance();
        orvo::Device::GetCurrentDevice()->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        tavik::WarpEffect& warp = module->GetWarpEffect();
        warp.Enable(true);
        warp.Render(m_Source.Get(), m_Target.Get(), Full());
        warped = Centre();
        warp.Enable(false);
        tavik::LensEffect& lens = module->GetLensEffect();
        lens.Enable(true);
        lens.Render(m_Source.Get(), m_Target.Get(), Full());
        lensed = Centre();
        lens.Enable(false);
    });
    EXPECT_EQ(warped & 0x00FFFFFFu, 0u) << std::hex << warped;
    EXPECT_TRUE(Near(lensed & 0x00FFFFFFu, 0x336699u)) << std::hex << lensed;
}

TEST_F(AfterEffectReadBackTest, WithoutALensModelTheLensShowsTheViewOnceItsCopyHasFadedOut)
{
    uint32_t shown = 0;
    bool faded = false;
    InFrames(3, [&](uint32_t frame) {
        tavik::LensEffect& lens = tavik::OrvoModuleBase::GetSingletonInstance()->GetLensEffect();
        if (frame == 1) {
            MakeTextures(0xFF336699u);
            orvo::Device::GetCurrentDevice()->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            lens.Enable(true);
            // How a device opens: the copy over the lens fades out at once.
            lens.Fade(0.0f, 1.0f);
            return;
        }
        if (frame < 3)
            return;
        faded = !lens.IsFading() && lens.GetFadeAlpha() == 0.0f;
        lens.Render(m_Source.Get(), m_Target.Get(), Full());
        shown = Centre();
        lens.Enable(false);
    });
    EXPECT_TRUE(faded);
    EXPECT_TRUE(Near(shown & 0x00FFFFFFu, 0x336699u)) << std::hex << shown;
}

TEST_F(AfterEffectReadBackTest, TheMotionBlurMixesItsHistoryIntoThePicture)
{
    uint32_t first = 0, mixed = 0;
    InFrame([&] {
        tavik::BlurEffect& blur = tavik::OrvoModuleBase::GetSingletonInstance()->GetBlurEffect();
        blur.Enable(true);
        tavik::AfterEffectManager::GetSingletonInstance()->Refresh();
        const oxa::RefPtr<orvo::Texture> white = Filled(0xFFFFFFFFu);
        const oxa::RefPtr<orvo::Texture> black = Filled(0xFF000000u);
        // The first frame captures white and shows it.
        blur.Render(white.Get(), m_Target.Get(), Full());
        first = Centre();
        // Then black, mixed with the white history at 0.9 (no new capture
        // within the sampling period).
        blur.SetSamplingFreq(0.001f);
        blur.Render(black.Get(), m_Target.Get(), Full());
        mixed = Centre();
        blur.Enable(false);
    });
    EXPECT_EQ(first & 0x00FFFFFFu, 0xFFFFFFu) << std::hex << first;
    EXPECT_TRUE(Near(mixed & 0x00FFFFFFu, 0xE5E5E5u, 4)) << std::hex << mixed;
}

TEST_F(AfterEffectReadBackTest, TheHazeAddsItsGlowAndTheOverlayKeepsAPlainPicture)
{
    uint32_t hazed = 0, overlaid = 0;
    InFrame([&] {
        tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstance();
        tavik::HazeEffect& haze = module->GetHazeEffect();
        haze.Enable(true);
        tavik::AfterEffectManager::GetSingletonInstance()->Refresh();
        const oxa::RefPtr<orvo::Texture> picture = Filled(0xFF336699u);
        // A plain picture blurs to itself: blended in by 0.3, then added at 0.2.
        haze.Render(picture.Get(), picture.Get(), Full());
        hazed = CentreOf(picture.Get());
        haze.Enable(false);

        tavik::OverlayEffect& overlay = module->GetOverlayEffect();
        overlay.Enable(true);
        MakeTextures(0xFF336699u);
        overlay.Render(m_Source.Get(), m_Target.Get(), Full());
        overlaid = Centre();
        overlay.Enable(false);
    });
    EXPECT_TRUE(Near(hazed & 0x00FFFFFFu, 0x3D7AB7u, 4)) << std::hex << hazed;
    EXPECT_TRUE(Near(overlaid & 0x00FFFFFFu, 0x336699u)) << std::hex << overlaid;
}

// The motion blur's copies and the overlay's lay the picture onto a target
// of its size: every pixel is the picture's own texel, none a neighbour's or
// a mix, and the history mixes in texel for texel too.
// The copies of the motion blur, the overlay and the lens lay a picture onto
// a target of its size: every pixel is the picture's own texel, none a
// neighbour's or a mix of neighbours.
TEST_F(AfterEffectReadBackTest, TheMotionBlurTheOverlayAndTheLensLayThePictureTexelForTexel)
{
    const std::vector<uint32_t> first = BusyTexels(1u, kSize, kSize);
    const std::vector<uint32_t> second = BusyTexels(2u, kSize, kSize);
    const std::vector<uint32_t> third = BusyTexels(3u, kSize, kSize);
    std::vector<uint32_t> blurred, overlaid, lensed;
    InFrame([&] {
        tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstance();
        const oxa::RefPtr<orvo::Texture> in = Target(kSize, kSize);
        const oxa::RefPtr<orvo::Texture> out = Target(kSize, kSize);
        tavik::BlurEffect& blur = module->GetBlurEffect();
        blur.Enable(true);
        tavik::AfterEffectManager::GetSingletonInstance()->Refresh();
        // The first frame captures the picture and shows it.
        tavik::AfterEffectManager::GetSingletonInstance()->Blit(in.Get(), Picture(first, kSize, kSize).Get(), Full(),
                                                                0xFFFFFFFFu);
        blur.Render(in.Get(), out.Get(), Full());
        blurred = ColoursOf(*out, kSize, kSize);
        blur.Enable(false);

        tavik::OverlayEffect& overlay = module->GetOverlayEffect();
        overlay.Enable(true);
        overlay.Render(Picture(second, kSize, kSize).Get(), out.Get(), Full());
        overlaid = ColoursOf(*out, kSize, kSize);
        overlay.Enable(false);

        tavik::LensEffect& lens = module->GetLensEffect();
        lens.Enable(true);
        lens.Render(Picture(third, kSize, kSize).Get(), out.Get(), Full());
        lensed = ColoursOf(*out, kSize, kSize);
        lens.Enable(false);
    });
    EXPECT_TRUE(blurred == ColoursOf(first)) << "the blur's copy";
    EXPECT_TRUE(overlaid == ColoursOf(second)) << "the overlay's copy";
    EXPECT_TRUE(lensed == ColoursOf(third)) << "the lens's copy";
}

TEST_F(AfterEffectReadBackTest, TheAmuletTintsThePicture)
{
    uint32_t plain = 0, tinted = 0;
    InFrame([&] {
        tavik::AmuletEffect& amulet = tavik::OrvoModuleBase::GetSingletonInstance()->GetAmuletEffect();
        amulet.Enable(true);
        tavik::AfterEffectManager::GetSingletonInstance()->Refresh();
        MakeTextures(0xFF336699u);
        // A plain picture blurs to itself, so the mask changes nothing: the
        // picture times four times the tint (63 / 255 at first); at
        // saturation 1 the coloured picture covers its grey version.
        amulet.SetSaturation(1.0f);
        amulet.Render(m_Source.Get(), m_Target.Get(), Full());
        plain = Centre();
        amulet.SetVertexColor(0, oxa::ColorPacked(0x202020FFu));
        amulet.Render(m_Source.Get(), m_Target.Get(), Full());
        tinted = Centre();
        amulet.Enable(false);
    });
    EXPECT_TRUE(Near(plain & 0x00FFFFFFu, 0x336699u, 4)) << std::hex << plain;
    EXPECT_TRUE(Near(tinted & 0x00FFFFFFu, 0x19334Cu, 4)) << std::hex << tinted;
}

TEST_F(AfterEffectReadBackTest, AtSaturationZeroTheAmuletShowsTheGrey)
{
    uint32_t grey = 0;
    bool available = false;
    InFrame([&] {
        tavik::AmuletEffect& amulet = tavik::OrvoModuleBase::GetSingletonInstance()->GetAmuletEffect();
        amulet.Enable(true);
        available = amulet.IsSaturationAvailable();
        tavik::AfterEffectManager::GetSingletonInstance()->Refresh();
        MakeTextures(0xFF336699u);
        amulet.SetSaturation(0.0f);
        amulet.Render(m_Source.Get(), m_Target.Get(), Full());
        grey = Centre();
        amulet.Enable(false);
    });
    if (!available)
        GTEST_SKIP() << "the device has no dot-product and multiply-add stages";
    // 0.299 × 0x33 + 0.587 × 0x66 + 0.114 × 0x99, in every channel.
    EXPECT_TRUE(Near(grey & 0x00FFFFFFu, 0x5C5C5Cu, 6)) << std::hex << grey;
}

} // namespace
} // namespace tavik_test
