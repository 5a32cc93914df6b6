// The console machine on the top console: cover, switch, squeeze lever,
// moves, transfer, elmos, the ship's first look, pause and deactivation.

#include "ConsoleBench.h"

#include <ozm_ai_w3/w3_z02_n070.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Input.h>

#include <ozm_tavik/InputEvents.h>

#include <gtest/gtest.h>

namespace ai_bench {
namespace {

using Console = ai::w3_z02_n070;
using UC = ai::AiUserControls;

class TopConsoleTest : public rockship::ConsoleBench {
protected:
    Console& EnterTop(std::initializer_list<int> steps = {1, 0, 1})
    {
        if (!m_described)
            Describe(rockship::TopNode(InitFile(rockship::TopKeys(steps)).Text()));
        m_described = true;
        return EnterConsole<Console>(rockship::kTop);
    }
    // Cover open, console on.
    Console& ReadyTop(std::initializer_list<int> steps = {1, 0, 1})
    {
        Console& console = EnterTop(steps);
        OpenCover(console);
        Switch();
        return console;
    }
    static UC::GameMode Mode() { return UC::GetInstance().GetMode(); }

    bool m_described = false;
};

TEST_F(TopConsoleTest, ReadsItsKeysInOrder)
{
    Console& console = EnterTop();
    KeyLog log;
    ReadInit(console, InitFile(rockship::TopKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(rockship::TopKeys()));
    EXPECT_FALSE(console.QueryFlag());
}

// Four elmos minus the power, and the three elmo sounds by their count.
TEST_F(TopConsoleTest, ElmoSoundsFollowTheLitElmos)
{
    struct Case {
        int8_t power;
        uint32_t elmos;
        bool first, second, third;
    };
    for (const Case& c : {Case{0, 4, true, true, true}, Case{1, 3, true, true, false}, Case{2, 2, true, true, false},
                          Case{3, 1, true, false, false}, Case{4, 0, false, false, false}}) {
        rockship::SetS8(rockship::Puzzle("n070_power"), c.power);
        Console& console = EnterTop();
        EXPECT_EQ(c.elmos, console.GetElmosFader().GetCount()) << int(c.power);
        EXPECT_EQ(c.first, SoundInstances(rockship::Sound("w3_z02_n30_meter_updown_f")) > 0) << int(c.power);
        EXPECT_EQ(c.second, SoundInstances(rockship::Sound("w3_z02_n500_Rockship_false_Start")) > 0) << int(c.power);
        EXPECT_EQ(c.third, SoundInstances(rockship::Sound("w3_z02_n500_Rockship_True_Start")) > 0) << int(c.power);
        Enter(rockship::kView);
    }
}

TEST_F(TopConsoleTest, CoverOpensAndClosesAndSwallowsClicksWhileItMoves)
{
    Console& console = EnterTop();
    EXPECT_FALSE(rockship::Enabled(At("lever_hs")));
    EXPECT_FALSE(rockship::Enabled(At("switch")));
    EXPECT_TRUE(rockship::Enabled(At("h_sub")));
    const Bench::ClickResult click = ClickDirect(At("button"));
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_FALSE(rockship::Enabled(At("h_sub")));
    EXPECT_EQ(1u, SoundInstances(rockship::Sound("w3_z02_n230_meter_updown_f")));
    Step();
    const uint32_t frame = rockship::ShownFrame(At("cover_open"));
    // A second click while the cover opens changes nothing.
    ClickDirect(At("button"));
    EXPECT_TRUE(rockship::Playing(At("cover_open")));
    EXPECT_FALSE(rockship::Playing(At("cover_close")));
    EXPECT_LE(frame, rockship::ShownFrame(At("cover_open")));
    ASSERT_TRUE(RunUntil([&] { return console.IsCoverOpen(); }, 100));
    EXPECT_TRUE(rockship::Enabled(At("lever_hs")));
    EXPECT_TRUE(rockship::Enabled(At("switch")));
    ClickDirect(At("button"));
    EXPECT_TRUE(rockship::Playing(At("cover_close")));
    ASSERT_TRUE(RunUntil([&] { return !console.IsCoverOpen(); }, 100));
    EXPECT_FALSE(rockship::Enabled(At("lever_hs")));
    EXPECT_TRUE(rockship::Enabled(At("h_sub")));
}

TEST_F(TopConsoleTest, SwitchTurnsTheConsoleOnAndOffOnlyWithTheLeverAtRest)
{
    Console& console = ReadyTop();
    EXPECT_TRUE(console.IsConsoleOn());
    EXPECT_TRUE(Variable<bool>(rockship::Puzzle("n070_console_is_on")));
    // While the lever is squeezed the switch does nothing.
    Squeeze(console);
    Switch();
    EXPECT_TRUE(console.IsConsoleOn());
}

TEST_F(TopConsoleTest, SwitchingOffDrainsTheConsoleAndBringsTheElmosBack)
{
    rockship::SetS8(rockship::Puzzle("n070_power"), 3);
    rockship::SetS8(rockship::Puzzle("n070_instant"), 2);
    rockship::SetU8(rockship::Puzzle("n070_shift"), 2);
    rockship::SetU8(rockship::Puzzle("n070_lever"), 2);
    Console& console = EnterTop();
    EXPECT_EQ(1u, console.GetElmosFader().GetCount());
    EXPECT_EQ(3u, console.GetTopLightsFader().GetCount());
    EXPECT_EQ(2u, console.GetConnectionLightsFader().GetCount());
    OpenCover(console);
    rockship::SetU8(rockship::Puzzle("n070_lever"), 2);
    ai::VariableSetValue(ai::ResPtr(rockship::Puzzle("n070_console_is_on").c_str()), true);
    Switch();
    EXPECT_FALSE(console.IsConsoleOn());
    EXPECT_EQ(0, rockship::S8(rockship::Puzzle("n070_power")));
    EXPECT_EQ(0, rockship::S8(rockship::Puzzle("n070_instant")));
    EXPECT_EQ(0u, Variable<uint8_t>(rockship::Puzzle("n070_shift")));
    // Only the variable: the lever comes back once the elmos settled.
    EXPECT_EQ(1u, Variable<uint8_t>(rockship::Puzzle("n070_lever")));
    EXPECT_EQ(2u, console.GetLeverState());
    EXPECT_EQ(1u, SoundInstances(rockship::Sound("w3_z02_n230_p_switch_glow_down")));
    ASSERT_TRUE(Settle(console));
    EXPECT_EQ(4u, console.GetElmosFader().GetCount());
    EXPECT_EQ(0u, console.GetTopLightsFader().GetCount());
    EXPECT_EQ(1u, console.GetLeverState());
    // The ship goes to the level of a drained top console.
    EXPECT_EQ(ai::w3_LC_RC_base::RockshipLevel(0, 0), console.GetRockshipLevel());
}

TEST_F(TopConsoleTest, OffConsoleLeverOnlyWiggles)
{
    Console& console = EnterTop();
    OpenCover(console);
    ClickDirect(At("lever_hs"));
    Run(20);
    EXPECT_FALSE(console.IsLeverGrabbed());
    EXPECT_FALSE(rockship::Playing(At("squeeze1")));
    ai::ResPtr rail(At("lever_rail").c_str());
    EXPECT_TRUE(ai::CursorRailIsGrabbed(rail));
    rockship::AtVertex(At("lever_rail"), 0);
    EXPECT_EQ(0u, console.GetShiftCounter());
}

TEST_F(TopConsoleTest, SqueezeHeldGrabsTheLeverReleasedEarlyLetsItComeOut)
{
    Console& console = ReadyTop();
    ClickDirect(At("lever_hs"));
    EXPECT_EQ(UC::GAME_MODE_STATIC, Mode());
    EXPECT_TRUE(rockship::Playing(At("squeeze1")));
    Step();
    // The button goes up during the press: the lever comes out, ungrabbed.
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_LEFT, tavik::MouseEvent::STATE_RELEASED);
    EXPECT_EQ(UC::GAME_MODE_FREE_LOOK, Mode());
    ASSERT_TRUE(RunUntil([&] { return !rockship::Playing(At("squeeze1")); }, 100));
    EXPECT_FALSE(console.IsLeverGrabbed());
    EXPECT_TRUE(console.IsLeverAtRest());
    // Held to the end, the squeeze grabs the lever on its rail.
    Squeeze(console);
    ai::ResPtr rail(At("lever_rail").c_str());
    EXPECT_TRUE(ai::CursorRailIsGrabbed(rail));
    EXPECT_FALSE(console.IsLeverAtRest());
}

TEST_F(TopConsoleTest, MovesCountShiftsAndAddStepsHeldToTheRange)
{
    // A move to state 0 takes one away (255), to state 2 adds three.
    Console& console = ReadyTop({255, 0, 3});
    Squeeze(console);
    // Back onto its own vertex: nothing counts.
    rockship::AtVertex(At("lever_rail"), 1);
    EXPECT_EQ(0u, console.GetShiftCounter());
    MoveTo(console, 2);
    EXPECT_EQ(1u, console.GetShiftCounter());
    EXPECT_EQ(0u, console.GetLeverState());
    EXPECT_EQ(0, console.GetInstantPowerLevel()) << "held at 0";
    EXPECT_EQ(1u, console.GetConnectionLightsFader().GetCount());
    // The release the move caused was ignored: the lever came out and rests.
    EXPECT_TRUE(console.IsLeverAtRest());
    Shift(console, 0);
    EXPECT_EQ(3, console.GetInstantPowerLevel());
    EXPECT_EQ(3, rockship::S8(rockship::Puzzle("n070_instant")));
    EXPECT_EQ(3u, console.GetBottomLightsFader().GetCount());
    EXPECT_EQ(2u, Variable<uint8_t>(rockship::Puzzle("n070_lever")));
}

TEST_F(TopConsoleTest, InstantPowerStopsAtTheTop)
{
    rockship::SetS8(rockship::Puzzle("n070_instant"), 3);
    rockship::SetU8(rockship::Puzzle("n070_shift"), 1);
    Console& console = ReadyTop({3, 0, 3});
    Shift(console, 0);
    EXPECT_EQ(4, console.GetInstantPowerLevel());
}

// Let go between two positions the lever returns to its state's key frame
// and comes out; let go at the key frame it comes out at once.
TEST_F(TopConsoleTest, ReleaseBetweenPositionsReturnsTheLever)
{
    Console& console = ReadyTop();
    const uint32_t key = DragFrame(rockship::kTopScale, 1);
    for (float position : {0.1f, 0.9f, 0.5f}) {
        Squeeze(console);
        rockship::MoveRail(At("lever_rail"), position);
        const uint32_t frame = rockship::ShownFrame(At("drag"));
        EXPECT_EQ(position < 0.5f, frame < key) << position;
        rockship::ReleaseRail(At("lever_rail"));
        EXPECT_FALSE(console.IsLeverGrabbed());
        EXPECT_EQ(frame != key, rockship::Playing(At("drag"))) << position;
        ASSERT_TRUE(RunUntil([&] { return console.IsLeverAtRest(); }, 200)) << position;
        EXPECT_EQ(0u, console.GetShiftCounter());
    }
}

// Three moves transfer the instant power: the top lights rise, the elmos
// settle on what is missing, the ship steps, the lever comes back.
TEST_F(TopConsoleTest, ThirdMoveTransfersTheInstantPower)
{
    Console& console = ReadyTop();
    Shift(console, 0);
    Shift(console, 1);
    Squeeze(console);
    rockship::AtVertex(At("lever_rail"), 2);
    EXPECT_EQ(UC::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL, Mode());
    ASSERT_TRUE(RunUntil([&] { return console.IsTransferPending(); }, 200));
    EXPECT_EQ(2, console.GetPowerLevel());
    EXPECT_EQ(2, rockship::S8(rockship::Puzzle("n070_power")));
    EXPECT_EQ(0, rockship::S8(rockship::Puzzle("n070_instant")));
    EXPECT_EQ(0u, Variable<uint8_t>(rockship::Puzzle("n070_shift")));
    EXPECT_EQ(1u, Variable<uint8_t>(rockship::Puzzle("n070_lever")));
    EXPECT_EQ(9, rockship::S8(rockship::Puzzle("rockship_level")));
    ASSERT_TRUE(Settle(console));
    EXPECT_EQ(2u, console.GetTopLightsFader().GetCount());
    EXPECT_EQ(0u, console.GetBottomLightsFader().GetCount());
    EXPECT_EQ(2u, console.GetElmosFader().GetCount());
    EXPECT_EQ(0u, console.GetConnectionLightsFader().GetCount());
    EXPECT_EQ(0u, console.GetShiftCounter());
    EXPECT_EQ(1u, console.GetLeverState());
    EXPECT_EQ(9, console.GetRockshipLevel());
    // The ship's first move: the camera follows it, once.
    EXPECT_NE(0u, console.GetLookAtModifier());
    EXPECT_EQ(UC::GAME_MODE_FREE_LOOK_CLICKABLE, Mode());
    EXPECT_FALSE(Variable<bool>(rockship::Puzzle("n070_firsttime")));
    EXPECT_TRUE(RunUntil([&] { return console.GetLookAtModifier() == 0; }, 2000));
    EXPECT_EQ(UC::GAME_MODE_FREE_LOOK, Mode());
}

// A round that leaves the power at 0 skips the top lights; a later round
// that moves the ship ends in free look, without a second look.
TEST_F(TopConsoleTest, ZeroRoundSkipsTheTopLightsAndLaterRoundsDoNotLook)
{
    ai::VariableSetValue(ai::ResPtr(rockship::Puzzle("n070_firsttime").c_str()), false);
    Console& console = ReadyTop({0, 0, 0});
    for (uint32_t vertex : {0u, 1u, 2u})
        Shift(console, vertex);
    ASSERT_TRUE(Settle(console));
    EXPECT_EQ(0, console.GetPowerLevel());
    EXPECT_EQ(4u, console.GetElmosFader().GetCount());
    EXPECT_EQ(0u, console.GetLookAtModifier());
    EXPECT_EQ(UC::GAME_MODE_FREE_LOOK, Mode());
}

// The round's last move leaves the lever in any state; it comes back to the
// middle from each.
TEST_F(TopConsoleTest, LeverIsAnimatedBackFromEveryState)
{
    struct Case {
        uint32_t last;
        uint32_t second;
    };
    Console& console = ReadyTop();
    for (const Case& c : {Case{0, 2}, Case{2, 0}, Case{1, 0}}) {
        Shift(console, c.second == 2 ? 0 : 2);
        Shift(console, c.second);
        Shift(console, c.last);
        ASSERT_TRUE(Settle(console)) << c.last;
        EXPECT_EQ(1u, console.GetLeverState()) << c.last;
        EXPECT_EQ(0u, console.GetShiftCounter());
        EXPECT_TRUE(rockship::Enabled(At("lever_hs"))) << c.last;
    }
}

TEST_F(TopConsoleTest, PauseMidRoundHoldsTheFadersWritesTheStateAndTakesASavePoint)
{
    Console& console = ReadyTop({3, 0, 3});
    Squeeze(console);
    rockship::AtVertex(At("lever_rail"), 0);
    Step();
    ASSERT_TRUE(console.GetBottomLightsFader()->IsFading());
    const uint32_t savePoints = ai::AiSaveGame::GetInstance().GetSavePointCount();
    rockship::SetU8(rockship::Puzzle("n070_shift"), 0);
    console.ResPause();
    EXPECT_EQ(savePoints + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    EXPECT_EQ(1u, Variable<uint8_t>(rockship::Puzzle("n070_shift")));
    EXPECT_TRUE(Variable<bool>(rockship::Puzzle("n070_console_is_on")));
    const uint32_t count = console.GetBottomLightsFader().GetCount();
    Run(20);
    EXPECT_EQ(count, console.GetBottomLightsFader().GetCount());
    console.ResResume();
    ASSERT_TRUE(RunUntil([&] { return console.IsLeverAtRest(); }, 300));
    EXPECT_EQ(3u, console.GetBottomLightsFader().GetCount());
}

// Leaving during the transfer once wrote the round's cached count, instant
// power and lever over what the transfer committed; the console came back
// with its round counted past the last move and jammed.
TEST_F(TopConsoleTest, LeavingMidTransferKeepsTheCommittedRoundAndANewRoundWorks)
{
    Console& first = ReadyTop();
    for (uint32_t vertex : {0u, 1u, 2u})
        Shift(first, vertex);
    ASSERT_TRUE(first.IsTransferPending());
    Enter(rockship::kView);
    EXPECT_EQ(0u, Variable<uint8_t>(rockship::Puzzle("n070_shift")));
    EXPECT_EQ(0, rockship::S8(rockship::Puzzle("n070_instant")));
    EXPECT_EQ(1u, Variable<uint8_t>(rockship::Puzzle("n070_lever")));
    EXPECT_EQ(2, rockship::S8(rockship::Puzzle("n070_power")));

    Console& console = EnterConsole<Console>(rockship::kTop);
    EXPECT_EQ(0u, console.GetShiftCounter());
    EXPECT_EQ(2u, console.GetTopLightsFader().GetCount());
    OpenCover(console);
    for (uint32_t vertex : {0u, 1u, 2u})
        Shift(console, vertex);
    ASSERT_TRUE(Settle(console));
    EXPECT_EQ(2, console.GetPowerLevel());
    EXPECT_EQ(0u, console.GetShiftCounter());
    EXPECT_TRUE(console.IsLeverAtRest());
}

// State that no round leaves behind (a damaged save) is taken back into the
// console's range.
TEST_F(TopConsoleTest, StateReadBackOutsideTheConsolesRangeIsHeld)
{
    rockship::SetU8(rockship::Puzzle("n070_lever"), 7);
    rockship::SetU8(rockship::Puzzle("n070_shift"), 3);
    rockship::SetS8(rockship::Puzzle("n070_instant"), 4);
    rockship::SetS8(rockship::Puzzle("n070_power"), 9);
    Console& console = EnterTop();
    EXPECT_EQ(1u, console.GetLeverState());
    EXPECT_EQ(0u, console.GetShiftCounter());
    EXPECT_EQ(0, console.GetInstantPowerLevel());
    EXPECT_EQ(4, console.GetPowerLevel());
    OpenCover(console);
    Switch();
    for (uint32_t vertex : {0u, 1u, 2u})
        Shift(console, vertex);
    EXPECT_TRUE(Settle(console));
}

// The framework may pause a console that holds no faders (outside its
// activation): the pause reaches none.
TEST_F(TopConsoleTest, PauseWithoutFadersReachesNone)
{
    Console console;
    ReadInit(console, InitFile(rockship::TopKeys()).Text());
    console.ResPause();
    console.ResResume();
    EXPECT_FALSE(console.GetElmosFader());
}

TEST_F(TopConsoleTest, LeavingWithTheCoverOpenClosesItOffScreen)
{
    for (bool open : {true, false}) {
        Console& console = EnterTop();
        if (open)
            OpenCover(console);
        GetJournal().Start();
        Enter(rockship::kView);
        const std::vector<std::string> blocks = GetJournal().Take("block");
        GetJournal().Stop();
        EXPECT_EQ(open ? std::vector<std::string>{"block snd_couvercle_ferme"} : std::vector<std::string>{},
                  blocks);
    }
}

} // namespace
} // namespace ai_bench
