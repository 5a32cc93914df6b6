#include "support/JackDummyServer.h"
#include "support/SndReports.h"
#include "support/TestTool.h"
#include "toolarch/renderers/rmac/RMAC.h"

#include <sibbe/SndThread.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using std::chrono_literals::operator""ms, std::chrono_literals::operator""s;

using RMACJackTest = JackServerTest;

// The renderer on a real, paced stream: the JACK dummy server stands in for a
// sound card, and PortAudio's default output device is its playback port.
TEST_F(RMACJackTest, PlaysOnTheDefaultDeviceUntilDestroyed)
{
    SndReports::Clear();
    SND_fn_vInitThreadSnd();
    QuitCriticalSectionTool();
    SND_fn_vQuitCriticalSectionThreadSnd();
    // PortAudio's probing of the other host APIs talks on standard error.
    testing::internal::CaptureStderr();
    CAudioRenderer* pRenderer = nullptr;
    const int32_t lCreated = RMAC::Create(&pRenderer, &RMAC::kFormat);
    const std::string strOpening = testing::internal::GetCapturedStderr();
    ASSERT_EQ(lCreated, 0);
    EXPECT_EQ(strOpening.find("An error occured while using the portaudio stream"), std::string::npos)
        << "the stream opens on the device:\n" << strOpening;

    TestTool tool;
    {
        SndToolRegionLock toolRegion;
        ASSERT_EQ(pRenderer->ConnectChild(&tool), 0);
    }
    // Generous: the dummy server keeps real time, but a loaded machine may starve it.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (tool.GetCalls() < 30 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_GE(tool.GetCalls(), 30u) << "callbacks pull the child";

    testing::internal::CaptureStderr();
    EnterCriticalSectionRenderer();
    RMAC::Destroy(pRenderer);
    QuitCriticalSectionRenderer();
    const std::string strClosing = testing::internal::GetCapturedStderr();
    EXPECT_EQ(strClosing.find("An error occured"), std::string::npos) << strClosing;
    const uint32_t ulCalls = tool.GetCalls();
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(tool.GetCalls(), ulCalls) << "no callback after Destroy";

    SND_fn_vDesInitThreadSnd();
    EXPECT_TRUE(SndReports::Take().empty());
}

} // namespace
