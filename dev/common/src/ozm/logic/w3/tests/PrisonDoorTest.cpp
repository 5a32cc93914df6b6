/*
 * Tests a prison door from both sides: the cell, with a lever that opens and shuts it and a
 * breaker, and the outside, where it can be rattled or passed. The sides share the door through a
 * saved flag read on entry. Opening runs the mechanism first and the door videos second; closing
 * runs them the other way round. Tests move time on by letting the lever go, sending the
 * mechanism's stop signal or ending a door video, and check rails, exits, quick travel and shakes
 * at each stage.
 */
#include "PrisonScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z05_n030.h>
#include <ozm_ai_w3/w3_z05_n050.h>

#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Orientation.h>

#include <ozm_tavik_test/FunctionSlot.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

class PrisonDoorTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, vantrel::kElsewhere);
        ai::InitAi_w3();
        ContextTable global = vantrel::VantrelGlobal();
        global.Add("state.vantrel.prison_open", "variable", {{"type", "bool"}})
            .Add("state.vantrel.breaker_ok", "variable", {{"type", "bool"}});
        Describe(global);
        Describe(ContextTable(vantrel::kElsewhere).Add("floor", "geometry"));

        Describe(vantrel::CellNode());
        Describe(vantrel::OutsideNode());
        // The folder has to exist before Init looks for it. Its path, w3/z05/n090, matches the
        // numbers 3, 5, 90 used here and in ZipOn.
        m_Data.WriteText("common/zip/w3/z05/n090/readme.txt", "");
        ai::AiZip::GetInstance().Init();
        ai::ZipProcessNode(3, 5, 90);
        ai::OrientationGetSignalVibrationMove().Connect(m_shake);
    }
    void TearDown() override
    {
        // The vibration signal belongs to no single node, so the slot is taken off it before the
        // bench is torn down.
        m_shake.Disconnect();
        Bench::TearDown();
    }
    ai::w3_z05_n050& EnterCell()
    {
        Enter(vantrel::kCell);
        return Logic<ai::w3_z05_n050>(vantrel::Cell("logic"));
    }
    static std::pair<float, float> LeverRange()
    {
        float min = 0.0f, max = 0.0f;
        ai::CursorRailGetRange(ResPtr(vantrel::Cell("lever_rail").c_str()), min, max);
        return {min, max};
    }
    // Whether the view shakes over the next frames.
    bool Shakes()
    {
        // The counter is cleared first, so shakes from earlier in the test don't count.
        m_shakes = 0;
        Run(3);
        return m_shakes > 0;
    }
    // The lever let go at `position`; its run to the nearer end finishes.
    void LetGo(float position)
    {
        // The ASSERT below returns from this helper only: on a timeout the failure is recorded,
        // but the calling test goes on to its next line.
        const std::string rail = vantrel::Cell("lever_rail");
        vantrel::MoveRail(rail, position);
        vantrel::ReleaseRail(rail, position);
        ASSERT_TRUE(RunUntil([&] { return !ai::CursorRailIsMoving(ResPtr(rail.c_str())); }, 300));
    }
    // Sends just the stop signal, so the door's logic moves on without the video having to play
    // through.
    static void StopMechanism()
    {
        ResPtr video(vantrel::Cell("mech_video").c_str());
        ai::VideoGetSignalStop(video).Emit(video.GetPtr());
    }
    static bool ZipOn() { return ai::ZipIsNodeEnabled(3, 5, 90); }

    uint32_t m_shakes = 0;
    tavik_test::FunctionSlot<const oxa::Vector2&> m_shake{[this](const oxa::Vector2&) { ++m_shakes; }};
};

TEST_F(PrisonDoorTest, BothSidesReadTheirKeysInOrder)
{
    for (const auto& [node, keys] : {std::pair{vantrel::kCell, vantrel::CellKeys()}, std::pair{vantrel::kOutside, vantrel::OutsideKeys()}}) {
        Enter(node);
        KeyLog log;
        ReadInit(Logic<ai::Ai>(vantrel::In(node, "logic")), InitFile(keys).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys)) << node;
    }
}

// The whole cycle: pushed through, the door unlocks and opens with shakes,
// the lever held near its end meanwhile; brought back, it closes and locks
// with shakes, the lever held near its start; the exit, quick travel and
// the door's flag follow.
TEST_F(PrisonDoorTest, TheLeverOpensAndClosesTheDoorThroughItsFullCycle)
{
    auto& cell = EnterCell();
    EXPECT_FALSE(ZipOn());
    EXPECT_FALSE(vantrel::Enabled(vantrel::Cell("to_030")));
    EXPECT_TRUE(vantrel::Enabled(vantrel::Cell("door0")));
    ASSERT_TRUE(ClickDirect(vantrel::Cell("lever_hs")).handled);

    // Exactly half way counts as pushed: 0.5 runs on to the open end, while 0.4 in the next test
    // runs back.
    LetGo(0.5f);
    EXPECT_TRUE(cell.IsDoorOpened()) << "the middle completes the push";
    EXPECT_TRUE(vantrel::GetFlag(vantrel::kDoorOpen));
    EXPECT_EQ(std::pair(0.8f, 1.0f), LeverRange());
    EXPECT_TRUE(vantrel::Playing(vantrel::Cell("mech_video")));
    EXPECT_FALSE(vantrel::Enabled(vantrel::Cell("door0")));
    EXPECT_TRUE(Shakes());
    StopMechanism();
    EXPECT_TRUE(vantrel::Shows(vantrel::Cell("door0"), vantrel::DoorVideo(0, 1)));
    EXPECT_TRUE(vantrel::Playing(vantrel::DoorVideo(0, 1)));
    EXPECT_TRUE(vantrel::Playing(vantrel::DoorVideo(1, 1)));
    EXPECT_FALSE(vantrel::Enabled(vantrel::Cell("to_030")));
    // The end of door 0's video completes the opening; door 1's isn't waited for. Until then the
    // lever is held between 0.8 and 1.0 and the exit stays shut.
    vantrel::EndVideo(vantrel::DoorVideo(0, 1));
    EXPECT_EQ(std::pair(0.0f, 1.0f), LeverRange());
    EXPECT_TRUE(vantrel::Enabled(vantrel::Cell("to_030")));
    EXPECT_TRUE(ZipOn());

    // The flag, exit and quick travel go off as soon as the lever is back, before the door has
    // visibly closed. Clicks on the panels return last, when the mechanism stops.
    LetGo(0.3f);
    EXPECT_FALSE(cell.IsDoorOpened());
    EXPECT_FALSE(vantrel::GetFlag(vantrel::kDoorOpen));
    EXPECT_EQ(std::pair(0.0f, 0.2f), LeverRange());
    EXPECT_FALSE(vantrel::Enabled(vantrel::Cell("to_030")));
    EXPECT_FALSE(ZipOn());
    EXPECT_TRUE(vantrel::Playing(vantrel::DoorVideo(0, 2)));
    EXPECT_TRUE(Shakes());
    vantrel::EndVideo(vantrel::DoorVideo(0, 2));
    EXPECT_TRUE(vantrel::Playing(vantrel::Cell("mech_video")));
    EXPECT_FALSE(vantrel::Enabled(vantrel::Cell("door0")));
    StopMechanism();
    EXPECT_EQ(std::pair(0.0f, 1.0f), LeverRange());
    EXPECT_TRUE(vantrel::Enabled(vantrel::Cell("door0")));
    EXPECT_TRUE(vantrel::Enabled(vantrel::Cell("door1")));
    EXPECT_FALSE(vantrel::Enabled(vantrel::Cell("to_030")));
}

TEST_F(PrisonDoorTest, ALeverBroughtBackShortOfItsEndLeavesAShutDoorShut)
{
    auto& cell = EnterCell();
    LetGo(0.4f);
    EXPECT_FALSE(cell.IsDoorOpened());
    EXPECT_FALSE(vantrel::Playing(vantrel::Cell("mech_video")));
    EXPECT_FALSE(Shakes());
}

TEST_F(PrisonDoorTest, AnOpenDoorIsShownOpenWithoutDoorClicks)
{
    // Set before entry, which places the lever, videos and exits to match without playing the
    // cycle.
    vantrel::SetFlag(vantrel::kDoorOpen, true);
    EnterCell();
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(ResPtr(vantrel::Cell("lever_rail").c_str())));
    EXPECT_TRUE(ZipOn());
    EXPECT_TRUE(vantrel::Enabled(vantrel::Cell("to_030")));
    EXPECT_FALSE(vantrel::Enabled(vantrel::Cell("door0")));
    EXPECT_TRUE(vantrel::Shows(vantrel::Cell("door0"), vantrel::DoorVideo(0, 2)));
    EXPECT_EQ(12u, vantrel::VideoFrame(vantrel::Cell("mech_video"))) << "at the unlock key frame";
    EXPECT_FALSE(ClickDirect(vantrel::Cell("door0")).handled);
}

TEST_F(PrisonDoorTest, AShutDoorRattlesWhenClicked)
{
    EnterCell();
    ASSERT_TRUE(ClickDirect(vantrel::Cell("door1")).handled);
    EXPECT_TRUE(vantrel::Playing(vantrel::DoorVideo(0, 0)));
    EXPECT_TRUE(vantrel::Playing(vantrel::DoorVideo(1, 0)));
}

// The breaker stays on only when let go beyond 0.85, and is written back on
// leaving; it stiffens the further it goes.
TEST_F(PrisonDoorTest, TheBreakerStaysOnOnlyBeyondItsThreshold)
{
    // The threshold itself is excluded: 0.85 stays off and 0.86 holds. The last round starts with
    // the flag left on by the one before, so it also shows that a release at 0.5 turns it off
    // again.
    for (const auto& [release, on] : {std::pair{0.85f, false}, {0.86f, true}, {0.5f, false}}) {
        auto& cell = EnterCell();
        vantrel::MoveRail(vantrel::Cell("breaker_rail"), release);
        vantrel::ReleaseRail(vantrel::Cell("breaker_rail"), release);
        EXPECT_EQ(on, cell.IsBreakerOk()) << release;
        Enter(vantrel::kElsewhere);
        EXPECT_EQ(on, vantrel::GetFlag(vantrel::kBreakerOn)) << release;
    }
    vantrel::SetFlag(vantrel::kBreakerOn, true);
    EnterCell();
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(ResPtr(vantrel::Cell("breaker_rail").c_str())));
}

// From outside a shut door rattles, both panels out of reach until door 0's
// video ends, and the way on stays shut; an open one is shown open.
TEST_F(PrisonDoorTest, TheOtherSideRattlesAShutDoorAndShowsAnOpenOne)
{
    Enter(vantrel::kOutside);
    EXPECT_FALSE(vantrel::Enabled(vantrel::Out("to_040")));
    ASSERT_TRUE(ClickDirect(vantrel::Out("door0")).handled);
    EXPECT_TRUE(vantrel::Playing(vantrel::Out("door_video0")));
    EXPECT_TRUE(vantrel::Playing(vantrel::Out("door_video1")));
    EXPECT_FALSE(vantrel::Enabled(vantrel::Out("door0")));
    EXPECT_FALSE(vantrel::Enabled(vantrel::Out("door1")));
    vantrel::EndVideo(vantrel::Out("door_video0"));
    EXPECT_TRUE(vantrel::Enabled(vantrel::Out("door0")));
    EXPECT_TRUE(vantrel::Enabled(vantrel::Out("door1")));
    EXPECT_FALSE(vantrel::Enabled(vantrel::Out("to_040")));

    // The outside reads the door flag on entry, so the node is left before the flag changes and
    // then entered anew.
    Enter(vantrel::kElsewhere);
    vantrel::SetFlag(vantrel::kDoorOpen, true);
    Enter(vantrel::kOutside);
    EXPECT_TRUE(vantrel::Shows(vantrel::Out("door2"), vantrel::Out("door_video2")));
    EXPECT_TRUE(vantrel::Enabled(vantrel::Out("to_040")));
    EXPECT_FALSE(ClickDirect(vantrel::Out("door0")).handled);
}

} // namespace
} // namespace ai_bench
