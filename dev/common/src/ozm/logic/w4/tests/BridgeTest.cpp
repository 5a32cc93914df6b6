// The bridge to node 140: the reel that lowers and raises it, the click on
// the raised bridge, and the two nodes that show it.
#include "BridgeScene.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_z06_n020.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/TextureBox.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

using ai::ResPtr;

// Begins with the bridge up, as the scene describes it, and leaves the first node to each test.
// The scene adds its variables and its layer to the global context, so it has to come after the
// standard one is made.
class BridgeTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w6_z01_n021");
        ai::InitAi_w4();
        bridge_scene::MakeBridgeNodes(*this);
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        Bench::TearDown();
    }
    static ai::w4_z06_n020& Reel() { return Logic<ai::w4_z06_n020>("w4_z06_n020.node"); }
    static bool Enabled(const char* geometry)
    {
        ResPtr handle(geometry);
        return ai::GeometryIsEnable(handle);
    }
    static bool Visible(const char* geometry)
    {
        ResPtr handle(geometry);
        return ai::GeometryIsVisible(handle);
    }
    // Position 0 is the raised end of the reel and 1 the lowered end.
    static float RailAt() { return ai::CursorRailGetControlPointPosition(ResPtr(bridge_scene::kRail)); }
    static uint32_t FrameOf(const char* video) { return ai::VideoGetCurrentFrame(ResPtr(video)); }
    static std::string PanelState(const char* panel)
    {
        // A panel with no current state gives an empty name, which matches none of the expected
        // states, so the check fails instead of reading through null.
        tavik::Resource* state = ResPtr(panel).Cast<tavik::PanelResource>()->GetCurrentState();
        return state ? state->GetName() : "";
    }
    static std::string LayerState()
    {
        return ResPtr("global.bridge_layer").Cast<tavik::TextureBox>()->GetCurrentStateName();
    }
    // Goes to node 50 first, because a bridge view writes its own value over the variable as it is
    // left. Set to false while node 140 still holds true, it would be true again at the next node.
    void SetBridge(bool up)
    {
        ASSERT_TRUE(Visit(*this, {"w4_z06_n050"}));
        ai::VariableSetValue(ResPtr(bridge_scene::kBridgeUp), up);
    }
    // The reel dragged to `position` and let go there; frames for its glide.
    void LetGo(float position)
    {
        // The position is set first, then both signals are sent by hand with that same value, the
        // change before the release, so the videos have followed the reel when the release picks
        // the end to glide to.
        ResPtr rail(bridge_scene::kRail);
        ai::CursorRailSetControlPointPosition(rail, position);
        ai::CursorGetSignalRailControlPointChanged(rail).Emit(rail.GetPtr(), position);
        ai::CursorGetSignalRailReleased(rail).Emit(rail.GetPtr(), position);
        Run(90);
    }
};

TEST_F(BridgeTest, BothVideosFollowTheReel)
{
    Enter("w4_z06_n020");
    EXPECT_TRUE(ClickDirect("w4_z06_n020.reel_h").handled);
    ResPtr rail(bridge_scene::kRail);
    ai::CursorGetSignalRailControlPointChanged(rail).Emit(rail.GetPtr(), 0.5f);
    // One reel position drives two videos of different length: turn has 30 frames and descend 20,
    // so they end at 29 and 19. The middle frames are worked out with the SDK's own conversion,
    // which leaves its rounding out of the test.
    EXPECT_EQ(ai::VideoPositionToFrameNumber(1, 29, 0.5f), FrameOf(bridge_scene::kTurn));
    EXPECT_EQ(ai::VideoPositionToFrameNumber(1, 19, 0.5f), FrameOf(bridge_scene::kDescent));
    ai::CursorGetSignalRailControlPointChanged(rail).Emit(rail.GetPtr(), 1.0f);
    EXPECT_EQ(29u, FrameOf(bridge_scene::kTurn));
    EXPECT_EQ(19u, FrameOf(bridge_scene::kDescent));
}

TEST_F(BridgeTest, AReleaseBelowTheThresholdRaisesTheBridgeAgain)
{
    struct Case {
        float position;
        bool up;
    };
    // 0.04 glides back to 0 while 0.05 already goes on to 1, so a release at the threshold itself
    // lowers the bridge.
    for (const Case c : {Case{0.04f, true}, Case{0.05f, false}, Case{0.7f, false}}) {
        SCOPED_TRACE(c.position);
        // Without this the second round would leave false in the variable and the third would
        // start with the bridge down.
        SetBridge(true);
        ASSERT_TRUE(Visit(*this, {"w4_z06_n020"}));
        LetGo(c.position);
        EXPECT_FLOAT_EQ(c.up ? 0.0f : 1.0f, RailAt());
        EXPECT_EQ(c.up, Reel().IsBridgeUp());
        EXPECT_EQ(!c.up, Enabled(bridge_scene::kToBridgeEnd));
        // Still true even where the bridge has just been lowered: the logic keeps the new state to
        // itself during the visit. Going to node 10 makes node 20 write it, in time for the panel
        // there to read it.
        EXPECT_TRUE(Variable<bool>(bridge_scene::kBridgeUp)) << "written on leaving";
        ASSERT_TRUE(Visit(*this, {"w4_z06_n010"}));
        EXPECT_EQ(c.up, Variable<bool>(bridge_scene::kBridgeUp));
        EXPECT_EQ(c.up ? "up" : "down", PanelState("w4_z06_n010.pont"));
    }
}

// The raised bridge lowers at a click; then it takes no click until the
// reel has raised it again.
TEST_F(BridgeTest, TheRaisedBridgeLowersAtAClickOnce)
{
    Enter("w4_z06_n020");
    EXPECT_FALSE(Enabled(bridge_scene::kToBridgeEnd));
    EXPECT_TRUE(ClickDirect("w4_z06_n020.pont").handled);
    Run(90);
    EXPECT_FLOAT_EQ(1.0f, RailAt());
    EXPECT_EQ(19u, FrameOf(bridge_scene::kDescent));
    EXPECT_FALSE(Reel().IsBridgeUp());
    EXPECT_TRUE(Enabled(bridge_scene::kToBridgeEnd));
    EXPECT_FALSE(ClickDirect("w4_z06_n020.pont").handled);
    // 0.02 is below the threshold, so the bridge goes up and its click comes back.
    LetGo(0.02f);
    EXPECT_TRUE(Reel().IsBridgeUp());
    EXPECT_FALSE(Enabled(bridge_scene::kToBridgeEnd));
    EXPECT_TRUE(ClickDirect("w4_z06_n020.pont").handled);
}

// Entered with the bridge down: shown down, the way open; raised by the
// reel in this visit, the bridge takes no click.
TEST_F(BridgeTest, AVisitWithTheBridgeDownNeverMakesItClickable)
{
    // A plain set is enough here: no view has been entered yet that could write over it.
    ai::VariableSetValue(ResPtr(bridge_scene::kBridgeUp), false);
    Enter("w4_z06_n020");
    EXPECT_EQ(19u, FrameOf(bridge_scene::kDescent));
    EXPECT_FLOAT_EQ(1.0f, RailAt());
    EXPECT_TRUE(Enabled(bridge_scene::kToBridgeEnd));
    EXPECT_FALSE(ClickDirect("w4_z06_n020.pont").handled);
    LetGo(0.0f);
    EXPECT_TRUE(Reel().IsBridgeUp());
    EXPECT_FALSE(Enabled(bridge_scene::kToBridgeEnd));
    // Raised by the reel as in the test before, but still not clickable, since that depends on the
    // bridge having been up when the visit began.
    EXPECT_FALSE(ClickDirect("w4_z06_n020.pont").handled);
    // A glide that stops short of either end changes nothing.
    ai::CursorRailSetControlPointPosition(ResPtr(bridge_scene::kRail), 0.5f);
    ResPtr rail(bridge_scene::kRail);
    ai::CursorGetSignalMoveToFinished(rail).Emit(rail.GetPtr());
    EXPECT_TRUE(Reel().IsBridgeUp());
}

TEST_F(BridgeTest, TheBathysphereShowsItsState)
{
    // False picks panel state 0, docked, and true picks state 1, away. The second round sets the
    // variable while node 20 is still current, and the value outlives the leaving, unlike the
    // bridge's.
    for (const bool state : {false, true}) {
        ai::VariableSetValue(ResPtr(bridge_scene::kBathy), state);
        ASSERT_TRUE(Visit(*this, {"w4_z06_n050", "w4_z06_n020"}));
        EXPECT_EQ(state ? "away" : "docked", PanelState("w4_z06_n020.bathy")) << state;
    }
}

// The two views show the bridge and write back what they read, whatever
// changed the variable during the visit.
TEST_F(BridgeTest, TheViewsShowTheBridgeAndWriteBackWhatTheyRead)
{
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up);
        SetBridge(up);
        ASSERT_TRUE(Visit(*this, {"w4_z06_n140"}));
        EXPECT_EQ(up ? "haut" : "bas", LayerState());
        EXPECT_EQ(!up, Enabled("w4_z06_n140.h_to_w4_z06_n020"));
        // With up true, the variable is false until node 140 is left, which puts true back before
        // node 10 reads it. The same is then done from node 10, with node 140 as the next reader.
        ai::VariableSetValue(ResPtr(bridge_scene::kBridgeUp), !up);
        ASSERT_TRUE(Visit(*this, {"w4_z06_n010"}));
        EXPECT_EQ(up, Variable<bool>(bridge_scene::kBridgeUp));
        EXPECT_EQ(up ? "up" : "down", PanelState("w4_z06_n010.pont"));
        ai::VariableSetValue(ResPtr(bridge_scene::kBridgeUp), !up);
        ASSERT_TRUE(Visit(*this, {"w4_z06_n140"}));
        EXPECT_EQ(up, Variable<bool>(bridge_scene::kBridgeUp));
    }
}

} // namespace
} // namespace ai_bench
