/*
 * Checks two play-time counters by feeding them frames of chosen length and comparing their counts
 * with the state variables behind them. Both read their variables on activation, count in memory
 * during Step, and write back later, so the tests look at the object and the variable separately.
 * The minute counter also carries its unfinished minute from one object to the next in class-wide
 * state, which the fixture clears around each test.
 */
#include "FlowWorld.h"

#include <ozm_ai_global/AiPlayingTime.h>

namespace ai_logic_test {
namespace {

using ai::AiPlayingTime;
using ai::AiPlayingTimePrisonAges;

constexpr const char* kMinutes = "personality_test.player_personality_TimeInGame";

class PlayingTimeTest : public FlowWorld {
protected:
    void SetUp() override
    {
        FlowWorld::SetUp();
        // The carried remainder outlives the object that counted it, so one left by an earlier
        // test would shift the counts here.
        AiPlayingTime::ResetCarried();
        StateVariable(kMinutes, ozm_base::Any(uint32_t(7)));
        StateVariable("prison.been", ozm_base::Any(false));
        StateVariable("prison.time", ozm_base::Any(uint32_t(0)));
        Enter();
    }
    void TearDown() override
    {
        AiPlayingTime::ResetCarried();
        FlowWorld::TearDown();
    }
    static constexpr const char* kPrisonInit = "m_been_to_prison_age_variable(string, global.state.prison.been)\n"
                                               "m_time_in_prison_age_variable(string, global.state.prison.time)\n"
                                               "m_max_time_in_prison_age(u32, 600000)\n";
};

TEST_F(PlayingTimeTest, AMinuteCountsOnlyOncePendingTimeExceedsIt)
{
    struct Case {
        uint32_t frame;
        uint32_t frames;
        uint32_t minutes;
        uint32_t pending;
    };
    // A minute is taken while pending time is above 60000, not at 60000 itself: 1500 frames of 40
    // give exactly 60000 and no minute, and the next frame gives 60040, so one minute and 40 left.
    // A single long frame can yield several minutes: 150000 gives 2 with 30000 left.
    const Case cases[] = {
        {59999, 1, 0, 59999}, {60001, 1, 1, 1}, {60000, 1, 0, 60000},
        {40, 1500, 0, 60000}, {40, 1501, 1, 40}, {150000, 1, 2, 30000},
    };
    for (const Case& c : cases) {
        AiPlayingTime::ResetCarried();
        auto time = Make<AiPlayingTime>("");
        // The fixture starts this variable at 7 and OnActivate reads it, so it must be 0 before
        // activation for the expected minutes to hold.
        ai::VariableSetValue(ai::ResPtr("global.state.personality_test.player_personality_TimeInGame"), 0u);
        time->OnActivate();
        for (uint32_t i = 0; i < c.frames; ++i)
            Step(c.frame);
        EXPECT_EQ(c.minutes, time->GetMinutes()) << c.frame << " x " << c.frames;
        EXPECT_EQ(c.pending, time->GetPendingMilliseconds()) << c.frame << " x " << c.frames;
        time->DisableAll();
    }
}

TEST_F(PlayingTimeTest, MinutesReachTheVariableAtAChangeRequestAndTheRemainderGoesOn)
{
    AddNode(3, 1, 10);
    auto first = Make<AiPlayingTime>("");
    first->OnActivate();
    EXPECT_EQ(7u, first->GetMinutes());
    // 90000 ms is one minute with 30000 left, so the 7 read at activation becomes 8.
    Step(90000);
    RequestChange(3, 1, 10);
    EXPECT_EQ(8u, State<uint32_t>(kMinutes));
    first.reset();

    // The next node's object starts from the half minute left over, so
    // short visits add up.
    auto second = Make<AiPlayingTime>("");
    second->OnActivate();
    EXPECT_EQ(30000u, second->GetPendingMilliseconds());
    Step(30001);
    EXPECT_EQ(9u, second->GetMinutes());
    EXPECT_EQ(1u, second->GetPendingMilliseconds());
}

TEST_F(PlayingTimeTest, PrisonTimeSetsItsFlagPastTheLimitAndStopsThere)
{
    // Starts 10 ms short of the 600000 limit: the first step lands on it, the second reaches
    // 600010 and sets the flag, and the 5000 after that are not added.
    ai::VariableSetValue(ai::ResPtr("global.state.prison.time"), 599990u);
    auto prison = Make<AiPlayingTimePrisonAges>(kPrisonInit);
    prison->OnActivate();
    Step(10);
    EXPECT_FALSE(prison->HasBeenToPrison()) << "the limit itself is not past it";
    Step(10);
    EXPECT_TRUE(prison->HasBeenToPrison());
    Step(5000);
    EXPECT_EQ(600010u, prison->GetTime());
    EXPECT_FALSE(State<bool>("prison.been")) << "stored only at a change request or deactivation";
    prison->OnDesactivate();
    EXPECT_TRUE(State<bool>("prison.been"));
    EXPECT_EQ(600010u, State<uint32_t>("prison.time"));

    // Once stored set, nothing counts and nothing is written again.
    ai::VariableSetValue(ai::ResPtr("global.state.prison.time"), 5u);
    auto later = Make<AiPlayingTimePrisonAges>(kPrisonInit);
    later->OnActivate();
    Step(1000);
    later->OnDesactivate();
    EXPECT_EQ(5u, State<uint32_t>("prison.time"));
}

TEST_F(PlayingTimeTest, PrisonTimeIsStoredAtAChangeRequestAndNeverWraps)
{
    AddNode(3, 1, 10);
    // Adding 1000 would pass the 32-bit maximum and wrap to 704, so the sum is held at 4294967295.
    // The limit is that same value, which no time can exceed, and so the flag stays false.
    ai::VariableSetValue(ai::ResPtr("global.state.prison.time"), 4294967000u);
    auto prison = Make<AiPlayingTimePrisonAges>("m_been_to_prison_age_variable(string, global.state.prison.been)\n"
                                                "m_time_in_prison_age_variable(string, global.state.prison.time)\n"
                                                "m_max_time_in_prison_age(u32, 4294967295)\n");
    prison->OnActivate();
    Step(1000);
    RequestChange(3, 1, 10);
    EXPECT_EQ(4294967295u, State<uint32_t>("prison.time"));
    EXPECT_FALSE(State<bool>("prison.been"));
}

} // namespace
} // namespace ai_logic_test
