/*
 * Drives the winch, bridge, telescope hotspot, telescope and raised layer nodes on the bench and
 * checks how two saved flags, kWheelFree and kRoadFree, tie them together. A click on the rock
 * sets the first flag, and a full pull of the lever sets the second once the first is set. The
 * other nodes take the flags in when they are activated, so the tests write a flag, enter a node
 * and then look at its panels, videos and layers. Clicks and drags stand for the player, while
 * signals such as a rail vertex or a button press are partly emitted by hand.
 */
#include "TelescopeScene.h"
#include "WinchScene.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include "world/LayerRecord.h"

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z04_n170.h>
#include <ozm_ai_w3/w3_z04_n200.h>
#include <ozm_ai_w3/w3_z04_stage.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/PanelResource.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Winch = ai::w3_z04_n170;
using w3::kRoadFree;
using w3::kWheelFree;
using w3::kWinchAt;

// The prefix is joined straight to the name, so kWinchAt has to bring its own separator.
ResPtr WinchAt(const std::string& name) { return ResPtr((kWinchAt + name).c_str()); }

// Describes the nodes before each test and gives the tests short ways to read and work the winch.
// The static helpers look resources up by path on each call, so they hold nothing from one node to
// the next.
class WinchTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w3_z04_n210");
        ai::InitAi_w3();
        Describe(ContextTable("global")
                     .Add("state.corvath_general.z04_n170_blockingrock_free", "variable", {{"type", "bool"}})
                     .Add("state.corvath_general.z04_n110_blockingrock_up", "variable", {{"type", "bool"}})
                     .Add("state.corvath_general.tension", "variable", {{"type", "u8"}})
                     .Add("state.zip.has_use_zip", "variable", {{"type", "bool"}}));
        Describe(ContextTable("shared").Add("sound.zoom_in", "sound").Add("sound.zoom_out", "sound"));
        // This node serves as neutral ground: tests enter it to leave a node, so that entering
        // that node again activates it afresh.
        Describe(ContextTable("w3_z04_n210").Add("zlogic", "ai", {{"class", "w3_z04_n210"}}));
        Describe(w3::WinchNode());
        Describe(w3::BridgeNode());
        Describe(w3::TelescopeHotspotNode());
        Describe(w3::TelescopeNode());
        // m_layerDefault is the full path of a layer, whereas m_layerUp is the bare name of a
        // state within it. The layer itself is not described here; the test that needs it places
        // it after entering the node.
        Describe(ContextTable("w3_z04_n180")
                     .Add("zlogic", "ai",
                          {{"class", "w3_z04_n180"},
                           {"init", InitFile({{"m_blockingroad_rock_free", "string", kWheelFree},
                                              {"m_layerDefault", "string", "w3_z04_n180.layer_default"},
                                              {"m_layerUp", "string", "state_treuilhaut"}})
                                        .Text()}}));
        ai::CameraSetMinPitch(-80.0f);
        ai::CameraSetMaxPitch(80.0f);
        // The scripted run expects this value back once the telescope has zoomed out again.
        ai::CameraSetFOV(75.0f);
    }
    void TearDown() override
    {
        // Undoes the orientation a test left behind while the bench is still up, hence before the
        // base class is torn down.
        ai::OrientationReset();
        Bench::TearDown();
    }
    // Enters the node first, since its logic is looked up in the node that was entered. The tests
    // use the returned reference only until they enter another node.
    Winch& EnterWinch()
    {
        Enter("w3_z04_n170");
        return Logic<Winch>(kWinchAt + "zlogic");
    }
    // Writes the variable behind the nodes' backs: the bridge, for one, does not show the change
    // until its next activation.
    static void Set(const std::string& name, bool value) { ai::VariableSetValue(ResPtr(name.c_str()), value); }
    // The name of the panel's state, empty without one.
    static std::string PanelState(const std::string& panel)
    {
        // A panel may have no current state, and a std::string must not be built from a null
        // pointer.
        const tavik::Resource* state = ResPtr(panel.c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
        return state ? std::string(state->GetName()) : std::string();
    }
    static bool Enabled(const std::string& name)
    {
        ResPtr geometry = WinchAt(name);
        return ai::GeometryIsEnable(geometry);
    }
    static uint32_t Frame(const std::string& video) { return ai::VideoGetCurrentFrame(WinchAt(video)); }
    static bool Playing(const std::string& video) { return ai::VideoIsPlaying(WinchAt(video)); }
    static float Lever() { return ai::CursorRailGetControlPointPosition(WinchAt("lever_rail")); }
    // The lever pulled to `position` and let go.
    void Pull(float position)
    {
        // The click takes hold of the lever, so it has to come before the drag. A failed ASSERT
        // leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(ClickDirect(kWinchAt + "lever_hotspot").handled);
        Drag(kWinchAt + "lever_rail", position);
    }
    // The lever pulled to the rail's last vertex, which lets it go.
    void PullToLastVertex()
    {
        ASSERT_TRUE(ClickDirect(kWinchAt + "lever_hotspot").handled);
        // With false the lever stays held at the end of the drag, so that it is the vertex signal
        // below, and not the mouse, that lets it go.
        Drag(kWinchAt + "lever_rail", 1.0f, false);
        ResPtr rail = WinchAt("lever_rail");
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2u, 1.0f);
    }
};

TEST_F(WinchTest, ActivationShowsTheFourRowsOfFlags)
{
    // One row of flags with what the winch node must show for it.
    struct Case {
        bool wheel, road;
        const char* winch1;
        bool rockClickable;
        uint32_t winchFrame;
    };
    // The wheel flag alone decides the first winch's state and whether the rock can be clicked.
    // The raised frame needs both flags: with the road free but the wheel not, the row still
    // expects a jammed winch at frame 1.
    for (const Case& c : {Case{false, false, "jammed", true, 1}, Case{true, false, "turn", false, 1},
                          Case{true, true, "turn", false, w3::kRaisedFrame}, Case{false, true, "jammed", true, 1}}) {
        SCOPED_TRACE(std::to_string(c.wheel) + " " + std::to_string(c.road));
        Set(kWheelFree, c.wheel);
        Set(kRoadFree, c.road);
        // Has to exist before the node is entered, because the init keys are read on the way in.
        KeyLog log;
        const Winch& winch = EnterWinch();
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(w3::WinchKeys()));
        EXPECT_EQ(c.wheel, winch.IsWheelFree());
        EXPECT_EQ(c.road, winch.IsRoadFree());
        EXPECT_EQ(c.winch1, PanelState(kWinchAt + "winch1"));
        EXPECT_EQ(c.rockClickable, Enabled("rock"));
        if (c.rockClickable) {
            EXPECT_EQ("loose", PanelState(kWinchAt + "rock"));
        }
        EXPECT_EQ(c.winchFrame, Frame("winch2.states.turn"));
        EXPECT_EQ(c.winchFrame, Frame("winch3.states.turn"));
        // With the wheel stuck the panel shows its jammed state, so the frame of the turn video is
        // checked only for a freed wheel.
        if (c.wheel) {
            EXPECT_EQ(c.winchFrame, Frame("winch1.states.turn"));
        }
        Enter("w3_z04_n210");
    }
}

// No step runs between the click and the checks, so the flag, the disabled rock, its video and the
// first winch's new state must all come from the click itself.
TEST_F(WinchTest, TheRockClickFreesTheFirstWinchOnce)
{
    const Winch& winch = EnterWinch();
    EXPECT_TRUE(ClickDirect(kWinchAt + "rock").handled);
    EXPECT_TRUE(winch.IsWheelFree());
    EXPECT_TRUE(Variable<bool>(kWheelFree));
    EXPECT_FALSE(Enabled("rock")) << "disabled in the same call";
    EXPECT_TRUE(Playing("rock.states.loose"));
    EXPECT_EQ("turn", PanelState(kWinchAt + "winch1"));
}

TEST_F(WinchTest, APullShortOfTheThresholdGlidesBackWhateverTheFlags)
{
    const Winch& winch = EnterWinch();
    // The stuck wheel comes first because the rock click that frees it is not undone within the
    // test.
    for (const bool wheel : {false, true}) {
        SCOPED_TRACE(wheel);
        if (wheel) {
            ASSERT_TRUE(ClickDirect(kWinchAt + "rock").handled);
        }
        // Just below the threshold: the next test pulls to 0.95 and sets the winch going.
        Pull(0.94f);
        EXPECT_TRUE(RunUntil([] { return Lever() == 0.0f; }, 200)) << "the lever glides back";
        EXPECT_TRUE(Enabled("lever_hotspot"));
        EXPECT_FALSE(winch.IsRoadFree());
        EXPECT_FALSE(Playing("winch1.states.turn"));
        EXPECT_FALSE(Playing("winch1.states.jammed"));
    }
}

TEST_F(WinchTest, AFullPullTurnsTheJammedWinchOrAllThreeAndFreesTheRoad)
{
    // Jammed: winch 1 strains, then the lever comes back.
    Winch& winch = EnterWinch();
    // The smallest pull tested as a full one. With the wheel stuck it plays the jammed video and
    // leaves the road flag alone.
    Pull(0.95f);
    EXPECT_FALSE(Enabled("lever_hotspot")) << "disabled while the winch video runs";
    EXPECT_TRUE(Playing("winch1.states.jammed"));
    EXPECT_FALSE(winch.IsRoadFree());
    // The hotspot coming back marks the end of the video. The next pull starts with a click on
    // that hotspot, so it must wait for this.
    ASSERT_TRUE(RunUntil([] { return Enabled("lever_hotspot"); }, 100));
    EXPECT_TRUE(RunUntil([] { return Lever() == 0.0f; }, 200));

    // Freed: the rail's last vertex releases the lever, the three winches turn.
    ASSERT_TRUE(ClickDirect(kWinchAt + "rock").handled);
    PullToLastVertex();
    EXPECT_TRUE(winch.IsRoadFree());
    EXPECT_TRUE(Variable<bool>(kRoadFree));
    for (const char* video : {"winch1.states.turn", "winch2.states.turn", "winch3.states.turn"})
        EXPECT_TRUE(Playing(video)) << video;
    EXPECT_FALSE(Enabled("lever_hotspot"));
    ASSERT_TRUE(RunUntil([] { return Enabled("lever_hotspot"); }, 100)) << "winch 1's end brings the lever back";

    // With the road free a pull only returns the lever.
    Pull(1.0f);
    // The hotspot was never taken away this time, as no winch video started.
    EXPECT_TRUE(Enabled("lever_hotspot"));
    EXPECT_FALSE(Playing("winch2.states.turn"));
    EXPECT_TRUE(RunUntil([] { return Lever() == 0.0f; }, 200));
}

TEST_F(WinchTest, TheLeverVideoFollowsTheRail)
{
    EnterWinch();
    ASSERT_TRUE(ClickDirect(kWinchAt + "lever_hotspot").handled);
    // The lever is kept held, since letting go at 0.5 would send it gliding back to 0 and move the
    // video with it.
    Drag(kWinchAt + "lever_rail", 0.5f, false);
    EXPECT_EQ(11u, Frame("lever.states.pull")) << "halfway between frame 1 and the one before the last";
}

TEST_F(WinchTest, TheBridgeAndTheTelescopeHotspotShowTheStateOnTheirNextActivation)
{
    {
        // The log lives only in this block, so it covers the first entry and not the later ones.
        KeyLog log;
        Enter("w3_z04_n160");
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(w3::BridgeKeys()));
    }
    EXPECT_EQ("", PanelState("w3_z04_n160.rock")) << "left as the context loads it";
    // Set while the bridge is the current node, to show that the change alone does not reach the
    // panel. Going to another node and back does.
    Set(kWheelFree, true);
    EXPECT_EQ("", PanelState("w3_z04_n160.rock")) << "read on activation only";
    Enter("w3_z04_n210");
    Enter("w3_z04_n160");
    EXPECT_EQ("bridge", PanelState("w3_z04_n160.rock"));

    {
        // The telescope node reads the rock's state too, and uses it for nothing.
        KeyLog log;
        Enter("w3_z04_n190");
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(w3::TelescopeHotspotKeys()));
    }
    // Empties the journal, so that what is taken after the click holds only the click's own
    // request.
    GetJournal().Take();
    EXPECT_TRUE(ClickDirect("w3_z04_n190.telescope").handled);
    EXPECT_EQ(std::vector<std::string>{"request w3_z04_n200"}, GetJournal().Take("request"));
}

TEST_F(WinchTest, TheTelescopeHotspotWithoutItsDestinationRequestsNodeThreeOfZoneThree)
{
    // Describes the node again before it is entered, this time without the three parts of its
    // destination, which leaves the logic with its defaults.
    Describe(w3::TelescopeHotspotNode(InitFile(w3::TelescopeHotspotKeys())
                                          .Omit("m_nodeToGo[0]")
                                          .Omit("m_nodeToGo[1]")
                                          .Omit("m_nodeToGo[2]")
                                          .Text()));
    Describe(ContextTable("w3_z03_n003").Add("node", "ai", {{"class", "BenchNode"}}));
    Enter("w3_z04_n190");
    GetJournal().Take();
    EXPECT_TRUE(ClickDirect("w3_z04_n190.telescope").handled);
    EXPECT_EQ(std::vector<std::string>{"request w3_z03_n003"}, GetJournal().Take("request"));
}

TEST_F(WinchTest, TheRaisedWinchLayerTakesItsStateWhenTheRockIsUp)
{
    // The node is entered before its layers exist, since they are placed into the current context.
    // The test then calls OnActivate by hand to make the node look at them.
    Enter("w3_z04_n180");
    {
        // The layers have no pictures, which their loading reports.
        oxa::test::DebuggerCapture capture;
        ai_test::LayerRecord record;
        // The second name has to equal the m_layerUp value in the fixture, or the raised state
        // would not be found.
        record.states = {"state_default", "state_treuilhaut"};
        Place(*Manager()->GetCurrentContext(), "layer_default", ai_test::MakeLayer(record));
        Place(*Manager()->GetCurrentContext(), "mask01", ai_test::MakeLayer(ai_test::LayerRecord{}));
    }
    auto& node = Logic<ai::w3_z04_n180>("w3_z04_n180.zlogic");
    ResPtr layer("w3_z04_n180.layer_default");
    node.OnActivate();
    EXPECT_STREQ("state_default", ai::LayerGetCurrentStateName(layer)) << "the rock is not up";
    Set(kWheelFree, true);
    node.OnActivate();
    EXPECT_STREQ("state_treuilhaut", ai::LayerGetCurrentStateName(layer));
}

// The station frees the rock and the road; the zone's nodes show it as they
// come back, and the telescope then finds a target and zooms onto it.
TEST_F(WinchTest, AScriptedRunFreesTheRoadThenZoomsTheTelescope)
{
    const Winch& winch = EnterWinch();
    ASSERT_TRUE(ClickDirect(kWinchAt + "rock").handled);
    Pull(1.0f);
    ASSERT_TRUE(winch.IsRoadFree());
    // Winch 1's video has to end before the node is left, as its end brings the lever back.
    ASSERT_TRUE(RunUntil([] { return Enabled("lever_hotspot"); }, 100));
    Enter("w3_z04_n160");
    EXPECT_EQ("bridge", PanelState("w3_z04_n160.rock"));
    EnterWinch();
    // Both flags are set by now, so the winches appear already raised instead of turning again.
    EXPECT_EQ(w3::kRaisedFrame, Frame("winch3.states.turn"));

    Enter("w3_z04_n190");
    ASSERT_TRUE(ClickDirect("w3_z04_n190.telescope").handled);
    Step();
    Enter("w3_z04_n200");
    auto& telescope = Logic<ai::w3_z04_n200>(w3::kTelescopeAt + "zlogic");
    Run(2);
    ai::CameraSetYaw(w3::kTargetYaw[1]);
    ai::CameraSetPitch(w3::kTargetPitch[1]);
    // The telescope picks its target from the camera during a step, so the aim is set first and
    // the target read afterwards.
    Step();
    ASSERT_EQ(1u, telescope.GetCurrentTarget());
    ResPtr centre((w3::kTelescopeAt + "ui.button_center").c_str());
    bool handled = false;
    bool stop = false;
    // The same button works both ways: this press zooms in from 75 to about 30, and the second one
    // zooms out again.
    ai::WidgetButtonGetSignalPress(centre).Emit(centre.GetPtr(), handled, stop);
    ASSERT_TRUE(RunUntil([&] { return telescope.IsZoomed(); }, 200));
    EXPECT_NEAR(30.0f, ai::CameraGetFOV(), 1.0f);
    ai::WidgetButtonGetSignalPress(centre).Emit(centre.GetPtr(), handled, stop);
    ASSERT_TRUE(RunUntil([&] { return !telescope.IsZoomed(); }, 200));
    EXPECT_NEAR(75.0f, ai::CameraGetFOV(), 1.0f);
}

} // namespace
} // namespace ai_bench
