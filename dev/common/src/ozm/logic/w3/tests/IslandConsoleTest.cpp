// What the island console of zone 4 does differently: four lever states,
// 34 lights a row, signed power steps, the double cover, its elmo sounds,
// and no ship.

#include "ConsoleBench.h"

#include <ozm_ai_w3/w3_z04_n130.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>

#include <gtest/gtest.h>

namespace ai_bench {
namespace {

using IslandConsole = ai::w3_z04_n130;

// Fixture for the island tests. It describes the node at most once per test and offers two
// entries: EnterIsland leaves the cover and the switch as the console finds them, while
// ReadyIsland goes on until shifts are counted.
class IslandConsoleTest : public rockship::ConsoleBench {
protected:
    IslandConsole& EnterIsland(std::initializer_list<int> steps = {7, 0, 7, -3})
    {
        // Only the first call in a test builds the node, so steps passed to a later call have no
        // effect. A test that enters repeatedly has to vary the stored variables instead, as the
        // elmo sound test does with the power.
        if (!m_described)
            Describe(rockship::IslandNode(InitFile(rockship::IslandKeys(steps)).Text()));
        m_described = true;
        return EnterConsole<IslandConsole>(rockship::kIsland);
    }
    IslandConsole& ReadyIsland(std::initializer_list<int> steps = {7, 0, 7, -3})
    {
        // The cover must be open before the switch is used: the switch's hotspot is disabled while
        // the cover is closed.
        IslandConsole& console = EnterIsland(steps);
        OpenCover(console);
        Switch();
        return console;
    }

    bool m_described = false;
};

TEST_F(IslandConsoleTest, ReadsItsKeysInOrder)
{
    IslandConsole& console = EnterIsland();
    KeyLog log;
    ReadInit(console, InitFile(rockship::IslandKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(rockship::IslandKeys()));
}

TEST_F(IslandConsoleTest, DoubleCoverOpensAndClosesTogether)
{
    // Both cover videos start at the click, but IsCoverOpen() changes later, hence the waits. The
    // lever's hotspot and h_sub exclude each other: opening trades h_sub for the lever, and
    // closing gives h_sub back.
    IslandConsole& console = EnterIsland();
    ClickDirect(At("button"));
    EXPECT_TRUE(rockship::Playing(At("cover_open")));
    EXPECT_TRUE(rockship::Playing(At("cover2_open")));
    ASSERT_TRUE(RunUntil([&] { return console.IsCoverOpen(); }, 100));
    EXPECT_TRUE(rockship::Enabled(At("lever_hs")));
    EXPECT_FALSE(rockship::Enabled(At("h_sub")));
    ClickDirect(At("button"));
    EXPECT_TRUE(rockship::Playing(At("cover_close")));
    EXPECT_TRUE(rockship::Playing(At("cover2_close")));
    ASSERT_TRUE(RunUntil([&] { return !console.IsCoverOpen(); }, 100));
    EXPECT_TRUE(rockship::Enabled(At("h_sub")));
    EXPECT_FALSE(rockship::Enabled(At("switch")));
}

TEST_F(IslandConsoleTest, OffConsoleLeverWigglesInItsOwnRange)
{
    // The cover is open but Switch() is not called, so the console is still off. The rail itself
    // is grabbed, yet the console does not report its lever as grabbed and counts no shift.
    IslandConsole& console = EnterIsland();
    OpenCover(console);
    ClickDirect(At("lever_hs"));
    ai::ResPtr rail(At("lever_rail").c_str());
    EXPECT_TRUE(ai::CursorRailIsGrabbed(rail));
    Run(5);
    EXPECT_FALSE(console.IsLeverGrabbed());
    EXPECT_EQ(0u, console.GetShiftCounter());
}

// Five shifts, one of them taking power away; the fifth transfers the
// instant power.
TEST_F(IslandConsoleTest, FiveShiftsTransferTheSignedSteps)
{
    IslandConsole& console = ReadyIsland({7, 0, 7, -3});
    // State 1 stands at vertex 2; vertex 3 is state 0 (+7), vertex 0 state 3
    // (-3), vertex 1 state 2 (+7).
    Shift(console, 3);
    // The steps are indexed by state, not by vertex. The running sum is 0 + 7 = 7, then 7 - 3 = 4,
    // 4 + 7 = 11, 11 + 0 = 11 at vertex 2, and 11 - 3 = 8 on the fifth shift.
    EXPECT_EQ(7, console.GetInstantPowerLevel());
    Shift(console, 0);
    EXPECT_EQ(4, console.GetInstantPowerLevel());
    Shift(console, 1);
    Shift(console, 2);
    EXPECT_EQ(11, console.GetInstantPowerLevel());
    Shift(console, 0);
    ASSERT_TRUE(Settle(console));
    EXPECT_EQ(8, console.GetPowerLevel());
    EXPECT_EQ(8, rockship::S8(rockship::Puzzle("z04n130_power")));
    // The settled rows follow the transferred power: 8 top lights, and 34 - 8 = 26 elmos. The
    // lever is back in state 1 although the last shift went to vertex 0, which is state 3.
    EXPECT_EQ(8u, console.GetTopLightsFader().GetCount());
    EXPECT_EQ(26u, console.GetElmosFader().GetCount());
    EXPECT_EQ(1u, console.GetLeverState());
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, ai::AiUserControls::GetInstance().GetMode());
    // The island console never writes the ship's level.
    EXPECT_EQ(7, rockship::S8(rockship::Puzzle("rockship_level")));
}

TEST_F(IslandConsoleTest, NegativeStepStopsAtZero)
{
    // The instant power starts at 2 and vertex 0 takes 3 away; 2 - 3 would be -1, so the level is
    // held at 0. Both variables are set before the console is entered.
    rockship::SetS8(rockship::Puzzle("z04n130_instant"), 2);
    rockship::SetU8(rockship::Puzzle("z04n130_shift"), 1);
    IslandConsole& console = ReadyIsland();
    Shift(console, 0);
    EXPECT_EQ(0, console.GetInstantPowerLevel());
}

TEST_F(IslandConsoleTest, ElmoSoundsJoinAtFifteenAndTwentyEight)
{
    struct Case {
        int8_t power;
        bool first, second, third;
    };
    // 34 - power elmos are lit.
    for (const Case& c : {Case{34, false, false, false}, Case{20, true, false, false}, Case{19, true, true, false},
                          Case{7, true, true, false}, Case{6, true, true, true}}) {
        // The cases stand on both sides of each threshold: power 20 lights 14 elmos and 19 lights
        // 15, where the second sound joins; 7 lights 27 and 6 lights 28, where the third does. At
        // power 34 no elmo is lit and all three are silent.
        rockship::SetS8(rockship::Puzzle("z04n130_power"), c.power);
        EnterIsland();
        EXPECT_EQ(c.first, SoundInstances(rockship::Sound("w3_z02_n30_meter_updown_f")) > 0) << int(c.power);
        EXPECT_EQ(c.second, SoundInstances(rockship::Sound("w3_z02_n500_Rockship_false_Start")) > 0) << int(c.power);
        EXPECT_EQ(c.third, SoundInstances(rockship::Sound("w3_z02_n500_Rockship_True_Start")) > 0) << int(c.power);
        // Leaving the node makes the next case enter the console afresh with its own power.
        Enter(rockship::kView);
    }
}

TEST_F(IslandConsoleTest, SwitchingOffWithShiftsCountedClearsTheRowsAndRefillsTheElmos)
{
    rockship::SetS8(rockship::Puzzle("z04n130_power"), 10);
    IslandConsole& console = ReadyIsland();
    // Three shifts stay short of the fifth, which would transfer the power, so the switch is
    // thrown in the middle of a count. At power 10 the elmos would stand at 34 - 10 = 24; after
    // the switch they fill to 34 and the three light rows empty.
    for (uint32_t vertex : {3u, 2u, 3u})
        Shift(console, vertex);
    Switch();
    EXPECT_EQ(1u, SoundInstances(rockship::Sound("w3_z02_n230_p_switch_glow_down")));
    ASSERT_TRUE(Settle(console));
    EXPECT_EQ(34u, console.GetElmosFader().GetCount());
    EXPECT_EQ(0u, console.GetTopLightsFader().GetCount());
    EXPECT_EQ(0u, console.GetBottomLightsFader().GetCount());
    EXPECT_EQ(0u, console.GetConnectionLightsFader().GetCount());
}

} // namespace
} // namespace ai_bench
