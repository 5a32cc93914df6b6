/*
 * Drives blits and scratch-buffer requests through the after-effect manager and judges them by the
 * textures handed back and by the text log of the recording device. A request is only a promise:
 * its texture is made by the next Refresh, so tests allocate, refresh and then look. Requests are
 * tied to the client that asked, and each test releases its own with that same client. The camera
 * node added here exists for the blit, which draws through it.
 */
#include "AfterEffectFixture.h"
#include <ozm_tavik_test/FunctionSlot.h>

#include <ozm_tavik/ScratchBufferRequester.h>

#include <nevra/CameraPerspective.h>
#include <nevra/Node.h>

#include <algorithm>
#include <string>

namespace tavik_test {
namespace {

using Manager = tavik::AfterEffectManager;

class Client : public tavik::ScratchBufferRequester {
public:
    const char* Name() const override { return "Client"; }
};

class AfterEffectBlitTest : public AfterEffectFixture {
protected:
    // The base SetUp has to run first, because the camera is created from the m_device it makes.
    void SetUp() override
    {
        AfterEffectFixture::SetUp();
        m_camera = nevra::Node::Create();
        oxa::RefPtr<nevra::CameraPerspective> camera = nevra::CameraPerspective::Create(
            m_device.Get(), 90.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f, 1000.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f,
            orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f, 1.0f, 0, 0);
        m_camera->SetObject(camera.Get());
    }
    // Runs in the reverse order of SetUp: the camera goes while the device it was created from is
    // still there.
    void TearDown() override
    {
        m_camera.Reset();
        AfterEffectFixture::TearDown();
    }

    // Matches a whole log line, so the arguments printed after the call name have to agree as
    // well.
    static bool Has(const std::vector<std::string>& calls, const std::string& call)
    {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    oxa::RefPtr<nevra::Node> m_camera;
};

TEST_F(AfterEffectBlitTest, ABlitClearsTheDestinationAndDrawsOneQuadUnderTheGivenMask)
{
    const oxa::RefPtr<orvo::Texture> source =
        orvo::Texture::Create(m_device->GetScreenPixelFormat(), 64, 64, 1, 1, orvo::ACCESS_RENDER_TARGET, nullptr);
    const oxa::RefPtr<orvo::Texture> destination =
        orvo::Texture::Create(m_device->GetScreenPixelFormat(), 64, 64, 1, 1, orvo::ACCESS_RENDER_TARGET, nullptr);
    for (uint32_t mask : {0xFFFFFFFFu, 0x000000FFu}) {
        Log().Reset();
        Manager().Blit(destination.Get(), source.Get(), m_camera.Get(), mask);
        const std::vector<std::string> calls = Log().TakeCalls();
        EXPECT_TRUE(Has(calls, "Device::SetRenderTarget texture back")) << mask;
        EXPECT_TRUE(Has(calls, "Device::SetClearColor 0 0 0 0")) << mask;
        EXPECT_TRUE(Has(calls, "Device::Clear 1 texture back")) << mask;
        // rfind with position 0 tries only the start of the string, which makes it a prefix test;
        // the sprite's arguments are left open.
        const auto sprites = std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.rfind("SpriteList2D::Render", 0) == 0;
        });
        EXPECT_EQ(sprites, 1) << mask;
        // The colour-write state (index 9) reaches the device for the draw; the
        // all-channel mask is the device's own, so only the other one shows.
        const auto masked = std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.rfind("State 9 ", 0) == 0 && call != "State 9 4294967295";
        });
        EXPECT_EQ(masked, mask == 0xFFFFFFFFu ? 0 : 1) << mask;
        if (mask != 0xFFFFFFFFu) {
            // The log prints the mask in decimal, so 0x000000FF appears as 255.
            EXPECT_TRUE(Has(calls, "State 9 255"));
        }
    }
}

TEST_F(AfterEffectBlitTest, RecreationEmitsTheTexturesRecreatedSignalOncePerChange)
{
    int heard = 0;
    FunctionSlot<> slot([&] { ++heard; });
    Manager().m_SignalTexturesRecreated.Connect(slot);
    Client client;
    Manager::Request* request = Manager().AllocScratchBuffer(Manager::BUFFER_DEDICATED, &client, 1.0f);
    Manager().Refresh();
    // The first creation of the textures is not a recreation, so the slot stays silent here.
    EXPECT_EQ(heard, 0);

    m_device->ResetDevice(1024, 768);
    m_device->MakeCurrent();
    Manager().Refresh();
    Manager().Refresh();
    // The first Refresh after the reset remakes the textures and emits; the second finds the size
    // unchanged and does not.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(SizeOf(Manager().GetTexture(request)), std::make_pair(1024u, 768u));
    // The client lives on the stack, so its request is given back before the client goes out of
    // scope.
    Manager().ReleaseScratchBuffer(request, &client);
}

TEST_F(AfterEffectBlitTest, SharedRequestersAreServedInTheOrderTheyFirstAsked)
{
    // Two clients with different scales: the pool's textures are made in the
    // order the clients asked, whatever their addresses.
    Client clients[2];
    // The client with the higher address asks first, so an order by address would give a different
    // result from the one expected below.
    Manager::Request* late = Manager().AllocScratchBuffer(Manager::BUFFER_SHARED, &clients[1], 0.25f);
    Manager::Request* early = Manager().AllocScratchBuffer(Manager::BUFFER_SHARED, &clients[0], 0.5f);
    // Asking again does not move a requester.
    Manager::Request* again = Manager().AllocScratchBuffer(Manager::BUFFER_SHARED, &clients[1], 0.125f);
    Log().Reset();
    Manager().Refresh();
    std::vector<std::string> made = Log().GetCallsStartingWith("Texture::Create");
    ASSERT_EQ(made.size(), 3u);
    // Sizes are rounded up to powers of two: 0.25 of 800 x 600 is 200 x 150, made as 256 x 256;
    // 0.125 is 100 x 75, made as 128 x 128; 0.5 is 400 x 300, made as 512 x 512. The 0.125 request
    // came last but is served second, together with its requester's first one.
    EXPECT_NE(made[0].find(" 256 256 "), std::string::npos) << made[0];
    EXPECT_NE(made[1].find(" 128 128 "), std::string::npos) << made[1];
    EXPECT_NE(made[2].find(" 512 512 "), std::string::npos) << made[2];
    Manager().ReleaseScratchBuffer(late, &clients[1]);
    Manager().ReleaseScratchBuffer(again, &clients[1]);
    Manager().ReleaseScratchBuffer(early, &clients[0]);
}

} // namespace
} // namespace tavik_test
