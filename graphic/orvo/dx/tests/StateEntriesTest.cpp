/*
 * Drives the render state cache of a device and checks what is sent on to Direct3D. Push and Pop
 * change the top value of a state and queue that state; ApplyPending compares each queued state
 * with what the device already has, sends the differences and empties the queue. Initial values
 * come from the configuration, so a test edits it before creating the device.
 */
#include "DeviceFixture.h"

#include <base/ColorPacked.h>

namespace {

using StateEntriesTest = orvo_dx::test::DeviceFixture;

TEST_F(StateEntriesTest, OnlyChangedValuesReachTheDevice)
{
    orvo_api::Device& device = CreateDevice();
    orvo::RenderStateCache& cache = device.GetStateCache();
    D3D().ClearLog();

    // The value already on top: queued, nothing sent.
    cache.Push<bool>(orvo::RENDERSTATE_ZENABLE, true);
    // Queuing does not compare values; that is left to ApplyPending.
    EXPECT_EQ(cache.GetPending().size(), 1u);
    cache.ApplyPending(&device);
    EXPECT_TRUE(D3D().GetLog().empty());
    EXPECT_TRUE(cache.GetPending().empty());

    // Pushed and popped before the draw: nothing sent at the draw.
    cache.Push<bool>(orvo::RENDERSTATE_LIGHTING, false);
    cache.Push<bool>(orvo::RENDERSTATE_LIGHTING, true);
    cache.Pop<bool>(orvo::RENDERSTATE_LIGHTING);
    cache.Pop<bool>(orvo::RENDERSTATE_LIGHTING);
    // Two pushes and two pops still leave a single entry, and by the draw the top value is back
    // where it began.
    EXPECT_EQ(cache.GetPending().size(), 1u) << "queued once";
    cache.ApplyPending(&device);
    EXPECT_TRUE(D3D().GetLog().empty());

    // Changed values go out converted, in the order they were queued.
    cache.Push<uint32_t>(orvo::RENDERSTATE_CULLMODE, orvo::CULLMODE_NONE);
    cache.Push<uint32_t>(orvo::RENDERSTATE_ALPHAFUNC, orvo::COMPAREFUNC_GREATER);
    cache.Push<uint8_t>(orvo::RENDERSTATE_ALPHAREF, 0x80);
    cache.ApplyPending(&device);
    EXPECT_EQ(D3D().GetLog(), (std::vector<std::string>{RenderState(D3DRS_CULLMODE, D3DCULL_NONE),
                                                         RenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER),
                                                         RenderState(D3DRS_ALPHAREF, 0x80)}));

    D3D().ClearLog();
    // Uncovers the initial cull mode. The alpha states keep their pushed values and are not sent
    // again.
    cache.Pop<uint32_t>(orvo::RENDERSTATE_CULLMODE);
    cache.ApplyPending(&device);
    EXPECT_EQ(D3D().GetLog(), (std::vector<std::string>{RenderState(D3DRS_CULLMODE, D3DCULL_CW)}));
}

TEST_F(StateEntriesTest, ColourWriteMaskSendsOneBitPerWrittenChannel)
{
    // Has to precede CreateDevice, which sends the initial mask.
    m_config->render_states.color_write_mask_green = 0;
    orvo_api::Device& device = CreateDevice();
    EXPECT_EQ(D3D().GetRenderState(D3DRS_COLORWRITEENABLE),
              D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_BLUE | D3DCOLORWRITEENABLE_ALPHA);

    // A channel counts as written when it is not zero, so 1 is enough. Red and alpha give 1 | 8 =
    // 9.
    device.GetStateCache().Push<oxa::ColorPacked>(orvo::RENDERSTATE_COLORWRITEMASK, oxa::ColorPacked(1, 0, 0, 1));
    device.GetStateCache().ApplyPending(&device);
    EXPECT_EQ(D3D().GetRenderState(D3DRS_COLORWRITEENABLE), D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_ALPHA);
}

TEST_F(StateEntriesTest, EveryEntrySendsItsInitialValueAgainAfterAReset)
{
    // Differs from Direct3D's own default of FALSE, so finding it after the reset shows that the
    // configured value was sent.
    m_config->render_states.stencil_enable = true;
    orvo_api::Device& device = CreateDevice();
    orvo::RenderStateCache& cache = device.GetStateCache();
    cache.Push<uint32_t>(orvo::RENDERSTATE_FILLMODE, orvo::FILLMODE_WIREFRAME);
    cache.ApplyPending(&device);

    D3D().ClearLog();
    // A reset returns the Direct3D device to its defaults, so comparing with old records would
    // wrongly skip states; all must go out again.
    device.ResetDevice(800, 600);
    // The same initial values as before the reset, each sent once, and the
    // pushed value forgotten.
    EXPECT_EQ(CountLog(RenderState(D3DRS_STENCILENABLE, TRUE)), 1u);
    EXPECT_EQ(CountLog(RenderState(D3DRS_ZENABLE, TRUE)), 1u);
    EXPECT_EQ(CountLog(RenderState(D3DRS_FILLMODE, D3DFILL_SOLID)), 1u);
    EXPECT_EQ(CountLog(RenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS)), 1u);
    EXPECT_EQ(D3D().GetRenderState(D3DRS_FILLMODE), static_cast<DWORD>(D3DFILL_SOLID));
    EXPECT_TRUE(cache.GetPending().empty());
}

} // namespace
