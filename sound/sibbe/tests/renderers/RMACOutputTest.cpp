/*
 * Runs the renderer on outputs that need no sound card, and starts the device output without
 * opening a stream. The paced output calls the mix on a thread of its own, so those tests poll the
 * tool's call count instead of calling the callback. The scripted output fails at a step chosen by
 * name and logs each step in static members, which have to be set before the renderer is created.
 * With it the tests show that a failure while opening moves the renderer to the paced output,
 * while a failure while closing is only reported.
 */
#include "support/RendererFixture.h"
#include "support/TestTool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using std::chrono_literals::operator""ms, std::chrono_literals::operator""s;
using Clock = std::chrono::steady_clock;

// Waits up to thirty seconds (a loaded machine may starve the output thread)
// for the tool to have been called that often.
bool WaitForCalls(const TestTool& tool, uint32_t ulCalls)
{
    const auto deadline = Clock::now() + 30s;
    // The count is read before the clock, so a target already reached returns at once.
    while (tool.GetCalls() < ulCalls) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class PacedOutputTest : public RendererFixture {
protected:
    PacedOutputTest() : RendererFixture(&SndAudioOutput::CreatePacedNullOutput) {}
};

TEST_F(PacedOutputTest, MixesInRealTimeUntilTheCallbackStops)
{
    const auto start = Clock::now();
    TestTool tool;
    ASSERT_EQ(Connect(tool), 0);
    ASSERT_TRUE(WaitForCalls(tool, 5 * 10)) << "five buffers of ten chunks";
    const double dElapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // A buffer is ten chunks of 256 frames, about 0.058 s. After 0.25 s the quotient is 4.3, cut
    // to 4, and the allowance of 2 makes 6 buffers the most accepted; it covers buffers cut by
    // either end of the measured span.
    const double dBufferSeconds = RMAC::kFramesPerBuffer / 44100.0;
    // Paced, not free-running: never more buffers than real time allows.
    EXPECT_LE(tool.GetCalls() / 10, static_cast<uint32_t>(dElapsed / dBufferSeconds) + 2);

    // The engine's shutdown takes the renderer region: the next callback
    // answers 1 and the output calls no more.
    EnterCriticalSectionRenderer();
    // Longer than two buffers, so a callback falls due while the region is held.
    std::this_thread::sleep_for(150ms);
    QuitCriticalSectionRenderer();
    const uint32_t ulCalls = tool.GetCalls();
    // The region is free again here, yet the count must not move: a single answer of 1 ends the
    // calls for good.
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(tool.GetCalls(), ulCalls);
    EXPECT_TRUE(SndReports::Take().empty());
}

// An output that fails at a chosen step and logs the steps it was asked for.
struct ScriptedOutput final : SndAudioOutput {
    static constexpr int32_t kError = -9996;
    // Static because the factory takes no arguments and hands the instance away: a test can choose
    // the failure before the output exists and read the steps after it is gone.
    static inline std::string s_strFailing;
    static inline std::vector<std::string> s_aSteps;

    int32_t Step(const char* szStep)
    {
        // Logged before the outcome is decided, so the failing step itself appears in the list.
        s_aSteps.emplace_back(szStep);
        return s_strFailing == szStep ? kError : 0;
    }
    int32_t Initialize() override { return Step("Initialize"); }
    int32_t Terminate() override { return Step("Terminate"); }
    int32_t OpenStream(uint32_t, double, uint32_t, Callback, void*) override { return Step("Open"); }
    int32_t StartStream() override { return Step("Start"); }
    int32_t StopStream() override { return Step("Stop"); }
    int32_t CloseStream() override { return Step("Close"); }
    const char* GetErrorText(int32_t) const override { return "Invalid device"; }

    static std::unique_ptr<SndAudioOutput> Create() { return std::make_unique<ScriptedOutput>(); }
};

class FailingOutputTest : public RendererFixture {
protected:
    FailingOutputTest() : RendererFixture(&ScriptedOutput::Create) {}
    void SetUp() override
    {
        // All of this precedes the base SetUp, which creates the renderer and so opens the output:
        // the failure must already be chosen, and standard error already captured, by then.
        ScriptedOutput::s_aSteps.clear();
        ScriptedOutput::s_strFailing = "Open";
        testing::internal::CaptureStderr();
        RendererFixture::SetUp();
        m_strStderr = testing::internal::GetCapturedStderr();
    }

    std::string m_strStderr;
};

// The number and the message are those of ScriptedOutput's kError and GetErrorText; change them
// together.
const char kErrorLines[] = "An error occured while using the portaudio stream\n"
                           "Error number: -9996\n"
                           "Error message: Invalid device\n";

TEST_F(FailingOutputTest, WithoutADeviceTheRendererReportsAndRunsOnThePacedOutput)
{
    EXPECT_EQ(m_strStderr, kErrorLines);
    // Once Open fails, no Start, Stop or Close follows, but the successful Initialize is still
    // matched by Terminate.
    const std::vector<std::string> aSteps = {"Initialize", "Open", "Terminate"};
    EXPECT_EQ(ScriptedOutput::s_aSteps, aSteps);

    TestTool tool;
    ASSERT_EQ(Connect(tool), 0);
    EXPECT_TRUE(WaitForCalls(tool, 20)) << "callbacks keep coming without a device";
    // Closing now has to stop the paced output that took over, so the scripted log must not grow.
    ShutDown();
    EXPECT_EQ(ScriptedOutput::s_aSteps, aSteps) << "the failed output is not touched again";
}

TEST(FailingOutputStepsTest, EachFailingStepIsReportedWithTheThreeLines)
{
    struct Case {
        const char* szFailing;
        std::vector<std::string> aSteps;
        bool bFallsBack;
    };
    // Terminate comes last in every row, even when Initialize itself failed. A failing step skips
    // those between it and Terminate: after a failed Stop there is no Close. bFallsBack marks the
    // failures met while opening, which decides where the error lines are expected.
    const Case aCases[] = {
        {"Initialize", {"Initialize", "Terminate"}, true},
        {"Start", {"Initialize", "Open", "Start", "Terminate"}, true},
        {"Stop", {"Initialize", "Open", "Start", "Stop", "Terminate"}, false},
        {"Close", {"Initialize", "Open", "Start", "Stop", "Close", "Terminate"}, false},
        {"", {"Initialize", "Open", "Start", "Stop", "Close", "Terminate"}, false},
    };
    // This test has no fixture to set up the sound threads, so it does so itself and leaves both
    // regions before creating a renderer.
    SND_fn_vInitThreadSnd();
    QuitCriticalSectionTool();
    SND_fn_vQuitCriticalSectionThreadSnd();
    // The factory is global to the process; the previous one is kept and put back after the loop
    // for the tests that follow.
    const SndAudioOutput::Factory pfnPrevious = SndAudioOutput::SetFactory(&ScriptedOutput::Create);
    for (const Case& stCase : aCases) {
        SCOPED_TRACE(stCase.szFailing);
        ScriptedOutput::s_aSteps.clear();
        ScriptedOutput::s_strFailing = stCase.szFailing;
        testing::internal::CaptureStderr();
        CAudioRenderer* pRenderer = nullptr;
        ASSERT_EQ(RMAC::Create(&pRenderer, &RMAC::kFormat), 0) << "the renderer exists without a device";
        const std::string strAtOpen = testing::internal::GetCapturedStderr();
        // A second capture separates closing from opening, so that an error printed in the wrong
        // phase is noticed.
        testing::internal::CaptureStderr();
        EnterCriticalSectionRenderer();
        RMAC::Destroy(pRenderer);
        QuitCriticalSectionRenderer();
        const std::string strAtClose = testing::internal::GetCapturedStderr();

        EXPECT_EQ(ScriptedOutput::s_aSteps, stCase.aSteps);
        const bool bFails = *stCase.szFailing != '\0';
        // Compared whole, so the three lines must appear exactly once, and a row that fails
        // elsewhere must print nothing here.
        EXPECT_EQ(strAtOpen, bFails && stCase.bFallsBack ? kErrorLines : "");
        EXPECT_EQ(strAtClose, bFails && !stCase.bFallsBack ? kErrorLines : "");
    }
    SndAudioOutput::SetFactory(pfnPrevious);
    SND_fn_vDesInitThreadSnd();
    SndReports::Clear();
}

// Starting the device output on a machine without a sound card (or without a
// JACK server) lets no host layer's messages through: what is missing is the
// renderer's three lines to say, not dozens of ALSA and JACK lines.
TEST(DeviceOutputTest, StartingWithoutACardPrintsNoHostLayerMessages)
{
    const std::unique_ptr<SndAudioOutput> pOutput = SndAudioOutput::CreateDeviceOutput();
    testing::internal::CaptureStderr();
    const int32_t lInitialized = pOutput->Initialize();
    // Inside the capture as well, so messages printed on the way down count too.
    const int32_t lTerminated = pOutput->Terminate();
    const std::string strStderr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lInitialized, 0);
    EXPECT_EQ(lTerminated, 0);
    // Searches for the host layers' typical words rather than demanding empty output, so other
    // text on standard error does not fail the test.
    EXPECT_EQ(strStderr.find("ALSA lib"), std::string::npos) << strStderr;
    EXPECT_EQ(strStderr.find("server"), std::string::npos) << strStderr;
}

} // namespace
