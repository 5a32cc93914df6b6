#include "RenderingFixture.h"

#include <orvo/Texture.h>
#include <orvo_api/Device.h>

#include <base/Exception.h>

namespace orvo_test {
namespace {

using DeviceTest = RenderingFixture;

TEST_F(DeviceTest, ModuleStartsOnTheFirstInitAndStopsOnTheLastShutdown)
{
    EXPECT_EQ(Log().TakeCalls(), (Calls{"Init", "Camera::SetCoordinateSystem"}));
    EXPECT_TRUE(orvo::Init());
    orvo::Shutdown();
    EXPECT_NE(orvo::Configuration::Get(), nullptr);
    EXPECT_TRUE(Log().GetCalls().empty());
    orvo::Shutdown();
    EXPECT_EQ(orvo::Configuration::Get(), nullptr);
    EXPECT_EQ(Log().TakeCalls(), (Calls{"Shutdown"}));
    // An unbalanced stop leaves the count at 0, so the next start starts.
    orvo::Shutdown();
    EXPECT_EQ(orvo::GetInitCount(), 0);
    orvo::Init();
    EXPECT_EQ(Log().TakeCalls(), (Calls{"Init", "Camera::SetCoordinateSystem"}));
    EXPECT_STREQ(orvo::GetRendererImplementation(), "Recording");
    EXPECT_STREQ(orvo::GetRendererName(), ""); // the recording platform names no adapter
    EXPECT_NE(orvo::GetOrvoErrorCategory(), 0u);
}

TEST_F(DeviceTest, CreationMakesTheDeviceCurrentWithItsDefaultsOnce)
{
    Log().TakeCalls();
    orvo::Device* device = CreateDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsCurrent());
    EXPECT_EQ(orvo::Device::Create(nullptr, 1, 1, 1, 1, true), device);

    const Calls calls = Log().TakeCalls();
    const Calls expectedStart{"Device::CreateDevice 800 600 1024 768 0", "State 0 1", "State 1 2", "State 2 1",
                              "State 3 0", "State 4 3", "State 5 0", "State 6 0", "State 7 0", "State 8 1",
                              "State 9 4294967295", "State 10 1", "State 11 1", "State 12 1", "Device::MakeCurrent",
                              "Device::SetRenderTarget back back", "Device::SetClearColor 0 0 0 0",
                              "Device::SetClearDepth 1", "Device::SetClearStencil 0"};
    // The default resources the first device builds follow.
    ASSERT_GE(calls.size(), expectedStart.size());
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(expectedStart.size())),
              expectedStart);

    uint32_t width = 0;
    uint32_t height = 0;
    device->GetScreenSize(width, height);
    EXPECT_EQ(width, 1024u);
    EXPECT_EQ(height, 768u);
    float ratio = 0.0f;
    device->GetScreenAspectRatio(ratio);
    EXPECT_FLOAT_EQ(ratio, 4.0f / 3.0f);
    EXPECT_EQ(device->GetScreenPixelFormat(), gfx_tools::PIXELFORMAT_ARGB_8888);
}

TEST_F(DeviceTest, APlatformRefusalLeavesNoDeviceAndALaterCreationWorks)
{
    Log().m_failDeviceCreation = true;
    EXPECT_THROW(CreateDevice(), oxa::Exception);
    EXPECT_EQ(orvo::Device::GetCurrentDevice(), nullptr);
    Log().m_failDeviceCreation = false;
    EXPECT_NE(CreateDevice(), nullptr);
}

TEST_F(DeviceTest, ADeviceThatIsNotCurrentCatchesUpOnceInOrder)
{
    orvo::Device* device = CreateDevice();
    device->ResetDevice(0, 0);
    EXPECT_EQ(orvo::Device::GetCurrentDevice(), nullptr);
    Log().TakeCalls();

    device->SetClearColor(1.0f, 0.5f, 0.25f, 1.0f);
    device->SetClearDepth(0.5f);
    device->SetClearStencil(3);
    EXPECT_TRUE(Log().GetCalls().empty());

    device->Clear(orvo::Device::COLOR_BUFFER | orvo::Device::DEPTH_BUFFER);
    device->Clear(orvo::Device::STENCIL_BUFFER);
    EXPECT_EQ(Log().TakeCalls(),
              (Calls{"Device::MakeCurrent", "Device::SetRenderTarget back back", "Device::SetClearColor 1 0.5 0.25 1",
                     "Device::SetClearDepth 0.5", "Device::SetClearStencil 3", "Device::Clear 3 back back",
                     "Device::Clear 4 back back"}));

    // A current device passes values on at once.
    device->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(Log().TakeCalls(), (Calls{"Device::SetClearColor 0 0 0 1"}));
}

TEST_F(DeviceTest, RenderTargetsSetTheScaleAndTellTheCameras)
{
    orvo::Device* device = CreateDevice();
    std::vector<std::pair<orvo::EnumEvent, bool>> events;
    struct Listener {
        std::vector<std::pair<orvo::EnumEvent, bool>>* m_events;
        void OnEvent(orvo::EnumEvent event, bool value) { m_events->emplace_back(event, value); }
    } listener{&events};
    oxa::DescArg2<void, orvo::EnumEvent, bool>::FunctionMember<Listener> slot(&listener, &Listener::OnEvent);
    device->m_signal.Connect(slot);

    oxa::RefPtr<orvo::Texture> target =
        orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 256, 128, 1, 1, orvo::ACCESS_RENDER_TARGET, nullptr);
    device->SetPixelAspectRatioCorrection(false);
    device->SetRenderTarget(target.Get(), nullptr);
    float x = 0.0f;
    float y = 0.0f;
    device->GetRenderTargetScaleFactor(x, y);
    EXPECT_FLOAT_EQ(x, 0.32f);
    EXPECT_FLOAT_EQ(y, 0.21333334f);
    orvo::Texture* color = nullptr;
    orvo::Texture* depth = nullptr;
    device->GetRenderTarget(color, depth);
    EXPECT_EQ(color, target.Get());
    EXPECT_EQ(depth, nullptr);
    uint32_t width = 0;
    uint32_t height = 0;
    device->GetRenderTargetSize(width, height);
    EXPECT_EQ(width, 256u);

    device->SetPixelAspectRatioCorrection(true);
    device->SetRenderTarget(nullptr, nullptr);
    device->GetRenderTargetScaleFactor(x, y);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);

    device->BeginRendering();
    EXPECT_TRUE(device->HasRenderingBegun());
    Log().TakeCalls();
    device->EndRendering();
    EXPECT_FALSE(device->HasRenderingBegun());
    EXPECT_EQ(Log().TakeCalls(), (Calls{"Device::EndRendering"}));
    device->ResetDevice(1024, 768);
    using E = std::pair<orvo::EnumEvent, bool>;
    EXPECT_EQ(events, (std::vector<E>{E{orvo::EVENT_DEVICE_RENDERTARGET_CHANGED, false},
                                      E{orvo::EVENT_DEVICE_RENDERTARGET_CHANGED, true},
                                      E{orvo::EVENT_DEVICE_END_RENDERING, true},
                                      E{orvo::EVENT_DEVICE_RENDERTARGET_CHANGED, true}}));
}

TEST_F(DeviceTest, FramesAreCountedWhetherPresentedOrNot)
{
    orvo::Device* device = CreateDevice();
    EXPECT_TRUE(device->SwapBuffers());
    Log().m_swapFails = true;
    EXPECT_FALSE(device->SwapBuffers());
    EXPECT_EQ(device->GetFrameNb(), 2u);
}

TEST_F(DeviceTest, ResetKeepsTheWindowSizeForZerosAndPassesThemOn)
{
    orvo::Device* device = CreateDevice();
    Log().TakeCalls();
    device->ResetDevice(0, 0);
    uint32_t width = 0;
    uint32_t height = 0;
    device->GetWindowSize(width, height);
    EXPECT_EQ(width, 800u);
    EXPECT_EQ(height, 600u);
    EXPECT_EQ(Log().TakeCalls(), (Calls{"Device::ResetDevice 0 0"}));
    device->ResetDevice(1024, 0);
    device->GetWindowSize(width, height);
    EXPECT_EQ(width, 1024u);
    EXPECT_EQ(height, 600u);
}

TEST_F(DeviceTest, BackBufferCopiesFollowTheirSizeRules)
{
    struct Case {
        bool region;
        uint32_t width;
        uint32_t height;
        const char* created;
    };
    const Case cases[] = {
        {false, 4096, 0, "Device::CreateBackBufferTexture 2 800 600 1"}, // too wide: ignored
        {false, 2048, 16, "Device::CreateBackBufferTexture 2 2048 16 1"},
        {true, 0, 0, "Device::CreateBackBufferTexture 2 400 150 1"},
    };
    orvo::Device* device = CreateDevice();
    const orvo::Rect region{0.25f, 0.5f, 0.5f, 0.25f};
    for (const Case& c : cases) {
        Log().TakeCalls();
        oxa::RefPtr<orvo::Texture> copy =
            device->CopyBackBufferToTexture(true, c.region ? &region : nullptr, true, c.width, c.height);
        ASSERT_NE(copy.Get(), nullptr);
        const Calls calls = Log().TakeCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), c.created);
        EXPECT_EQ(calls.back(), c.region ? "Texture::CopyBackBufferToTexture region 1 1"
                                         : "Texture::CopyBackBufferToTexture all 1 1");
        EXPECT_EQ(copy->GetAccessPermissions(), orvo::ACCESS_RENDER_TARGET);
    }
}

} // namespace
} // namespace orvo_test
