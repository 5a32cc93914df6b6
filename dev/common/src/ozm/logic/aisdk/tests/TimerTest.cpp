#include "world/TestWorld.h"

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Timer.h>

#include <functional>

namespace ai_test {
namespace {

using ai::Timer;
using ai::TimerManager;

// A handler of a timer, calling a function.
class OnFire : public ai::TimerSignal::Descriptor::Slot {
public:
    explicit OnFire(std::function<void(Timer&)> function) : m_Function(std::move(function)) {}
    void Call(Timer& timer) override { m_Function(timer); }

private:
    std::function<void(Timer&)> m_Function;
};

class TimerTest : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Frame(0); // the first frame has no step
    }
    // Frames of `ms` until the timer fired, at most `limit`; their number.
    uint32_t FramesToFire(uint32_t ms, uint32_t limit = 100)
    {
        const uint32_t before = m_Fired;
        for (uint32_t frame = 1; frame <= limit; ++frame) {
            Frame(ms);
            if (m_Fired != before)
                return frame;
        }
        return 0;
    }
    static void Emit(uint32_t step) { ai::EngineGetSignalDoFrame().Emit(step, 0); }

    uint32_t m_Fired = 0;
    std::vector<std::string> m_Order;
    OnFire m_Count{[this](Timer&) { ++m_Fired; }};
};

TEST_F(TimerTest, FiresOnceWhenTheCountPassesTheTick)
{
    Timer timer(1000, true);
    timer.Connect(m_Count);
    EXPECT_TRUE(timer.IsStarted());
    EXPECT_EQ(11u, FramesToFire(100)); // 1000 is not past 1000, 1100 is
    EXPECT_EQ(0u, timer.GetElapsed());
    EXPECT_EQ(11u, FramesToFire(100));

    // One long frame fires once, and the rest is dropped.
    Emit(2500);
    EXPECT_EQ(3u, m_Fired);
    EXPECT_EQ(0u, timer.GetElapsed());

    // Stopped: nothing counts; restarted: the count goes on from where it
    // stood; Reset starts it again.
    Emit(400);
    timer.Stop();
    Emit(400);
    EXPECT_EQ(400u, timer.GetElapsed());
    timer.Stop();
    timer.Start();
    Emit(400);
    EXPECT_EQ(800u, timer.GetElapsed());
    timer.Reset();
    timer.SetTick(50);
    EXPECT_EQ(50u, timer.GetTick());
    Emit(40);
    EXPECT_EQ(3u, m_Fired);
    Emit(40);
    EXPECT_EQ(4u, m_Fired);
}

TEST_F(TimerTest, TheLastStartedTimerFiresFirst)
{
    Timer first(10, true, Timer::TIMER_TYPE_FREE);
    Timer second(10, true, Timer::TIMER_TYPE_FREE);
    OnFire a([this](Timer&) { m_Order.push_back("first"); });
    OnFire b([this](Timer&) { m_Order.push_back("second"); });
    first.Connect(a);
    second.Connect(b);
    Emit(20);
    first.Start(); // a restart moves it to the front
    Emit(20);
    EXPECT_EQ((std::vector<std::string>{"second", "first", "first", "second"}), m_Order);
}

TEST_F(TimerTest, HandlersMayChangeTheTimerAndTheCountEndsAtZero)
{
    Timer timer(100, true);
    struct Case {
        const char* name;
        std::function<void(Timer&)> action;
        bool started;
    };
    const Case cases[] = {
        {"stop", [](Timer& t) { t.Stop(); }, false},
        {"restart", [](Timer& t) { t.Start(); }, true},
        {"retick", [](Timer& t) { t.SetTick(5); }, true},
        {"reset", [](Timer& t) { t.Reset(); }, true},
    };
    for (const Case& c : cases) {
        timer.Start();
        OnFire handler(c.action);
        timer.Connect(handler);
        Emit(150);
        EXPECT_EQ(0u, timer.GetElapsed()) << c.name;
        EXPECT_EQ(c.started, timer.IsStarted()) << c.name;
        timer.SetTick(100);
    }
}

// An object that owns a timer and is deleted by the timer's own handler.
struct Owner {
    Timer timer{10, true};
    OnFire handler{[this](Timer&) { delete this; }};
    Owner() { timer.Connect(handler); }
};

TEST_F(TimerTest, ATimerDeletedByItsOwnHandlerIsLeftAlone)
{
    new Owner();
    EXPECT_EQ(1u, TimerManager::GetInstance()->GetTimerCount());
    Emit(20); // AddressSanitizer checks that nothing touches the freed timer
    EXPECT_EQ(0u, TimerManager::GetInstance()->GetTimerCount());
    Emit(20);
}

TEST_F(TimerTest, TheManagerListsContextTimersAndPausesThem)
{
    TimerManager* manager = TimerManager::GetInstance();
    {
        Timer context(1000, true);
        Timer free(1000, true, Timer::TIMER_TYPE_FREE);
        EXPECT_TRUE(manager->IsListed(&context));
        EXPECT_FALSE(manager->IsListed(&free));
        manager->Pause();
        EXPECT_TRUE(context.IsPaused());
        Emit(100);
        EXPECT_EQ(0u, context.GetElapsed());
        EXPECT_EQ(100u, free.GetElapsed());

        // Started during the pause: listed, not paused, counting; the
        // resume clears its flag anyway.
        Timer late(1000, true);
        EXPECT_TRUE(manager->IsListed(&late));
        EXPECT_FALSE(late.IsPaused());
        Emit(100);
        EXPECT_EQ(100u, late.GetElapsed());
        manager->Resume();
        EXPECT_FALSE(context.IsPaused());
        Emit(100);
        EXPECT_EQ(100u, context.GetElapsed());

        // Destroyed after a change of type: it leaves the list all the same.
        context.SetType(Timer::TIMER_TYPE_FREE);
        EXPECT_EQ(2u, manager->GetTimerCount());
    }
    EXPECT_EQ(0u, manager->GetTimerCount());

    // Copies take tick, type, count and flag, but no handler and no frame.
    Timer original(300, true);
    original.Connect(m_Count);
    Emit(200);
    manager->Pause();
    Timer copy(original);
    EXPECT_EQ(300u, copy.GetTick());
    EXPECT_EQ(200u, copy.GetElapsed());
    EXPECT_TRUE(copy.IsPaused());
    EXPECT_FALSE(copy.IsStarted());
    EXPECT_TRUE(copy.IsEmpty());
    Timer assigned(5, false, Timer::TIMER_TYPE_FREE);
    assigned = original;
    EXPECT_EQ(Timer::TIMER_TYPE_CONTEXT, assigned.GetType());
    EXPECT_FALSE(assigned.IsStarted());
    manager->Resume();
}

TEST_F(TimerTest, ContextPausesReachTheManager)
{
    Start();
    ChangeTo(6, 1, 21);
    Timer context(1000, true);
    Timer free(1000, true, Timer::TIMER_TYPE_FREE);
    ai::ContextPause();
    ai::ContextChange(6, 1, 30);
    Frame(50); // the change runs at the end of this frame
    EXPECT_TRUE(TimerManager::GetInstance()->IsPaused());
    Frame(50);
    EXPECT_EQ(50u, context.GetElapsed());
    EXPECT_EQ(100u, free.GetElapsed());
    // A plain change does not pause timers; the resume ends the pause.
    ai::ContextResume();
    Frame(50);
    EXPECT_FALSE(TimerManager::GetInstance()->IsPaused());
    Frame(50);
    EXPECT_EQ(100u, context.GetElapsed());
}

// A logic object's timer handler, connected through its registry.
class Ticking : public TestLogic {
public:
    Ticking() { Connect(m_Timer, this, &Ticking::OnTimer); }
    void OnTimer(Timer&)
    {
        ++m_Ticks;
        throw oxa::Exception("tick broke");
    }
    Timer m_Timer{10, true};
    uint32_t m_Ticks = 0;
};

TEST_F(TimerTest, LogicHandlersOfTimersAreGuarded)
{
    Ticking logic;
    Emit(20);
    Emit(20);
    EXPECT_EQ(2u, logic.m_Ticks);
    EXPECT_EQ(0u, logic.m_Timer.GetElapsed());
    EXPECT_TRUE(m_Capture.Contains("tick broke"));
    TakeEvents();
}

} // namespace
} // namespace ai_test
