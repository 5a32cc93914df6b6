// What the bottom console does differently: seven levels after five moves,
// the two elmo sounds, three exits, the bridge that follows the docked ship.

#include "ConsoleBench.h"

#include <ozm_ai_w3/w3_z02_n230.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <gtest/gtest.h>

namespace ai_bench {
namespace {

using Console = ai::w3_z02_n230;

class BottomConsoleTest : public rockship::ConsoleBench {
protected:
    Console& EnterBottom(std::initializer_list<int> steps = {2, 0, 2})
    {
        if (!m_described)
            Describe(rockship::BottomNode(InitFile(rockship::BottomKeys(steps)).Text()));
        m_described = true;
        return EnterConsole<Console>(rockship::kBottom);
    }
    Console& ReadyBottom(std::initializer_list<int> steps = {2, 0, 2})
    {
        Console& console = EnterBottom(steps);
        OpenCover(console);
        Switch();
        return console;
    }
    // Five moves: out to state 0 and back, out to state 2 and back, then
    // out to state 0 again.
    void Round(Console& console)
    {
        for (uint32_t vertex : {2u, 1u, 0u, 1u, 2u})
            Shift(console, vertex);
    }
    bool Deployed(uint32_t i) { return rockship::Playing(At("deploy" + std::to_string(i))); }
    bool Retracting(uint32_t i) { return rockship::Playing(At("retract" + std::to_string(i))); }

    bool m_described = false;
};

// Unlike the other consoles, this one's button plays no hand action; the
// switch does.
TEST_F(BottomConsoleTest, ButtonPlaysNoHandActionTheSwitchDoes)
{
    Console& console = EnterBottom();
    ClickDirect(At("button"));
    EXPECT_FALSE(ai::AiUserControls::GetInstance().IsCursorAnimPlaying());
    ASSERT_TRUE(RunUntil([&] { return console.IsCoverOpen(); }, 100));
    Switch();
    EXPECT_TRUE(ai::AiUserControls::GetInstance().IsCursorAnimPlaying());
}

TEST_F(BottomConsoleTest, ReadsItsKeysInOrder)
{
    Console& console = EnterBottom();
    KeyLog log;
    ReadInit(console, InitFile(rockship::BottomKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(rockship::BottomKeys()));
}

// Five moves of 2, 0, 2, 0, 2 fill the instant power to 6; the transfer
// lowers the ship to top + 7 - 6.
TEST_F(BottomConsoleTest, FiveMovesTransferAndLowerTheShip)
{
    Console& console = ReadyBottom();
    for (uint32_t vertex : {2u, 1u, 0u, 1u})
        Shift(console, vertex);
    EXPECT_EQ(4u, console.GetShiftCounter());
    EXPECT_EQ(4u, console.GetConnectionLightsFader().GetCount());
    EXPECT_FALSE(console.IsTransferPending());
    Squeeze(console);
    rockship::AtVertex(At("lever_rail"), 2);
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL, ai::AiUserControls::GetInstance().GetMode());
    ASSERT_TRUE(RunUntil([&] { return console.IsTransferPending(); }, 200));
    EXPECT_EQ(6, rockship::S8(rockship::Puzzle("n230_power")));
    EXPECT_EQ(1, rockship::S8(rockship::Puzzle("rockship_level")));
    ASSERT_TRUE(Settle(console));
    EXPECT_EQ(6u, console.GetTopLightsFader().GetCount());
    EXPECT_EQ(1u, console.GetElmosFader().GetCount());
    EXPECT_EQ(1, console.GetRockshipLevel());
    // Every exit is back.
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(rockship::Enabled(At("h_exit" + std::to_string(i)))) << i;
}

// A step of 255 takes one away; the instant power stops at 7.
TEST_F(BottomConsoleTest, InstantPowerStaysWithinZeroToSeven)
{
    rockship::SetS8(rockship::Puzzle("n230_instant"), 6);
    rockship::SetU8(rockship::Puzzle("n230_shift"), 1);
    Console& console = ReadyBottom({255, 0, 4});
    Shift(console, 0);
    EXPECT_EQ(7, console.GetInstantPowerLevel());
    Shift(console, 2);
    EXPECT_EQ(6, console.GetInstantPowerLevel());
}

// Seven elmos minus the power: none at 7 (both sounds silent), one at 6
// (the first sound alone).
TEST_F(BottomConsoleTest, ElmoSoundsFollowTheLitElmos)
{
    struct Case {
        int8_t power;
        uint32_t elmos, first, second;
    };
    for (const Case& c : {Case{7, 0, 0, 0}, Case{6, 1, 1, 0}, Case{2, 5, 1, 1}}) {
        rockship::SetS8(rockship::Puzzle("n230_power"), c.power);
        Console& console = EnterBottom();
        EXPECT_EQ(c.elmos, console.GetElmosFader().GetCount()) << int(c.power);
        EXPECT_EQ(c.first, SoundInstances(rockship::Sound("w3_z02_n30_meter_updown_f")) > 0 ? 1u : 0u) << int(c.power);
        EXPECT_EQ(c.second, SoundInstances(rockship::Sound("w3_z02_n500_Rockship_false_Start")) > 0 ? 1u : 0u)
            << int(c.power);
        Enter(rockship::kView);
    }
}

TEST_F(BottomConsoleTest, BridgeShowsAtOnceWhenTheShipIsDockedAndRetractsWhenItLeaves)
{
    rockship::SetS8(rockship::Puzzle("rockship_level"), 2);
    rockship::SetS8(rockship::Puzzle("n070_power"), 2);
    rockship::SetS8(rockship::Puzzle("n230_power"), 7);
    rockship::SetS8(rockship::Puzzle("n230_instant"), 7);
    rockship::SetU8(rockship::Puzzle("n230_shift"), 4);
    Console& console = EnterBottom({255, 0, 255});
    EXPECT_TRUE(console.IsBridgeDeployed());
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(Deployed(i) || Retracting(i)) << i;
    // One unit less lifts the ship off the dock: the bridge retracts once.
    OpenCover(console);
    Switch();
    Shift(console, 0);
    ASSERT_TRUE(RunUntil([&] { return !console.IsBridgeDeployed(); }, 2000));
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Retracting(i)) << i;
    ASSERT_TRUE(Settle(console));
    EXPECT_EQ(3, console.GetRockshipLevel());
}

TEST_F(BottomConsoleTest, BridgeDeploysWhenTheShipDocks)
{
    rockship::SetS8(rockship::Puzzle("rockship_level"), 3);
    rockship::SetS8(rockship::Puzzle("n070_power"), 2);
    rockship::SetS8(rockship::Puzzle("n230_power"), 6);
    rockship::SetS8(rockship::Puzzle("n230_instant"), 6);
    rockship::SetU8(rockship::Puzzle("n230_shift"), 4);
    Console& console = EnterBottom({1, 0, 1});
    EXPECT_FALSE(console.IsBridgeDeployed());
    OpenCover(console);
    Switch();
    Shift(console, 0);
    ASSERT_TRUE(RunUntil([&] { return console.IsBridgeDeployed(); }, 3000));
    EXPECT_TRUE(console.IsRockshipDocked());
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Deployed(i)) << i;
}

// Deactivating while the camera follows the ship gives free look back.
TEST_F(BottomConsoleTest, LeavingDuringTheFirstLookEndsIt)
{
    Console& console = ReadyBottom();
    Round(console);
    ASSERT_TRUE(RunUntil([&] { return console.GetLookAtModifier() != 0; }, 1000));
    Enter(rockship::kView);
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, ai::AiUserControls::GetInstance().GetMode());
    EXPECT_FALSE(Variable<bool>(rockship::Puzzle("n230_firsttime")));
}

} // namespace
} // namespace ai_bench
