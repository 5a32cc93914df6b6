/*
 * Checks the logic of node w5_z04_n101, which runs a list of three panel videos, each restarted by
 * a timer of its own after a pause. The row 6 variable and the node the player came from decide at
 * activation which items get a timer. Tests enter through EnterFrom, which fixes both before the
 * activation, and then pause videos directly to provoke the logic. Where exact delays matter,
 * ScriptedDraws replaces the random numbers and has to be created before the node is entered,
 * because the activation already draws.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w5/w5_z04.h>

#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Incubator = ai::w5_z04_incub;

constexpr const char* kIncubatorNode = "w5_z04_n101";
constexpr const char* kSubnode = "w5_z04_n102";
constexpr const char* kRow6 = "global.state.power_puzzle.row6_on";

// Builds the init keys in the order the logic is expected to read them: the row variable, the list
// size, the panel and video of each item, then the times and the sub-node. Item 1, for example,
// gets the panel w5_z04_n101.p1 and the video w5_z04_n101.p1.states.egg. The times are parameters
// so that a test can cross them.
KeyTable IncubatorKeys(const std::string& timeMin = "5000", const std::string& timeMax = "7000")
{
    const std::string n = std::string(kIncubatorNode) + ".";
    KeyTable keys = {{"m_isRow6Activated", "string", kRow6}, {"m_incubator.size", "u32", "3"}};
    for (int i = 0; i < 3; ++i) {
        const std::string item = "m_incubator.item[" + std::to_string(i) + "].";
        const std::string panel = n + "p" + std::to_string(i);
        keys.push_back({item + "m_panel", "string", panel});
        keys.push_back({item + "m_video", "string", panel + ".states.egg"});
    }
    for (const InitKey& key : KeyTable{{"m_timeMin", "u32", timeMin},
                                       {"m_timeMax", "u32", timeMax},
                                       {"m_subnodeName", "string", kSubnode}})
        keys.push_back(key);
    return keys;
}

class IncubatorTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kSubnode);
        ai::CreatorRegistry::Instance().Clear();
        ai::Ai::RegisterCreator("w5_z04_incub", &Incubator::Create);
        ai::Ai::RegisterCreator("BenchNode", &BenchNode::Create);
        Describe(ContextTable("global").Add("state.power_puzzle.row6_on", "variable", {{"type", "bool"}}));
        Describe(ContextTable(kSubnode));
        Describe(ContextTable("w5_z04_n100"));
    }
    // Kept out of SetUp because the keys differ between tests; it has to run before the node is
    // entered.
    void DescribeIncubator(const KeyTable& keys)
    {
        Describe(ContextTable(kIncubatorNode)
                     .Add("p0", "panel", {{"states", "egg:20"}})
                     .Add("p1", "panel", {{"states", "egg:20"}})
                     .Add("p2", "panel", {{"states", "egg:20"}})
                     .Add("logic", "ai", {{"class", "w5_z04_incub"}, {"init", InitFile(keys).Text()}}));
    }
    // Enters the incubator from the node given, row 6 as told.
    Incubator& EnterFrom(const char* from, bool row6, const KeyTable& keys = IncubatorKeys())
    {
        // The variable has to be set before the visit, as the activation decides by it whether
        // timers are made.
        ai::VariableSetValue(ResPtr(kRow6), row6);
        DescribeIncubator(keys);
        // Passing through the first node makes it the last node when the incubator activates. It
        // must be one that SetUp has described.
        EXPECT_TRUE(Visit(*this, {from, kIncubatorNode}));
        return Logic<Incubator>(std::string(kIncubatorNode) + ".logic");
    }
    static ResPtr Egg(int i)
    {
        return ResPtr((std::string(kIncubatorNode) + ".p" + std::to_string(i) + ".states.egg").c_str());
    }
};

TEST_F(IncubatorTest, ReadsItsListInScopes)
{
    KeyLog log;
    ai::VariableSetValue(ResPtr(kRow6), false);
    DescribeIncubator(IncubatorKeys());
    Enter(kIncubatorNode);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(IncubatorKeys()));
    EXPECT_EQ(3u, Logic<Incubator>(std::string(kIncubatorNode) + ".logic").GetItems().size());
}

TEST_F(IncubatorTest, WithRowSixOffThePanelsShowTheirVideosStill)
{
    Incubator& incubator = EnterFrom("w5_z04_n100", false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ai::VideoGetLooping(Egg(i))) << i;
        EXPECT_EQ(3u, ai::VideoGetOptimizationType(Egg(i))) << i;
        EXPECT_FALSE(ai::VideoIsPlaying(Egg(i))) << i;
        EXPECT_EQ(nullptr, incubator.GetItems()[i].GetTimer()) << i;
    }
    // With the row off, a pause must not create a timer either.
    ai::VideoPause(Egg(1));
    EXPECT_EQ(nullptr, incubator.GetItems()[1].GetTimer());
}

TEST_F(IncubatorTest, EachVideoStartsAfterAShortDelayAndRestartsAfterEachPause)
{
    // Raw draws: the three first delays, then the restart of item 1.
    ScriptedDraws draws({0.0f, 0.5f, 1.0f, 1.0f});
    Incubator& incubator = EnterFrom("w5_z04_n100", true);
    // Raw draws of 0.0, 0.5 and 1.0 become 0, 250 and 500, so the first delay ranges from 0 to 500
    // and not over the 5000 to 7000 of the keys.
    const uint32_t firstTicks[] = {0, 250, 500};
    for (int i = 0; i < 3; ++i) {
        const ai::Timer* timer = incubator.GetItems()[i].GetTimer();
        ASSERT_NE(nullptr, timer) << i;
        EXPECT_EQ(firstTicks[i], timer->GetTick()) << i;
        EXPECT_TRUE(timer->IsStarted()) << i;
        EXPECT_TRUE(ai::VideoIsPaused(Egg(i))) << i;
    }
    // Item 2 has the longest delay, so once it runs the other two must be running too. Their
    // timers have stopped but still exist, ready for the next pause.
    ASSERT_TRUE(RunUntil([] { return !ai::VideoIsPaused(Egg(2)); }, 100));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(ai::VideoIsPaused(Egg(i))) << i;
        EXPECT_FALSE(incubator.GetItems()[i].GetTimer()->IsStarted()) << i;
    }
    // Any later pause, whoever makes it, draws from the node's range: a raw
    // 1.0 is held below the top, so 7000 is the longest.
    ai::VideoPause(Egg(1));
    EXPECT_EQ(7000u, incubator.GetItems()[1].GetTimer()->GetTick());
    // All four scripted values are used up: one for each item at activation and one for the pause
    // of item 1.
    EXPECT_EQ(0u, draws.Remaining());
    Run(20);
    EXPECT_TRUE(ai::VideoIsPaused(Egg(1)));
    // A resumed video is no pause: it draws nothing.
    ai::VideoPause(Egg(0));
    // Counted after the first pause, so that its own draw stays out of the comparison. The second
    // call finds the video already paused and must not draw again.
    const size_t taken = draws.Taken();
    ai::VideoPause(Egg(0));
    EXPECT_EQ(taken, draws.Taken());
}

TEST_F(IncubatorTest, CrossedBoundsDrawWithinThem)
{
    // Three zeros start the videos without delay; the fourth value goes to the pause of item 0 and
    // the fifth to that of item 1.
    ScriptedDraws draws({0.0f, 0.0f, 0.0f, 0.0f, 1.0f});
    Incubator& incubator = EnterFrom("w5_z04_n100", true, IncubatorKeys("7000", "5000"));
    // Lets the zero delays run out first, because pausing a video that is still paused would draw
    // nothing.
    Run(2);
    ai::VideoPause(Egg(0));
    const uint32_t tick = incubator.GetItems()[0].GetTimer()->GetTick();
    EXPECT_GE(tick, 5000u);
    EXPECT_LE(tick, 7000u);
    ai::VideoPause(Egg(1));
    // A raw 1.0 gives 7000 although that was passed as the minimum, so the larger bound is the top
    // whichever key holds it.
    EXPECT_EQ(7000u, incubator.GetItems()[1].GetTimer()->GetTick());
}

// Back from the sub-node item 0 is left alone; a name that merely begins
// with the sub-node's is another node.
TEST_F(IncubatorTest, TheArrivalFromTheSubnodeLeavesTheFirstItemAlone)
{
    Incubator& incubator = EnterFrom(kSubnode, true);
    EXPECT_EQ(nullptr, incubator.GetItems()[0].GetTimer());
    EXPECT_FALSE(ai::VideoGetLooping(Egg(0)));
    EXPECT_NE(3u, ai::VideoGetOptimizationType(Egg(0)));
    EXPECT_NE(nullptr, incubator.GetItems()[1].GetTimer());
    EXPECT_NE(nullptr, incubator.GetItems()[2].GetTimer());

    struct Case {
        const char* lastNode;
        bool skipped;
    };
    // The match is on the whole name and is case-sensitive: neither the longer name nor the
    // upper-case one skips item 0.
    for (const Case& c : {Case{"w5_z04_n1020", false}, Case{"W5_Z04_N102", false}, Case{kSubnode, true}}) {
        incubator.OnDesactivate();
        // Written by hand in place of a real journey, and before OnActivate, which decides by it.
        ai::VariableSetValue(ResPtr("global.state.game.last_node"), oxa::BasicString(c.lastNode));
        incubator.OnActivate();
        EXPECT_EQ(c.skipped, incubator.GetItems()[0].GetTimer() == nullptr) << c.lastNode;
    }
}

TEST_F(IncubatorTest, DeactivationDropsTheTimersAndLaterPausesDoNothing)
{
    Incubator& incubator = EnterFrom("w5_z04_n100", true);
    Run(40);
    // Called directly, so the bench does not leave the node and the videos can still be paused
    // afterwards. The items stay in the list; only their timers go.
    incubator.OnDesactivate();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nullptr, incubator.GetItems()[i].GetTimer()) << i;
    ai::VideoPause(Egg(0));
    Run(40);
    EXPECT_TRUE(ai::VideoIsPaused(Egg(0))) << "no timer restarts it";
    // The next activation makes new ones.
    incubator.OnActivate();
    EXPECT_NE(nullptr, incubator.GetItems()[0].GetTimer());
}

TEST_F(IncubatorTest, AnOversizedListIsCut)
{
    oxa::test::DebuggerCapture capture;
    // 4000000000 still fits in a u32, so the value is read as a valid number and it is the limit
    // of kMaxItems that cuts the list.
    KeyTable keys = {{"m_isRow6Activated", "string", kRow6}, {"m_incubator.size", "u32", "4000000000"}};
    Incubator incubator;
    ReadInit(incubator, InitFile(keys).Text());
    EXPECT_EQ(Incubator::kMaxItems, incubator.GetItems().size());
    EXPECT_TRUE(capture.Contains("m_incubator.size")) << capture.Text();
}

} // namespace
} // namespace ai_bench
