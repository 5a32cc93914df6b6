// The depth of field's final mix drawn on llvmpipe and read back: a sharp
// and a blurred picture mixed by the sharpness the look-up result gives the
// depth image's depth.

#include "ReadBackFixture.h"

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/Camera.h>
#include <ozm_tavik/DepthOfFieldEffect.h>
#include <ozm_tavik/DepthOfFieldRenderers.h>
#include <ozm_tavik/Node.h>

#include <orvo/Configuration.h>
#include <orvo/Device.h>
#include <orvo/Texture.h>

#include <algorithm>
#include <functional>

namespace tavik_test {
namespace {

// Not a power of two: the mix reads the chain's pictures as rectangle
// textures, as it does at any screen size.
constexpr uint16_t kWidth = 100;
constexpr uint16_t kHeight = 64;

class DepthOfFieldReadBackTest : public FrameReadBackTest {
protected:
    void SetUp() override
    {
        FrameReadBackTest::SetUp();
        TAVIK_SKIP_UNDER_LEAK_CHECKER();
    }

    // Runs `draw` in the first frame, once the device and the module exist.
    void InFrame(const std::function<void()>& draw)
    {
        OnFrame(0, [&](uint32_t, uint32_t frame) {
            if (frame != 1)
                return;
            draw();
            Engine().Exit();
        });
        TestApplication application;
        application.SetRunning(true);
        ASSERT_TRUE(application.NativeOnRun());
    }

    // A picture whose texel x of every row is texel(x).
    static oxa::RefPtr<orvo::Texture> Picture(uint16_t width, uint16_t height,
                                              const std::function<uint32_t(uint32_t)>& texel)
    {
        oxa::RefPtr<orvo::Texture> picture(orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, width, height, 1,
                                                                 1, orvo::ACCESS_DEFAULT, nullptr));
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        picture->ModifyBegin(false);
        picture->GetImageLODAddress(0, address, pitch, slicePitch);
        // The back end may fit the picture to other sides.
        uint16_t w = 0, h = 0, d = 0;
        picture->GetTextureDimensions(w, h, d);
        for (uint32_t y = 0; address && y < h; ++y)
            for (uint32_t x = 0; x < w && x * 4 < pitch; ++x)
                reinterpret_cast<uint32_t*>(address + size_t(y) * pitch)[x] = texel(x);
        picture->ModifyEnd();
        return picture;
    }
    static oxa::RefPtr<orvo::Texture> Target()
    {
        return oxa::RefPtr<orvo::Texture>(
            orvo::Texture::Create(orvo::Device::GetCurrentDevice()->GetScreenPixelFormat(), kWidth, kHeight, 1, 1,
                                  orvo::ACCESS_RENDER_TARGET, nullptr));
    }
    // A render target of one colour, as the chain hands its pictures on.
    static oxa::RefPtr<orvo::Texture> Plain(uint32_t argb, nevra::Node* camera)
    {
        const oxa::RefPtr<orvo::Texture> picture = Picture(kWidth, kHeight, [argb](uint32_t) { return argb; });
        oxa::RefPtr<orvo::Texture> target = Target();
        tavik::AfterEffectManager::GetSingletonInstance()->Blit(target.Get(), picture.Get(), camera, 0xFFFFFFFFu);
        return target;
    }
    static uint32_t Centre(orvo::Texture& target)
    {
        oxa::RefPtr<orvo::Texture> copy = target.CreateModifiableTexture(nullptr);
        std::vector<uint32_t> pixels;
        if (!copy || !ReadTexturePixels(*copy, kWidth, kHeight, pixels))
            return 0xDEADBEEFu;
        return pixels[size_t(kHeight / 2) * kWidth + kWidth / 2] & 0x00FFFFFFu;
    }
    static bool Near(uint32_t a, uint32_t b, int tolerance = 6)
    {
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
            if (d > tolerance || d < -tolerance)
                return false;
        }
        return true;
    }

    // Reads the back buffer once this frame's picture is on it.
    void ReadInThisFrame()
    {
        tavik::OrvoModuleBase::GetSingletonInstance()->m_SignalBeforeCursor.Connect(m_ReadSlot);
    }
    void OnRead()
    {
        m_ReadSlot.Disconnect();
        ReadBackBuffer();
    }

    oxa::DescArg0<void>::FunctionMember<DepthOfFieldReadBackTest> m_ReadSlot{this, &DepthOfFieldReadBackTest::OnRead};
};

TEST_F(DepthOfFieldReadBackTest, TheMixIsSharpInFocusBlurredOutOfItAndBetweenAtHalfWeight)
{
    struct Case {
        uint8_t depth;
        uint32_t expected;
    };
    // Sharpness 255 below depth 100, half from 100 to 199, none from 200.
    const Case cases[] = {{50, 0xFF0000u}, {150, 0x800080u}, {230, 0x0000FFu}};
    uint32_t mixed[3] = {};
    bool programs = false;
    InFrame([&] {
        programs = orvo::Configuration::Get()->caps.opengl.pixel_shader_supported;
        nevra::Node* full = tavik::OrvoModuleBase::GetSingletonInstance()->GetCameraFull();
        const oxa::RefPtr<orvo::Texture> sharp = Plain(0xFFFF0000u, full);
        const oxa::RefPtr<orvo::Texture> blurred = Plain(0xFF0000FFu, full);
        const oxa::RefPtr<orvo::Texture> lookUp = Picture(256, 2, [](uint32_t x) {
            const uint32_t weight = x < 100 ? 255u : x < 200 ? 128u : 0u;
            return 0xFF000000u | weight * 0x010101u;
        });
        const oxa::RefPtr<orvo::Texture> target = Target();
        tavik::OutFocusRenderer renderer;
        renderer.Initialize();
        for (size_t i = 0; i < 3; ++i) {
            const oxa::RefPtr<orvo::Texture> depthImage = Plain(0xFF000000u | cases[i].depth * 0x010101u, full);
            renderer.Render(target.Get(), sharp.Get(), blurred.Get(), depthImage.Get(), lookUp.Get(), full);
            mixed[i] = Centre(*target);
        }
        renderer.Uninitialize();
        orvo::Device::GetCurrentDevice()->SetRenderTarget(nullptr, nullptr);
    });
    ASSERT_TRUE(programs) << "llvmpipe runs fragment programs";
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Near(mixed[i], cases[i].expected)) << int(cases[i].depth) << " " << std::hex << mixed[i];
}

// Without depth images the effect has nothing to focus on: the back buffer,
// letterbox included, is the one a frame without the effect draws.
TEST_F(DepthOfFieldReadBackTest, WithoutDepthImagesTheBackBufferIsThePictureWithoutTheEffect)
{
    tavik::Node description;
    const oxa::RefPtr<nevra::Node> square = MakeSquare(5.0f, 1.0f, oxa::ColorPacked(0xFF, 0x80, 0x00, 0xFF), false);
    std::vector<uint32_t> plain, withEffect;
    OnFrame(0, [&](uint32_t, uint32_t frame) {
        tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstance();
        switch (frame) {
        case 1:
            tavik::Camera::GetSingletonInstance()->SetWideViewport(tavik::Camera::Viewport(0.0f, 0.125f, 1.0f, 0.75f));
            description.AddChildToLayer(0, tavik::Node::LAYER_NODE_PANEL, square.Get());
            description.Activate();
            break;
        case 2:
            ReadInThisFrame();
            break;
        case 3:
            plain = m_Pixels;
            module->GetDepthOfFieldEffect().Enable(true);
            break;
        case 4:
            ReadInThisFrame();
            break;
        default:
            withEffect = m_Pixels;
            module->GetDepthOfFieldEffect().Enable(false);
            Engine().Exit();
        }
    });
    TestApplication application;
    application.SetRunning(true);
    ASSERT_TRUE(application.NativeOnRun());
    description.Deactivate();

    ASSERT_GT(m_Width, 16u);
    ASSERT_GT(m_Height, 16u);
    ASSERT_EQ(plain.size(), size_t(m_Width) * m_Height);
    ASSERT_EQ(withEffect.size(), plain.size());
    // The square in the middle, black around it and in the letterbox (the
    // bottom eighth of the window).
    m_Pixels = plain;
    EXPECT_EQ(RgbAt(0.5f, 0.5f), 0xFF8000u);
    EXPECT_EQ(RgbAt(0.05f, 0.5f), 0u);
    EXPECT_EQ(RgbAt(0.5f, 0.05f), 0u);
    // The letterbox keeps the opaque black of the frame's clear.
    EXPECT_EQ(plain[size_t(m_Height / 16) * m_Width + m_Width / 2], 0xFF000000u);
    size_t differing = 0;
    for (size_t i = 0; i < plain.size(); ++i)
        differing += plain[i] != withEffect[i];
    EXPECT_EQ(differing, 0u) << "of " << plain.size();
}

} // namespace
} // namespace tavik_test
