/*
 * Checks a timer that adds up the frame steps sent by an engine signal and calls its own signal
 * once the sum passes a period. The tests drive it by emitting the engine signal by hand, so no
 * real time passes. The later ones cover slots that disconnect themselves or destroy the timer
 * while it is calling them.
 */
#include <ozm_base/Timer.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using ozm_base::Timer;

struct Counter {
    void OnTimer(Timer&) { ++m_Fired; }
    int m_Fired = 0;
};

// Returns the number of the frame in which the timer first fired, or 0 if ten frames were not
// enough. Elapsed must then be 0, so the excess is dropped and not carried into the next period.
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
    // The sums are 40, 80 and 120, and 120 is the first above 100. The extra 20 is lost.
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
    // This step arrives while the timer is stopped and is not added, so the total goes from 30 to
    // 60 and not to 90.
    engine.Emit(30, 3);
    EXPECT_EQ(30u, timer.GetElapsed());
    timer.Start();
    engine.Emit(30, 4);
    EXPECT_EQ(60u, timer.GetElapsed());
    timer.Reset();
    EXPECT_EQ(0u, timer.GetElapsed());

    Timer copy(timer);
    // A copy takes the period but starts out stopped, even though its source is running.
    EXPECT_FALSE(copy.IsStarted());
    EXPECT_EQ(100u, copy.GetTick());
}

struct SelfDisconnecting {
    void OnTimer(Timer&)
    {
        ++m_Fired;
        m_Slot.Disconnect();
    }
    // The slot keeps the address of this object, so the object must stay where it was built.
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
        // The slot connected last is called first, so the disconnection happens with the counter's
        // slot still to come. That slot must be reached all the same.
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

#include <cstring>
#include <new>

namespace {

// A client that ends the timer from the timer's own call. The timer lives in
// storage the test owns, so a write after its end shows in the bytes.
struct TimerEnder {
    void OnTimer(Timer& timer)
    {
        timer.~Timer();
        // The fill comes after the destructor, which may itself write to the storage. From here on
        // the timer argument must not be used.
        std::memset(m_Storage, kPoison, sizeof(Timer));
        ++m_Fired;
    }
    static constexpr unsigned char kPoison = 0xA5;
    unsigned char* m_Storage = nullptr;
    int m_Fired = 0;
};

TEST(Timer, MayBeDestroyedFromItsOwnCall)
{
    Timer::EngineSignal engine;
    alignas(Timer) unsigned char storage[sizeof(Timer)];
    TimerEnder ender;
    ender.m_Storage = storage;
    Timer::TimerSignal::Descriptor::FunctionMember<TimerEnder> slot(&ender, &TimerEnder::OnTimer);
    Counter later;
    Timer::TimerSignal::Descriptor::FunctionMember<Counter> laterSlot(&later, &Counter::OnTimer);

    // No destructor call follows in this test, because the handler has already ended the timer and
    // a second call would destroy it twice.
    Timer* timer = new (storage) Timer(engine, 10, true);
    timer->GetSignal().Connect(laterSlot);
    timer->GetSignal().Connect(slot); // called first
    engine.Emit(20, 1);

    EXPECT_EQ(1, ender.m_Fired);
    EXPECT_EQ(0, later.m_Fired); // the timer's signal went with it
    EXPECT_FALSE(laterSlot.IsConnected());
    EXPECT_TRUE(engine.IsEmpty());
    for (unsigned char byte : storage)
        ASSERT_EQ(byte, TimerEnder::kPoison) << "the timer was written after its end";
    engine.Emit(20, 2); // nothing is left listening
}

} // namespace
