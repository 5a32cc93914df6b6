#include <ozm_base/Timer.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using ozm_base::Timer;

struct Counter {
    void OnTimer(Timer&) { ++m_Fired; }
    int m_Fired = 0;
};

int FramesUntilFired(uint32_t tick, uint32_t step)
{
    Timer::EngineSignal engine;
    Timer timer(engine, tick, true);
    Counter counter;
    Timer::TimerSignal::Descriptor::FunctionMember<Counter> slot(&counter, &Counter::OnTimer);
    timer.GetSignal().Connect(slot);
    for (int frame = 1; frame <= 10; ++frame) {
        engine.Emit(step, frame);
        if (counter.m_Fired) {
            EXPECT_EQ(1, counter.m_Fired);
            EXPECT_EQ(0u, timer.GetElapsed());
            return frame;
        }
    }
    return 0;
}

TEST(Timer, FiresWhenTheSumExceedsThePeriod)
{
    EXPECT_EQ(3, FramesUntilFired(100, 40));
    EXPECT_EQ(3, FramesUntilFired(100, 50)); // 100 is not greater than 100
    EXPECT_EQ(1, FramesUntilFired(0, 1));
    EXPECT_EQ(1, FramesUntilFired(100, 1000)); // once, not ten times
}

TEST(Timer, StopStartKeepsElapsedAndResetClears)
{
    Timer::EngineSignal engine;
    Timer timer(engine, 100, false);
    EXPECT_FALSE(timer.IsStarted());
    engine.Emit(30, 1);
    EXPECT_EQ(0u, timer.GetElapsed());
    timer.Start();
    timer.Start(); // connected once only
    EXPECT_EQ(1u, engine.GetSlotCount(Timer::kEngineLevel));
    engine.Emit(30, 2);
    timer.Stop();
    engine.Emit(30, 3);
    EXPECT_EQ(30u, timer.GetElapsed());
    timer.Start();
    engine.Emit(30, 4);
    EXPECT_EQ(60u, timer.GetElapsed());
    timer.Reset();
    EXPECT_EQ(0u, timer.GetElapsed());

    Timer copy(timer);
    EXPECT_FALSE(copy.IsStarted());
    EXPECT_EQ(100u, copy.GetTick());
}

struct SelfDisconnecting {
    void OnTimer(Timer&)
    {
        ++m_Fired;
        m_Slot.Disconnect();
    }
    Timer::TimerSignal::Descriptor::FunctionMember<SelfDisconnecting> m_Slot{this, &SelfDisconnecting::OnTimer};
    int m_Fired = 0;
};

TEST(Timer, ASlotMayDisconnectItselfWhileCalled)
{
    Timer::EngineSignal engine;
    Counter counter;
    Timer::TimerSignal::Descriptor::FunctionMember<Counter> slot(&counter, &Counter::OnTimer);
    SelfDisconnecting self;
    {
        Timer timer(engine, 10, true);
        timer.GetSignal().Connect(slot);
        timer.GetSignal().Connect(self.m_Slot); // called first
        engine.Emit(20, 1);
        EXPECT_EQ(1, self.m_Fired);
        EXPECT_EQ(1, counter.m_Fired);
        EXPECT_FALSE(self.m_Slot.IsConnected());
    }
    // Destroying the timer disconnected everything.
    EXPECT_FALSE(slot.IsConnected());
    EXPECT_TRUE(engine.IsEmpty());
}

} // namespace
