#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InterpolatorLinear.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Linear = tavik::InterpolatorLinear<float>;

// Writes down what an interpolator broadcasts: "v=<value>" for each value,
// "finished" for the finished signal.
class InterpolatorListener {
public:
    explicit InterpolatorListener(tavik::Interpolator& interpolator) : m_Interpolator(&interpolator)
    {
        m_Value.Set(this, &InterpolatorListener::OnValue);
        m_Finished.Set(this, &InterpolatorListener::OnFinished);
        interpolator.InterpolatorValueSignal.Connect(m_Value);
        interpolator.InterpolatorFinishedSignal.Connect(m_Finished);
    }

    std::vector<std::string> m_Events;

private:
    void OnValue(tavik::Resource* sender, ozm_base::Any& value)
    {
        EXPECT_EQ(sender, m_Interpolator);
        const float* number = value.Get<float>();
        ASSERT_NE(number, nullptr);
        m_Events.push_back("v=" + std::to_string(static_cast<int>(*number * 1000.0f + 0.5f)));
    }
    void OnFinished(tavik::Resource* sender)
    {
        EXPECT_EQ(sender, m_Interpolator);
        m_Events.push_back("finished");
    }

    tavik::Interpolator* m_Interpolator;
    tavik::Interpolator::ValueSignal::Descriptor::FunctionMember<InterpolatorListener> m_Value;
    tavik::Interpolator::FinishedSignal::Descriptor::FunctionMember<InterpolatorListener> m_Finished;
};

class InterpolatorTest : public testing::Test {
protected:
    void TearDown() override { tavik::Engine::DestroySingletonInstance(); }

    // Engine frames of `step` ms each.
    void RunFrames(uint32_t count, uint32_t step)
    {
        for (uint32_t i = 0; i < count; ++i)
            tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(step, ++m_Frame);
    }

    uint32_t m_Frame = 0;
};

// A ramp 0 -> 1 over 1000 ms: the value in thousandths is the clock in ms.
TEST_F(InterpolatorTest, ClockAdvancesPerFrameAndEndsOrWraps)
{
    struct Case {
        bool loop;
        float warp;
        uint32_t frames;
        std::vector<std::string> expected;
        bool playingAfter;
    };
    const Case cases[] = {
        {false, 1.0f, 5, {"v=400", "v=800", "v=1000", "finished"}, false},
        {true, 1.0f, 6, {"v=400", "v=800", "v=200", "v=600", "v=0", "v=400"}, true},
        {false, 2.0f, 3, {"v=200", "v=400", "v=600"}, true},
    };
    for (const Case& c : cases) {
        Linear interpolator(0.0f, 1.0f, 1000, c.loop);
        interpolator.TimeWarpFactor(c.warp);
        InterpolatorListener listener(interpolator);
        interpolator.Play();
        RunFrames(c.frames, 400);
        EXPECT_EQ(listener.m_Events, c.expected) << "loop " << c.loop << " warp " << c.warp;
        EXPECT_EQ(interpolator.Playing(), c.playingAfter);
    }
}

TEST_F(InterpolatorTest, StopKeepsTheTimeAndPlayContinuesFromIt)
{
    Linear interpolator(0.0f, 1.0f, 1000);
    InterpolatorListener listener(interpolator);
    interpolator.Play();
    RunFrames(1, 300);
    interpolator.Play(); // already playing: nothing changes
    RunFrames(1, 300);
    interpolator.Stop();
    RunFrames(2, 300);
    EXPECT_FALSE(interpolator.Playing());
    interpolator.Play();
    RunFrames(2, 300);
    // Finished, then played again without a reset: the end value again, and
    // it stops on that frame.
    interpolator.Play();
    RunFrames(2, 300);

    const std::vector<std::string> expected{"v=300", "v=600", "v=900", "v=1000", "finished", "v=1000", "finished"};
    EXPECT_EQ(listener.m_Events, expected);

    interpolator.Reset();
    EXPECT_EQ(interpolator.Time(), 0.0f);
}

TEST_F(InterpolatorTest, PausesOfTheLogicOutliveAContextPause)
{
    Linear interpolator(0.0f, 1.0f, 1000);
    InterpolatorListener listener(interpolator);
    interpolator.Play();

    interpolator.Paused(true);
    RunFrames(1, 100);
    interpolator.Paused(false);
    RunFrames(1, 100); // 100

    interpolator.ResPause();
    EXPECT_TRUE(interpolator.Paused());
    RunFrames(1, 100);
    interpolator.ResResume();
    EXPECT_FALSE(interpolator.Paused());
    RunFrames(1, 100); // 200

    interpolator.Paused(true);
    interpolator.ResPause();
    interpolator.ResResume();
    EXPECT_TRUE(interpolator.Paused());
    RunFrames(1, 100);

    // Stopped during a context pause: the resume does not restart the clock.
    interpolator.Paused(false);
    interpolator.ResPause();
    interpolator.Stop();
    interpolator.ResResume();
    RunFrames(1, 100);
    EXPECT_FALSE(interpolator.Playing());

    const std::vector<std::string> expected{"v=100", "v=200"};
    EXPECT_EQ(listener.m_Events, expected);
}

TEST_F(InterpolatorTest, EvaluatesAtItsTimeAndForcesValuesAsTheyAre)
{
    Linear interpolator(2.0f, 4.0f, 1000);
    interpolator.SetTime(500);
    ozm_base::Any value;
    interpolator.Evaluate(value);
    ASSERT_NE(value.Get<float>(), nullptr);
    EXPECT_FLOAT_EQ(*value.Get<float>(), 3.0f);
    EXPECT_FLOAT_EQ(interpolator.ValueAt(1000.0f), 4.0f);

    InterpolatorListener listener(interpolator);
    interpolator.Evaluate();
    ozm_base::Any forced(0.125f);
    interpolator.ForceValue(forced);
    const std::vector<std::string> expected{"v=3000", "v=125"};
    EXPECT_EQ(listener.m_Events, expected);

    interpolator.Duration(0.0f);
    EXPECT_EQ(interpolator.Duration(), 1.0f);
}

TEST_F(InterpolatorTest, CloneCopiesTheSettingsButNotTheClock)
{
    Linear interpolator(2.0f, 4.0f, 800, true);
    interpolator.TimeWarpFactor(2.0f);
    interpolator.Paused(true);
    interpolator.Play();
    RunFrames(1, 100);

    std::unique_ptr<tavik::Interpolator> clone(interpolator.Clone());
    ASSERT_TRUE(clone->IsInstanceOf(Linear::GetStaticType()));
    auto& linear = static_cast<Linear&>(*clone);
    EXPECT_EQ(linear.Start(), 2.0f);
    EXPECT_EQ(linear.End(), 4.0f);
    EXPECT_EQ(linear.Duration(), 800.0f);
    EXPECT_TRUE(linear.Loop());
    EXPECT_FALSE(linear.Paused()); // Play unpaused the source
    EXPECT_EQ(linear.TimeWarpFactor(), 2.0f);
    EXPECT_FALSE(linear.Playing());
    EXPECT_EQ(linear.Time(), 0.0f);
}

} // namespace
