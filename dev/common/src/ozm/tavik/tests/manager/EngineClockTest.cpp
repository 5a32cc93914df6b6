/*
 * Drives the engine's clock by hand and checks steps, timer, signals and flags. FrameAfter() moves
 * m_Now forward, runs one frame and returns its step, while the slots connected in SetUp() note in
 * m_Frames and m_Updates what was emitted. m_Frames is cleared for each frame, but m_Updates and
 * the recorded sound calls pile up, so a test clears or counts them first.
 */
#include "ContextFixture.h"

namespace tavik_test {
namespace {

class EngineClockTest : public ContextTest {
protected:
    void SetUp() override
    {
        ContextTest::SetUp();
        // Built and connected from the last level down to 0, so the rising order the test expects
        // can only come from the engine and not from the order of connecting.
        for (uint32_t level = tavik::Engine::kFrameLevels; level-- > 0;) {
            m_FrameSlots.emplace_back([this, level](uint32_t step, uint32_t frame) {
                m_Frames.push_back(std::to_string(level) + ":" + std::to_string(step) + "@" + std::to_string(frame));
            });
        }
        for (uint32_t i = 0; i < m_FrameSlots.size(); ++i)
            Engine().SignalDoFrame.Connect(m_FrameSlots[i], tavik::Engine::kFrameLevels - 1 - i);
        Engine().GetTimeUpdateSignal().Connect(m_UpdateSlot);
    }
    void TearDown() override
    {
        // Disconnected before the base class tears down, since the slots write into members of
        // this object.
        for (auto& slot : m_FrameSlots)
            slot.Disconnect();
        m_UpdateSlot.Disconnect();
        ContextTest::TearDown();
    }

    static tavik::Engine& Engine() { return *tavik::Engine::GetSingletonInstance(); }

    // Runs a frame after `ms` and gives its step.
    uint32_t FrameAfter(uint64_t ms)
    {
        m_Now += ms;
        m_Frames.clear();
        Engine().DoFrame();
        return Engine().GetCurrentDelta();
    }
    size_t Syncs() { return snd_test::RecordingEngine::Get().CallsStartingWith("SND_fn_vSynchroSound").size(); }

    // A deque, because it never moves a slot already built when another is added.
    std::deque<FunctionSlot<uint32_t, uint32_t>> m_FrameSlots;
    std::vector<std::string> m_Frames;
    std::vector<std::string> m_Updates;
    FunctionSlot<uint32_t, uint32_t> m_UpdateSlot{[this](uint32_t elapsed, uint32_t frame) {
        m_Updates.push_back(std::to_string(elapsed) + "@" + std::to_string(frame));
    }};
};

TEST_F(EngineClockTest, FramesEmitEveryLevelInOrderWithTheClampedStep)
{
    EXPECT_EQ(0u, FrameAfter(250)); // the first frame has no step
    EXPECT_EQ(1u, Engine().GetCurrentFrameNumber());
    EXPECT_EQ(16u, FrameAfter(16));
    std::vector<std::string> expected;
    for (uint32_t level = 0; level < tavik::Engine::kFrameLevels; ++level)
        expected.push_back(std::to_string(level) + ":16@2");
    EXPECT_EQ(expected, m_Frames);
    // The 400 ms gap gives a step of only 100, yet the timer below counts it in full: 250 + 16 +
    // 400 = 666.
    EXPECT_EQ(100u, FrameAfter(400));
    EXPECT_EQ(3u, Engine().GetCurrentFrameNumber());
    EXPECT_EQ(666u, Engine().GetCurrentTimer());
    EXPECT_EQ(666000u, Engine().GetHight());
}

TEST_F(EngineClockTest, PausesAndResetsStopAndRestartTheClock)
{
    FrameAfter(0);
    FrameAfter(20);
    Engine().Pause(true);
    EXPECT_TRUE(Engine().IsPaused());
    EXPECT_EQ(0u, Engine().GetCurrentTimer());
    EXPECT_EQ(0u, FrameAfter(50));
    EXPECT_EQ(0u, FrameAfter(50));
    Engine().Pause(false);
    EXPECT_EQ(10u, FrameAfter(10)); // the paused time does not count
    // 20 from before the pause and 10 after it.
    EXPECT_EQ(30u, Engine().GetCurrentTimer());

    m_Now += 70;
    // The 70 ms already passed are dropped too, so the next step is 5 and not 75.
    Engine().ResetTime();
    EXPECT_EQ(0u, Engine().GetCurrentTimer());
    EXPECT_EQ(0u, Engine().GetHight());
    EXPECT_EQ(5u, FrameAfter(5));
    EXPECT_EQ(5u, Engine().GetCurrentTimer());
}

TEST_F(EngineClockTest, TimeUpdatesComeEvery33MillisecondsOrWhenForced)
{
    FrameAfter(0);
    m_Updates.clear();
    const size_t syncs = Syncs();
    FrameAfter(20);
    EXPECT_TRUE(m_Updates.empty());
    FrameAfter(13); // 33 since the last update
    EXPECT_EQ((std::vector<std::string>{"33@3"}), m_Updates);
    EXPECT_EQ(syncs + 1, Syncs());
    m_Now += 4;
    // Only 4 ms have passed since the last update: without force nothing is sent, with it the 4
    // goes out, still in frame 3.
    Engine().UpdateTime(false);
    Engine().UpdateTime(true);
    EXPECT_EQ((std::vector<std::string>{"33@3", "4@3"}), m_Updates);
    EXPECT_EQ(syncs + 2, Syncs());
    EXPECT_EQ(0.0f, snd::Manager::GetSingletonInstance()->GetCameraYaw());
}

TEST_F(EngineClockTest, QualityAndExitFlags)
{
    EXPECT_EQ(0u, Engine().GetQualityValue());
    Engine().SetQualityValue(2);
    EXPECT_EQ(2u, Engine().GetQualityValue());
    EXPECT_FALSE(Engine().IsExited());
    Engine().Exit();
    EXPECT_TRUE(Engine().IsExited());
    EXPECT_EQ(nullptr, Engine().GetApplication());
}

} // namespace
} // namespace tavik_test
