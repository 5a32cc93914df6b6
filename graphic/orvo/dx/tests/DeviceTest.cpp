#include "DeviceFixture.h"

#include <base/Exception.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using DeviceTest = orvo_dx::test::DeviceFixture;
using orvo_dx::standin::GetCreateDeviceCalls;
using orvo_dx::standin::GetScript;

// Each setting changed here shows in the creation call: native shaders with transform and lighting
// give mixed vertex processing, the FPU setting adds D3DCREATE_FPU_PRESERVE, and the reference
// rasterizer selects D3DDEVTYPE_REF.
TEST_F(DeviceTest, CreatesTheDeviceWithTheConfiguredParametersAndFlags)
{
    m_config->caps.directx.vertex_shader_native_support = true;
    m_config->caps.transform_and_lighting = true;
    m_config->general.preserve_fpu_registers = true;
    m_config->caps.directx.reference_rasterizer = true;
    m_config->caps.texture.must_be_pow2_if_renderable = true;
    orvo_api::Device& device = CreateDevice(1024, 768, true);

    // Fatal on purpose: the next line indexes the first call and needs it to exist.
    ASSERT_EQ(GetCreateDeviceCalls().size(), 1u);
    const auto& call = GetCreateDeviceCalls()[0];
    EXPECT_EQ(call.adapter, 0u);
    EXPECT_EQ(call.type, D3DDEVTYPE_REF);
    EXPECT_EQ(call.focus, m_window);
    EXPECT_EQ(call.flags, D3DCREATE_MIXED_VERTEXPROCESSING | D3DCREATE_MULTITHREADED | D3DCREATE_FPU_PRESERVE);
    const D3DPRESENT_PARAMETERS& parameters = call.parameters;
    EXPECT_EQ(parameters.BackBufferWidth, 1024u);
    EXPECT_EQ(parameters.BackBufferHeight, 768u);
    EXPECT_EQ(parameters.BackBufferFormat, D3DFMT_A8R8G8B8);
    EXPECT_EQ(parameters.BackBufferCount, 1u);
    EXPECT_EQ(parameters.SwapEffect, D3DSWAPEFFECT_DISCARD);
    EXPECT_EQ(parameters.hDeviceWindow, nullptr);
    EXPECT_EQ(parameters.Windowed, FALSE);
    // Direct3D makes no depth buffer of its own here; the device creates and binds one itself, as
    // checked at the end of the test.
    EXPECT_EQ(parameters.EnableAutoDepthStencil, FALSE);
    EXPECT_EQ(parameters.AutoDepthStencilFormat, D3DFMT_D24S8);
    EXPECT_EQ(parameters.PresentationInterval, D3DPRESENT_INTERVAL_ONE);

    const orvo_api::Device::Body& body = device.GetBody();
    // The adapter format has no alpha channel, unlike the A8R8G8B8 back buffer, so the two are
    // kept apart.
    EXPECT_EQ(body.adapterFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(body.behaviourFlags, call.flags);
    EXPECT_TRUE(body.hasDepth);
    EXPECT_TRUE(body.hasStencil);
    EXPECT_EQ(orvo_dx::GetDeviceCount(), 1u);
    EXPECT_EQ(orvo_dx::GetCurrentD3DDevice(), body.device);
    EXPECT_EQ(orvo_api::Device::GetCurrentDevice(), &device);
    // The depth surface of the back buffer, fitted as a render target.
    ASSERT_NE(D3D().GetBoundDepthStencil(), nullptr);
    D3DSURFACE_DESC depth{};
    D3D().GetBoundDepthStencil()->GetDesc(&depth);
    EXPECT_EQ(depth.Format, D3DFMT_D24S8);
    EXPECT_EQ(depth.Width, 1024u);
    // The power-of-two setting raises the height from 768 to 1024, while the width of 1024 already
    // fits. The depth surface is therefore taller than the back buffer.
    EXPECT_EQ(depth.Height, 1024u);
}

TEST_F(DeviceTest, FallsBackToSoftwareVertexProcessingTwice)
{
    m_config->caps.directx.vertex_shader_native_support = true;
    m_config->caps.transform_and_lighting = true;
    m_config->general.swap_on_vsync = false;
    // Two failures are scripted, so the third attempt finds the list empty and succeeds.
    GetScript().createDevice = {E_FAIL, E_FAIL};
    orvo_api::Device& device = CreateDevice();

    ASSERT_EQ(GetCreateDeviceCalls().size(), 3u);
    EXPECT_EQ(GetCreateDeviceCalls()[0].flags, D3DCREATE_MIXED_VERTEXPROCESSING | D3DCREATE_MULTITHREADED);
    EXPECT_EQ(GetCreateDeviceCalls()[1].flags, D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED);
    EXPECT_EQ(GetCreateDeviceCalls()[2].flags, D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED);
    // The body keeps the flags of the attempt that succeeded, not those first asked for.
    EXPECT_EQ(device.GetBody().behaviourFlags, D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED);
    // With swap_on_vsync off, the interval is immediate, and the setting survives the retries.
    EXPECT_EQ(GetCreateDeviceCalls()[2].parameters.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_EQ(GetCreateDeviceCalls()[2].type, D3DDEVTYPE_HAL);
}

TEST_F(DeviceTest, ThrowsWhenNoAttemptSucceedsOrDirect3DIsMissing)
{
    // Three failures use up the three attempts; a fourth would succeed and no exception would
    // come.
    GetScript().createDevice = {E_FAIL, E_FAIL, E_FAIL};
    m_device = std::make_unique<orvo_api::Device>(nullptr);
    try {
        m_device->CreateDevice(&m_window, 800, 600, 0, 0, false);
        ADD_FAILURE() << "no exception";
    } catch (const oxa::Exception& exception) {
        EXPECT_STREQ(exception.GetReason(), "DirectX cannot create the device for Orvo.");
    }
    EXPECT_EQ(GetCreateDeviceCalls().size(), 3u);
    // The Device object outlives the failed call, so its body can be checked: it holds no Direct3D
    // device and was not counted.
    EXPECT_EQ(m_device->GetBody().device, nullptr);
    EXPECT_EQ(orvo_dx::GetDeviceCount(), 0u);

    // Without the Direct3D object nothing is called through it.
    orvo_api::Shutdown();
    EXPECT_THROW(m_device->CreateDevice(&m_window, 800, 600, 0, 0, false), oxa::Exception);
    // Still 3: this time the exception comes before any creation attempt.
    EXPECT_EQ(GetCreateDeviceCalls().size(), 3u);
}

// The log is compared as a sequence, so a changed order fails as well as a changed value. The pass
// runs inside CreateDevice, which is why the log is not cleared and the start has to be searched
// for.
TEST_F(DeviceTest, DefaultStatePassSendsEverythingInOrder)
{
    m_config->caps.scissor_test = true;
    m_config->caps.per_stage_constant = true;
    m_config->caps.bump = true;
    m_config->caps.bump_env_luminance = true;
    CreateDevice();
    const std::vector<std::string>& log = D3D().GetLog();

    const std::vector<std::string> fixed = {
        RenderState(D3DRS_SCISSORTESTENABLE, TRUE),  RenderState(D3DRS_CLIPPING, TRUE),
        RenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL),  RenderState(D3DRS_ALPHATESTENABLE, TRUE),
        RenderState(D3DRS_LOCALVIEWER, TRUE),        RenderState(D3DRS_COLORVERTEX, FALSE),
        RenderState(D3DRS_EMISSIVEMATERIALSOURCE, 0), RenderState(D3DRS_AMBIENTMATERIALSOURCE, 0),
        RenderState(D3DRS_DIFFUSEMATERIALSOURCE, 0), RenderState(D3DRS_SPECULARMATERIALSOURCE, 0),
        RenderState(D3DRS_SPECULARENABLE, FALSE),    RenderState(D3DRS_NORMALIZENORMALS, TRUE),
    };
    // The log starts with the depth surface's creation and binding.
    const auto start = std::find(log.begin(), log.end(), fixed[0]);
    ASSERT_NE(start, log.end());
    // Makes sure that 12 + 13 = 25 entries follow the start; otherwise the ranges built below
    // would run past the end of the log.
    ASSERT_GE(static_cast<size_t>(log.end() - start), fixed.size() + 13);
    EXPECT_EQ(std::vector<std::string>(start, start + static_cast<std::ptrdiff_t>(fixed.size())), fixed);
    // Then the thirteen entries with the configured defaults.
    const std::vector<std::string> entries = {
        RenderState(D3DRS_ZENABLE, TRUE),
        RenderState(D3DRS_FILLMODE, D3DFILL_SOLID),
        RenderState(D3DRS_ZWRITEENABLE, TRUE),
        RenderState(D3DRS_ALPHAREF, 0),
        RenderState(D3DRS_ALPHAFUNC, D3DCMP_NOTEQUAL),
        RenderState(D3DRS_STENCILENABLE, FALSE),
        RenderState(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP),
        RenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP),
        RenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS),
        RenderState(D3DRS_COLORWRITEENABLE, 0xF),
        RenderState(D3DRS_CULLMODE, D3DCULL_CW),
        RenderState(D3DRS_LIGHTING, TRUE),
        RenderState(D3DRS_ALPHATESTENABLE, TRUE),
    };
    const auto entriesStart = start + static_cast<std::ptrdiff_t>(fixed.size());
    // Alpha test is sent twice, in the fixed part and as the last entry. With reference 0 and
    // NOTEQUAL, pixels of alpha 0 are dropped and those of alpha 1 to 255 stay.
    EXPECT_EQ(std::vector<std::string>(entriesStart, entriesStart + 13), entries);

    for (DWORD stage = 0; stage < 2; ++stage) {
        EXPECT_EQ(D3D().GetStageState(stage, D3DTSS_COLOROP), D3DTOP_DISABLE);
        EXPECT_EQ(D3D().GetStageState(stage, D3DTSS_ALPHAOP), D3DTOP_DISABLE);
        EXPECT_EQ(D3D().GetStageState(stage, D3DTSS_COLORARG0), D3DTA_TFACTOR);
        EXPECT_EQ(D3D().GetStageState(stage, D3DTSS_ALPHAARG2), D3DTA_TFACTOR);
        EXPECT_EQ(D3D().GetStageState(stage, D3DTSS_RESULTARG), D3DTA_CURRENT);
        EXPECT_EQ(D3D().GetStageState(stage, D3DTSS_CONSTANT), 0xFFFFFFFFu);
        // Stage states are DWORDs, so a float travels as its bit pattern: 0x3F800000 is 1.0f. The
        // cache keeps the float itself, as bumpMatrix[0] below shows.
        EXPECT_EQ(D3D().GetStageState(stage, D3DTSS_BUMPENVMAT00), 0x3F800000u);
        EXPECT_EQ(D3D().GetStageState(stage, D3DTSS_BUMPENVMAT11), 0x3F800000u);
        EXPECT_EQ(D3D().GetSamplerState(stage, D3DSAMP_ADDRESSW), D3DTADDRESS_WRAP);
        EXPECT_EQ(D3D().GetSamplerState(stage, D3DSAMP_MINFILTER), D3DTEXF_POINT);
        EXPECT_EQ(D3D().GetSamplerState(stage, D3DSAMP_MIPFILTER), D3DTEXF_NONE);
        // The cache has to agree with what was sent; a difference would make later comparisons
        // against it skip or repeat calls.
        const orvo_api::StageStateCache& cache = m_device->GetBody().stages[stage];
        EXPECT_EQ(cache.colorOp, D3DTOP_DISABLE);
        EXPECT_EQ(cache.constant, 0xFFFFFFFFu);
        EXPECT_EQ(cache.bumpMatrix[0], 1.0f);
        EXPECT_EQ(cache.magFilter, D3DTEXF_POINT);
    }
    EXPECT_EQ(D3D().GetStageState(2, D3DTSS_COLOROP), 0u) << "only the blend stages are set";

    EXPECT_EQ(D3D().GetRenderState(D3DRS_SRCBLEND), D3DBLEND_SRCALPHA);
    EXPECT_EQ(D3D().GetRenderState(D3DRS_DESTBLEND), D3DBLEND_INVSRCALPHA);
    EXPECT_EQ(D3D().GetRenderState(D3DRS_BLENDOP), D3DBLENDOP_ADD);
    EXPECT_EQ(D3D().GetRenderState(D3DRS_TEXTUREFACTOR), 0xFFFFFFFFu);
    EXPECT_EQ(m_device->GetBody().alphaBlendEnable, static_cast<DWORD>(TRUE));
    EXPECT_EQ(log[log.size() - 2], "SetPixelShader(null)");
    // Ending with both shaders null leaves the fixed-function pipeline active.
    EXPECT_EQ(log.back(), "SetVertexShader(null)");
}

TEST_F(DeviceTest, WithoutOptionalCapsTheirStatesAreNotSent)
{
    CreateDevice();
    EXPECT_EQ(CountLog(RenderState(D3DRS_SCISSORTESTENABLE, TRUE)), 0u);
    for (const std::string& entry : D3D().GetLog()) {
        // 32 is D3DTSS_CONSTANT and, below, 7 is D3DTSS_BUMPENVMAT00. The comma after the number
        // keeps it from matching a longer one.
        EXPECT_EQ(entry.find("SetTextureStageState(0, 32,"), std::string::npos) << entry;
        EXPECT_EQ(entry.find("SetTextureStageState(0, 7,"), std::string::npos) << entry;
    }
}

TEST_F(DeviceTest, PresentsUntilLostThenWaitsAndResets)
{
    orvo_api::Device& device = CreateDevice();
    GetScript().present = {D3D_OK, D3DERR_DEVICELOST};
    // The cooperative level is asked for once the device is lost: the third and fourth swaps each
    // read DEVICELOST, sleep 100 ms and return false, and the fifth reads DEVICENOTRESET and
    // resets.
    GetScript().testCooperativeLevel = {D3DERR_DEVICELOST, D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET};

    EXPECT_TRUE(device.SwapBuffers());
    EXPECT_FALSE(device.SwapBuffers());
    // The failed present only marks the loss; waiting and resetting are left to later swaps.
    EXPECT_TRUE(device.GetBody().lost);
    EXPECT_FALSE(device.SwapBuffers());
    EXPECT_FALSE(device.SwapBuffers());
    EXPECT_EQ(orvo_dx::standin::GetSleeps(), (std::vector<DWORD>{100, 100}));

    D3D().ClearLog();
    // True means the device is usable again, although this swap presented nothing; the next one
    // does.
    EXPECT_TRUE(device.SwapBuffers());
    EXPECT_FALSE(device.GetBody().lost);
    EXPECT_EQ(CountLog("Present"), 0u) << "the resetting swap shows no frame";
    EXPECT_EQ(CountLog("Reset(800, 600)"), 1u);
    // The depth surface went before the reset and came back after it, and
    // every entry sent its initial value again.
    EXPECT_NE(D3D().GetBoundDepthStencil(), nullptr);
    // A count of 1 since ClearLog shows that the rebuilt entries send their values once, not
    // twice.
    EXPECT_EQ(CountLog(RenderState(D3DRS_ZENABLE, TRUE)), 1u);
    EXPECT_EQ(CountLog(RenderState(D3DRS_LIGHTING, TRUE)), 1u);
    EXPECT_EQ(device.GetStateCache().GetEntryCount(), static_cast<uint32_t>(orvo::RENDERSTATE_COUNT));

    D3D().ClearLog();
    EXPECT_TRUE(device.SwapBuffers());
    EXPECT_EQ(CountLog("Present"), 1u);
}

TEST_F(DeviceTest, ResetReportingLostKeepsTheDeviceLostAndIdleUntilARetrySucceeds)
{
    orvo_api::Device& device = CreateDevice();
    GetScript().present = {D3DERR_DEVICELOST};
    GetScript().testCooperativeLevel = {D3DERR_DEVICENOTRESET, D3DERR_DEVICENOTRESET};
    // One lost result: the first reset fails and the retry, with the list empty, succeeds.
    GetScript().reset = {D3DERR_DEVICELOST};

    EXPECT_FALSE(device.SwapBuffers());
    EXPECT_FALSE(device.SwapBuffers()) << "the reset failed as lost";
    EXPECT_TRUE(device.GetBody().lost);
    // Resources were released before the reset and, as it reported a loss, not rebuilt, so the
    // state cache has no entries.
    EXPECT_EQ(device.GetStateCache().GetEntryCount(), 0u);

    // Pushes, pops, applies and clears touch no missing entry.
    D3D().ClearLog();
    // Callers may go on drawing while the device is lost, so these calls have to cope with an
    // empty cache and send nothing.
    device.GetStateCache().Push<bool>(orvo::RENDERSTATE_ZENABLE, false);
    device.GetStateCache().Pop<bool>(orvo::RENDERSTATE_ZENABLE);
    device.GetStateCache().ApplyPending(&device);
    device.Clear(7, nullptr, nullptr);
    EXPECT_TRUE(D3D().GetLog().empty());

    EXPECT_TRUE(device.SwapBuffers());
    EXPECT_FALSE(device.GetBody().lost);
    // The failed reset was logged before ClearLog, so this counts the retry alone.
    EXPECT_EQ(CountLog("Reset(800, 600)"), 1u);
    EXPECT_EQ(device.GetStateCache().GetEntryCount(), static_cast<uint32_t>(orvo::RENDERSTATE_COUNT));
    EXPECT_NE(D3D().GetBoundDepthStencil(), nullptr);
}

TEST_F(DeviceTest, FailedResetRebuildsAsAfterSuccess)
{
    orvo_api::Device& device = CreateDevice();
    // Unlike a reset that reports lost, this failure does not leave the cache empty: entries and
    // depth surface come back and the new size is kept.
    GetScript().reset = {D3DERR_INVALIDCALL};
    device.ResetDevice(640, 480);
    EXPECT_EQ(device.GetStateCache().GetEntryCount(), static_cast<uint32_t>(orvo::RENDERSTATE_COUNT));
    EXPECT_NE(D3D().GetBoundDepthStencil(), nullptr);
    EXPECT_EQ(device.GetBody().width, 640u);
}

// Registers a second resource from its own reset: the pass over the list
// does not reach the newcomer.
class CountingResource final : public orvo_api::DeviceResource {
public:
    CountingResource(orvo_api::Device& device, CountingResource* child) : m_device(device), m_child(child) {}

    void OnDeviceLost() override { ++lost; }
    void OnDeviceReset(uint16_t width, uint16_t) override
    {
        // Counting calls, not just noting them, shows a resource that was visited twice.
        ++reset;
        lastWidth = width;
        if (m_child != nullptr)
            orvo_api::RegisterResource(m_device, m_child);
    }

    int lost = 0;
    int reset = 0;
    uint16_t lastWidth = 0;

private:
    // Neither the device nor the child is owned here; both have to outlive this object.
    orvo_api::Device& m_device;
    CountingResource* m_child;
};

TEST_F(DeviceTest, ResourcesAreReleasedBeforeAndRebuiltAfterAReset)
{
    orvo_api::Device& device = CreateDevice();
    // The child comes first because the parent takes its address. It is not registered here: the
    // parent does that during the reset.
    CountingResource child(device, nullptr);
    CountingResource parent(device, &child);
    orvo_api::RegisterResource(device, &parent);

    device.ResetDevice(1280, 720);
    EXPECT_EQ(parent.lost, 1);
    EXPECT_EQ(parent.reset, 1);
    EXPECT_EQ(parent.lastWidth, 1280);
    EXPECT_EQ(child.reset, 0) << "registered during the pass";
    // Parent, child and the one resource the device already had. The list grew during the pass, so
    // the pass must not rely on iterators or a size that the growth makes invalid.
    EXPECT_EQ(device.GetBody().resources.size(), 3u);
    EXPECT_EQ(D3D().GetParameters().BackBufferWidth, 1280u);

    // The list holds the addresses of these locals, so both are taken out before they go out of
    // scope.
    orvo_api::UnregisterResource(device, &parent);
    orvo_api::UnregisterResource(device, &child);
    EXPECT_EQ(device.GetBody().resources.size(), 1u);
}

TEST_F(DeviceTest, ResetIsRefusedWhileADefaultPoolResourceLives)
{
    // A resource that keeps its surface through the reset makes it fail;
    // the device then rebuilds as after any failed reset.
    orvo_api::Device& device = CreateDevice();
    IDirect3DSurface9* kept = nullptr;
    // Depth surfaces made this way live in the default pool, and Direct3D refuses a reset while
    // such a resource exists.
    D3D().CreateDepthStencilSurface(16, 16, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, FALSE, &kept, nullptr);
    D3D().ClearLog();
    device.ResetDevice(800, 600);
    EXPECT_EQ(D3D().GetParameters().BackBufferWidth, 800u);
    EXPECT_EQ(CountLog("Reset(800, 600)"), 1u);
    // The test owns this reference; giving it back after the checks keeps the surface alive
    // through the reset.
    kept->Release();
}

TEST_F(DeviceTest, FullScreenSwitchResetsOnlyOnAChangeOfMode)
{
    orvo_api::Device& device = CreateDevice();
    HWND other = reinterpret_cast<HWND>(0x5678);
    D3D().ClearLog();
    device.SetFullScreen(false, 1024, 768, &other);
    // The body keeps the address of the handle variable, not the handle value, so addresses are
    // compared.
    EXPECT_EQ(device.GetBody().window, &other);
    // A new size and window without a change of mode do not cause a reset.
    EXPECT_EQ(CountLog("Reset(1024, 768)"), 0u);

    device.SetFullScreen(true, 1024, 768, nullptr);
    // A null window argument keeps the earlier window.
    EXPECT_EQ(device.GetBody().window, &other);
    EXPECT_EQ(CountLog("Reset(1024, 768)"), 1u);
    EXPECT_EQ(D3D().GetParameters().Windowed, FALSE);
}

TEST_F(DeviceTest, ClearsTheWholeTargetWithTheMaskItHas)
{
    orvo_api::Device& device = CreateDevice();
    device.SetClearColor(1.0f, 0.5f, 0.25f, 1.0f);
    device.SetClearDepth(0.75f);
    device.SetClearStencil(3);
    // Components are scaled by 255, cut to whole numbers and packed as ARGB: 0.5 gives 127.5, so
    // 7F, and 0.25 gives 63.75, so 3F.
    EXPECT_EQ(device.GetBody().clearColor, 0xFFFF7F3Fu);
    // Out-of-range components are held to the range, not a number to 0.
    device.SetClearColor(1e30f, 1.5f, -1.0f, std::nanf(""));
    // 1e30 and 1.5 are held to FF, -1 to 00, and the NaN alpha becomes 00. Converting such values
    // to an integer unchecked would be undefined in C++.
    EXPECT_EQ(device.GetBody().clearColor, 0x00FFFF00u);
    device.SetClearColor(1.0f, 0.5f, 0.25f, 1.0f);

    D3D().ClearLog();
    device.Clear(7, nullptr, nullptr);
    EXPECT_EQ(D3D().GetLog().back(), "Clear(0x00000007, 0xFFFF7F3F, 0.750000, 3)");
    // Direct3D limits a clear to the viewport, so the viewport has to cover the full 800 x 600 for
    // the whole target to be cleared.
    EXPECT_EQ(D3D().GetViewport().Width, 800u);
    EXPECT_EQ(D3D().GetViewport().Height, 600u);
    EXPECT_EQ(D3D().GetViewport().MaxZ, 1.0f);
    EXPECT_EQ(D3D().GetScissorRect().right, 800);
    EXPECT_EQ(D3D().GetScissorRect().bottom, 600);

    device.GetBody().hasStencil = false;
    device.Clear(6, nullptr, nullptr);
    // 6 asks for depth (2) and stencil (4). Direct3D rejects a stencil clear when the buffer has
    // none, so 2 is left.
    EXPECT_EQ(D3D().GetLog().back(), "Clear(0x00000002, 0xFFFF7F3F, 0.750000, 3)");
}

TEST_F(DeviceTest, GammaRampFollowsTheCurveAndKeepsTheDarkEndVisible)
{
    orvo_api::Device& device = CreateDevice();
    float values[256];
    device.SetGamma(1.0f, 1.0f, 0.0f, values);
    const D3DGAMMARAMP& ramp = D3D().GetGammaRamp();
    for (int index = 0; index < 256; ++index) {
        // Dividing by 256 means the last index stays below 1: 255 / 256 x 255 is cut to 254, a
        // ramp value of 64770.
        const float x = static_cast<float>(index) / 256.0f;
        EXPECT_FLOAT_EQ(values[index], x);
        // The cut comes before the second factor, so ramp values are multiples of 255: index 128
        // gives 127 x 255 = 32385.
        uint32_t expected = static_cast<uint32_t>(x * 255.0f) * 255u;
        // Above index 32 the ramp has a floor of 510, or 2 x 255. This curve is already past it at
        // index 33, with 32 x 255 = 8160; the floor matters for darker curves.
        if (index > 32 && expected < 510)
            expected = 510;
        EXPECT_EQ(ramp.red[index], expected) << index;
        EXPECT_EQ(ramp.green[index], ramp.red[index]);
        EXPECT_EQ(ramp.blue[index], ramp.red[index]);
        if (index > 32) {
            EXPECT_GE(ramp.red[index], 510);
        }
    }
    EXPECT_EQ(ramp.red[0], 0);

    // No contrast leaves no curve: the ramp stays defined.
    device.SetGamma(1.0f, 0.0f, 0.0f, values);
    // The curve values are flat at 0, yet SetGamma still fills the array it was given.
    EXPECT_EQ(values[128], 0.0f);

    // Brightness lifts the curve to the top and contrast clips its ends.
    device.SetGamma(2.0f, 2.0f, 0.5f, nullptr);
    // The top is 255 x 255 = 65025, which fits the 16-bit ramp. The output array is optional, as
    // the null argument above shows.
    EXPECT_EQ(D3D().GetGammaRamp().red[255], 65025);
    // At index 0 the brightness of 0.5 is what remains: 0.5 x 255 is cut to 127.
    EXPECT_EQ(D3D().GetGammaRamp().red[0], static_cast<uint16_t>(127 * 255));
}

TEST_F(DeviceTest, DestructionReleasesEverythingAndForgetsTheCurrentDevice)
{
    CreateDevice();
    // Establishes that the device holds objects beyond the Direct3D object, so the drop to 1 below
    // means something.
    EXPECT_GT(orvo_dx::standin::GetLiveObjectCount(), 1u);
    m_device.reset();
    EXPECT_EQ(orvo_dx::GetDeviceCount(), 0u);
    // The global pointers have to be cleared along with the device, or later callers would reach a
    // destroyed object.
    EXPECT_EQ(orvo_dx::GetCurrentD3DDevice(), nullptr);
    EXPECT_EQ(orvo_api::Device::GetCurrentDevice(), nullptr);
    EXPECT_EQ(orvo_dx::standin::GetLiveObjectCount(), 1u) << "only the Direct3D object";
}

} // namespace
