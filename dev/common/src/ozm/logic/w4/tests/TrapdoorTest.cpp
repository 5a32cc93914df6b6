/*
 * Drives the trapdoor handle node and the cinematic node of world 4 through a bench that describes
 * their contexts, enters nodes and emits signals by hand. SetUp builds both nodes once, with key
 * tables that point them at small panels, a rail and a layer, while each test first calls
 * SetPulled, because the two nodes choose their behaviour from those global variables on entry.
 * Results are then read back from the layer, the panels, the rail, the exit signal and the journal
 * of node requests. The two nodes share the lever variable and the record that the cinematic was
 * seen.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_z06_n160.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/TextureBox.h>

#include "world/LayerRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

// These names are relative to the global context. The key tables add "global." in front, while
// SetPulled describes the variables under the bare names, so both spellings must come from the
// same constant or the logic would look up a variable nobody described.
constexpr const char* kPulled = "state.final_puzzle.w4_z06_n210_manette_pulled";
constexpr const char* kSeen = "state.live_action_main_age.w4_z06_n161_cinematic_played";

// Every resource named here has to be described before the node is entered: the panels, rail and
// grip come from SetUp, the two variables from SetPulled. The m_state entries are state names of
// the layer, not resource paths.
KeyTable HandleKeys()
{
    return {{"m_trappe_panel", "string", "w4_z06_n160.trappe"},
            {"m_trappe_panel_video", "string", "w4_z06_n160.trappe.states.open"},
            {"m_poignee_panel", "string", "w4_z06_n160.handle"},
            {"m_poignee_panel_state", "string", "w4_z06_n160.handle.states.throw"},
            {"m_poignee_r", "string", "w4_z06_n160.rail"},
            {"m_poignee_h", "string", "w4_z06_n160.grip"},
            {"m_cinematic_current_node_has_already_playedVariable", "string", std::string("global.") + kSeen},
            {"m_w4_z06_n210_manette_pulled_variable", "string", std::string("global.") + kPulled},
            {"m_layer", "string", "global.trapdoor_layer"},
            {"m_state[0]", "string", "state_on"},
            {"m_state[1]", "string", "state_off"}};
}

// The idle state sits at index 1 and the arrival at index 0; the tests expect the arrival first
// and the idle loop after it.
KeyTable CinematicKeys()
{
    return {{"m_drem_panel", "string", "w4_z06_n161.drem"},
            {"m_drem_panel_state[0]", "string", "w4_z06_n161.drem.states.arrival"},
            {"m_drem_panel_state[1]", "string", "w4_z06_n161.drem.states.idle"},
            {"m_cinematic_current_node_has_already_playedVariable", "string", std::string("global.") + kSeen},
            {"m_w4_z06_n210_manette_pulled_variable", "string", std::string("global.") + kPulled}};
}

class TrapdoorTest : public Bench {
protected:
    // The w4 logic classes are initialised before the contexts that name them in their "ai"
    // entries, and the trapdoor layer is placed in the global context before the handle node that
    // refers to it is described.
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w6_z01_n021");
        ai::InitAi_w4();
        Describe(ContextTable("global")
                     .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
                     .Add("transition_interpolator", "interpolator", {{"duration", "50"}}));
        // The layer gets a third state besides on and off, so a reading of either one is a choice
        // between distinct names.
        tavik::TextureBox* layer = ai_test::MakeLayer(ai_test::LayerRecord{{"state_default", "state_on", "state_off"}});
        ASSERT_NE(nullptr, layer);
        Place(*Manager()->GetGlobalContext(), "trapdoor_layer", layer);
        ContextTable handle("w4_z06_n160");
        handle.Add("trappe", "panel", {{"states", "open:5"}})
            .Add("handle", "panel", {{"states", "throw:20"}})
            .Add("rail", "rail")
            .Add("grip", "geometry")
            .Add("node", "ai", {{"class", "w4_z06_n160"}, {"init", InitFile(HandleKeys()).Text()}});
        Describe(handle);
        ContextTable cinematic("w4_z06_n161");
        cinematic.Add("drem", "panel", {{"states", "arrival:10 idle:10"}})
            .Add("node", "ai", {{"class", "w4_z06_n161"}, {"init", InitFile(CinematicKeys()).Text()}});
        Describe(cinematic);
        Describe(ContextTable("w4_z06_n190"));
        Describe(ContextTable("w4_z06_n150"));
        // Recording starts after the last Describe, so the building of the scene stays out of the
        // journal.
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        Bench::TearDown();
    }
    // Call this before Enter: SetUp leaves the lever and the seen flag undescribed. The lever is a
    // signed 8-bit number rather than a flag; 0 and 1 are the values tried here, and they swap
    // which of the two nodes has something to do.
    void SetPulled(int8_t lever, bool seen = false)
    {
        Describe(ContextTable("global")
                     .Add(kPulled, "variable", {{"type", "s8"}, {"value", std::to_string(lever)}})
                     .Add(kSeen, "variable", {{"type", "bool"}, {"value", seen ? "true" : "false"}}));
    }
    static ai::w4_z06_n160& Handle() { return Logic<ai::w4_z06_n160>("w4_z06_n160.node"); }
    static ai::w4_z06_n161& Cinematic() { return Logic<ai::w4_z06_n161>("w4_z06_n161.node"); }
    static std::string LayerState()
    {
        return ResPtr("global.trapdoor_layer").Cast<tavik::TextureBox>()->GetCurrentStateName();
    }
    static bool Playing(const char* video) { return ai::VideoIsPlaying(ResPtr(video)); }
    // Gives an empty string when the panel shows no state, so a comparison fails with a readable
    // message instead of following a null pointer.
    static std::string PanelState(const char* panel)
    {
        tavik::Resource* state = ResPtr(panel).Cast<tavik::PanelResource>()->GetCurrentState();
        return state ? state->GetName() : "";
    }
    // The player asks to go back; whether the controls let him.
    static bool BackAllowed()
    {
        // The last argument is a counter the listeners may raise while the signal is emitted. It
        // starts at 0, so a count still at 0 afterwards means that no listener objected.
        uint32_t world = 4, zone = 6, node = 150, refusals = 0;
        ai::AiUserControls::GetInstance().m_signalExitSubnode.Emit(world, zone, node, refusals);
        return refusals == 0;
    }
    // The handle let go at `position`; frames until its glide is over.
    void LetGo(float position)
    {
        // The control point is moved before the release is emitted, so the rail's own position and
        // the position passed with the signal agree when the logic reacts.
        ResPtr rail("w4_z06_n160.rail");
        ai::CursorRailSetControlPointPosition(rail, position);
        ai::CursorGetSignalRailReleased(rail).Emit(rail.GetPtr(), position);
        Run(90, 16);
    }
};

TEST_F(TrapdoorTest, WithoutTheHandleTheLayerShowsItsOtherStateAndNothingIsConnected)
{
    SetPulled(0);
    Enter("w4_z06_n160");
    ResPtr handle("w4_z06_n160.handle");
    EXPECT_FALSE(ai::GeometryIsEnable(handle));
    EXPECT_EQ("state_off", LayerState());
    // Position 1 lies past the middle and would open the trapdoor if the release were connected.
    // With lever 0 it must leave no transition behind.
    LetGo(1.0f);
    EXPECT_EQ(nullptr, Handle().GetTransition());
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(ResPtr("w4_z06_n160.rail"))) << "no glide";
}

// Let go at the middle the handle glides back; beyond it, it glides to its
// end and the trapdoor's transition starts, once even when the end is
// reported twice.
TEST_F(TrapdoorTest, TheHandleLetGoBeyondTheMiddleOpensTheTrapdoor)
{
    SetPulled(1);
    Enter("w4_z06_n160");
    EXPECT_EQ("throw", PanelState("w4_z06_n160.handle"));
    EXPECT_EQ("state_on", LayerState());
    const ClickResult click = ClickDirect("w4_z06_n160.grip");
    EXPECT_TRUE(click.handled);
    // Empties the journal of what the entry and the click produced, leaving the final check with
    // the requests that follow.
    GetJournal().Take();
    ResPtr rail("w4_z06_n160.rail");
    ai::CursorGetSignalRailControlPointChanged(rail).Emit(rail.GetPtr(), 0.5f);
    // The rail's 0 to 1 is mapped to frames 1 to 18 of the throw video, although that video was
    // described with 20 frames.
    EXPECT_EQ(ai::VideoPositionToFrameNumber(1, 18, 0.5f),
              ai::VideoGetCurrentFrame(ResPtr("w4_z06_n160.handle.states.throw")));
    // The middle itself counts as not far enough: 0.5 returns to 0, while 0.6 below runs on to 1.
    LetGo(0.5f);
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(rail));
    EXPECT_EQ(nullptr, Handle().GetTransition());
    LetGo(0.6f);
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(rail));
    ai::Transition* const first = Handle().GetTransition();
    ASSERT_NE(nullptr, first);
    // Reports the end of the glide a second time by hand. A transition must still exist
    // afterwards, and only one may reach the journal.
    ai::CursorGetSignalMoveToFinished(rail).Emit(rail.GetPtr());
    ASSERT_NE(nullptr, Handle().GetTransition()) << "the earlier one replaced";
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w4_z06_n190"; }, 600));
    // Keeps running after the arrival, so that a second transition would have time to show up as
    // another request.
    Run(60);
    EXPECT_EQ(std::vector<std::string>{"request w4_z06_n190"}, GetJournal().Take("request")) << "one transition ran";
}

// The cinematic plays once while lever 0 was pulled, the way back shut
// during it; then the idle loop, recorded as seen.
TEST_F(TrapdoorTest, TheCinematicPlaysOnceAndHoldsThePlayerWhileItPlays)
{
    SetPulled(0);
    Enter("w4_z06_n161");
    EXPECT_TRUE(Playing("w4_z06_n161.drem.states.arrival"));
    EXPECT_FALSE(BackAllowed());
    ASSERT_TRUE(RunUntil([] { return !Playing("w4_z06_n161.drem.states.arrival"); }, 200));
    // The handover from the arrival to the idle loop is given two more steps after the video has
    // ended.
    Run(2);
    EXPECT_TRUE(Variable<bool>(std::string("global.") + kSeen));
    EXPECT_EQ("idle", PanelState("w4_z06_n161.drem"));
    EXPECT_TRUE(Playing("w4_z06_n161.drem.states.idle"));
    EXPECT_TRUE(ai::VideoGetLooping(ResPtr("w4_z06_n161.drem.states.idle")));
    EXPECT_TRUE(BackAllowed());

    // Leaves and comes back without calling SetPulled again, so the second entry sees the seen
    // flag that the node itself recorded.
    Enter("w4_z06_n150");
    Enter("w4_z06_n161");
    EXPECT_TRUE(Playing("w4_z06_n161.drem.states.idle")) << "seen: the loop at once";
    EXPECT_TRUE(BackAllowed());
}

TEST_F(TrapdoorTest, AnotherLeverShowsNoCinematicAndRecordsNothing)
{
    SetPulled(1);
    Enter("w4_z06_n161");
    EXPECT_FALSE(Playing("w4_z06_n161.drem.states.arrival"));
    EXPECT_FALSE(Playing("w4_z06_n161.drem.states.idle"));
    EXPECT_TRUE(BackAllowed());
    // Leaves the node before reading the flag, which also covers anything recorded on the way out.
    Enter("w4_z06_n150");
    EXPECT_FALSE(Variable<bool>(std::string("global.") + kSeen));
}

} // namespace
} // namespace ai_bench
