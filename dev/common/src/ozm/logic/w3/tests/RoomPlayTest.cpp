#include "RoomScene.h"

#include <ozm_ai_w3/w3_vt_figurines.h>
#include <ozm_ai_w3/w3_vt_manager.h>
#include <ozm_ai_w3/w3_vt_music_instrument.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

using ai::ResPtr;

std::string InRoom(const std::string& name) { return vantrel::In(vantrel::kRoom, name); }

class RoomPlayTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 60.0f;
        vantrel::DescribeRoomWorld(*this);
        vantrel::DescribeRoom(*this);
    }
    void TearDown() override
    {
        ai::w3_vt_locks::ResetSharedLockStates();
        Bench::TearDown();
    }
    // The player grabs the selector, drags it to the note a key frame at a
    // time and lets go; its video settles.
    void Select(uint32_t selector, uint32_t from, uint32_t to)
    {
        const std::string rail = InRoom("sel_rail" + std::to_string(selector));
        ASSERT_TRUE(ClickDirect(InRoom("sel_hs" + std::to_string(selector))).handled);
        for (uint32_t note = from + 1; note <= to; ++note)
            vantrel::MoveRail(rail, vantrel::PositionOfNote(note));
        ai::CursorRailRelease(ResPtr(rail.c_str()));
        Step();
    }
    void Leave()
    {
        ResPtr rail(InRoom("rail").c_str());
        ASSERT_TRUE(ClickDirect(InRoom("hotspotRail")).handled);
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2u, 1.0f);
        ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w3_z05_n080"; }, 400));
    }
};

// With the instrument tuned and power enough, the four unlock chords are
// played while their movements overlap: the bridge plays. Back with the
// zone-6 selector in place, the figurine chord calls figurine 1, whose flash
// breaks the velth rock; each time the lever leaves once the selectors are
// back at zero.
TEST_F(RoomPlayTest, TheRoomIsSolvedAndTheVelthRockBroken)
{
    vantrel::SetPower(12, 12, 12);
    vantrel::SetFlag(vantrel::Flag("tuned"), true);
    Enter(vantrel::kRoom);
    Step();
    auto& manager = Logic<ai::w3_vt_manager>(InRoom("manager"));
    ASSERT_EQ(ai::w3_vt_manager::PHASE_LISTENING, manager.GetPhase());

    // (l + 1, 4, 0) opens lock l: the second selector to 4, then the first
    // up through 1, 2, 3 and 4 opens the four locks one after another.
    Select(1, 0, 4);
    EXPECT_FALSE(manager.IsSolved());
    Select(0, 0, 4);
    EXPECT_TRUE(manager.IsSolved());
    EXPECT_EQ(ai::w3_vt_manager::PHASE_SOLVED, manager.GetPhase());
    EXPECT_TRUE(vantrel::Playing(InRoom("bridge_video")));
    EXPECT_TRUE(vantrel::GetFlag(vantrel::kSolved));
    EXPECT_FALSE(vantrel::Enabled(InRoom("to_sub0")));
    Leave();

    vantrel::SetFlag(vantrel::kZ06Selector, true);
    Enter(vantrel::kRoom);
    Step();
    auto& again = Logic<ai::w3_vt_manager>(InRoom("manager"));
    ASSERT_EQ(ai::w3_vt_manager::PHASE_FIGURINES, again.GetPhase());
    auto& instrument = Logic<ai::w3_vt_music_instrument>(InRoom("instrument"));
    ASSERT_TRUE(RunUntil([&] { return !vantrel::Playing(InRoom("sel_video0")); }, 200)) << "the selectors come back first";
    Select(0, instrument.GetNote(0), 12);
    Select(1, instrument.GetNote(1), 12);
    Select(2, instrument.GetNote(2), 12);
    auto& figurines = Logic<ai::w3_vt_figurines>(InRoom("figurines"));
    EXPECT_FALSE(figurines.IsCallable(1)) << "figurine 1 is called";
    vantrel::EndLookAt("LookAtFigurine");
    ASSERT_TRUE(RunUntil([&] { return figurines.IsRockBroken(); }, 400));
    EXPECT_FALSE(vantrel::Visible(InRoom("velth")));
    Leave();
    EXPECT_TRUE(vantrel::GetFlag(vantrel::kRockBroken));
}

} // namespace
} // namespace ai_bench
