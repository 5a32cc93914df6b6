/*
 * Checks three nodes that show a floating rock as a bridge once a shared variable says the rock is
 * up, and the elevator lever that starts a transition from one of them. SetUp describes each node
 * with init text built from its key table, so the names in the key tables and the described
 * resources have to agree. The bridge test writes the variable first, then enters the nodes and
 * reads back panel states and the passage; the lever test works the rail and watches the current
 * node.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z04_rocks.h>

#include <ozm_ai_tavik/AiTransition.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

// Full path of the variable that SetUp declares in the global table without the global prefix. All
// three key tables name it, so one write reaches all three nodes.
const std::string kRockUp = "global.state.corvath_general.z04_n110_blockingrock_up";

KeyTable LeverKeys()
{
    return {{"m_asccontrole_panel", "string", "w3_z04_n140.lever"},
            {"m_asccontrole_panel_state", "string", "w3_z04_n140.lever.states.descent"},
            {"m_asccontrole_rail", "string", "w3_z04_n140.rail"},
            {"m_asccontrole_rail_hotspot", "string", "w3_z04_n140.grab"},
            {"m_rocheflottante_panel", "string", "w3_z04_n140.rock"},
            {"m_rocheflottante_panel_video", "string", "w3_z04_n140.rock.states.bridge"},
            {"m_blockingroad_rock_free", "string", kRockUp},
            {"m_transitionTo_w3_z04_n180_res", "string", "w3_z04_n140.tr"}};
}

KeyTable SlingshotKeys()
{
    return {{"m_rocheflottante_panel", "string", "w3_z04_n100.rock"},
            {"m_rocheflottante_panel_video", "string", "w3_z04_n100.rock.states.bridge"},
            {"m_blockingroad_rock_free", "string", kRockUp},
            {"m_slingshot_rock_panel", "string", "w3_z04_n100.sling"},
            {"m_slingshot_rock_panel_video", "string", "w3_z04_n100.sling.states.balance"}};
}

// The only table of the three that names a passage, to_n120, which has to be open exactly while
// the bridge is there.
KeyTable PassageKeys()
{
    return {{"m_rocheflottante_panel", "string", "w3_z04_n110.rock"},
            {"m_rocheflottante_panel_video", "string", "w3_z04_n110.rock.states.bridge"},
            {"m_blockingroad_rock_free", "string", kRockUp},
            {"m_h_to_w3_z04_n120", "string", "w3_z04_n110.to_n120"}};
}

class RocksTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w3_z04_n120");
        ai::InitAi_w3();
        // The tr resource below names this class, so its creator has to be registered under the
        // same string.
        ai::Ai::RegisterCreator("AiTransition", &ai::AiTransition::Create);
        Describe(ContextTable("global")
                     .Add("state.corvath_general.z04_n110_blockingrock_up", "variable", {{"type", "bool"}})
                     .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "true"}})
                     .Add("state.zip.has_use_zip", "variable", {{"type", "bool"}}));
        Describe(ContextTable("w3_z04_n120").Add("zlogic", "ai", {{"class", "w3_z04_n120"}}));
        // The transition's target: world 3, zone 4 and node 180 in its init make w3_z04_n180.
        Describe(ContextTable("w3_z04_n180").Add("node", "ai", {{"class", "BenchNode"}}));
        const std::string at = "w3_z04_n140.";
        Describe(ContextTable("w3_z04_n140")
                     .Add("lever", "panel", {{"states", "descent:21"}})
                     .Add("rail", "rail")
                     .Add("grab", "geometry", {{"distance", "40"}})
                     .Add("rock", "panel", {{"states", "float:4 bridge:4"}})
                     .Add("tr_panel", "panel", {{"states", "slide:4"}})
                     .Add("tr_fade", "interpolator", {{"duration", "100"}})
                     .Add("tr_hotspot", "geometry", {{"distance", "500"}})
                     .Add("tr", "ai",
                          {{"class", "AiTransition"},
                           {"init", "m_panel(string, " + at + "tr_panel)\nm_interpolator(string, " + at +
                                        "tr_fade)\nm_video(string, " + at + "tr_panel.states.slide)\nm_hotspot(string, " +
                                        at + "tr_hotspot)\nm_dest_world(u32, 3)\nm_dest_zone(u32, 4)\n"
                                             "m_dest_node(u32, 180)\nm_speed_factor(f32, 0.5)\n"
                                             "m_can_transit_variable(string, global.state.game.can_transit)\n"}})
                     .Add("zlogic", "ai", {{"class", "w3_z04_n140"}, {"init", InitFile(LeverKeys()).Text()}}));
        Describe(ContextTable("w3_z04_n100")
                     .Add("rock", "panel", {{"states", "float:4 bridge:4"}})
                     .Add("sling", "panel", {{"states", "balance:6"}})
                     .Add("zlogic", "ai", {{"class", "w3_z04_n100"}, {"init", InitFile(SlingshotKeys()).Text()}}));
        Describe(ContextTable("w3_z04_n110")
                     .Add("rock", "panel", {{"states", "float:4 bridge:4"}})
                     .Add("to_n120", "geometry")
                     .Add("zlogic", "ai", {{"class", "w3_z04_n110"}, {"init", InitFile(PassageKeys()).Text()}}));
        ai::CameraSetMinPitch(-80.0f);
        ai::CameraSetMaxPitch(80.0f);
    }
    void TearDown() override
    {
        ai::OrientationReset();
        Bench::TearDown();
    }
    // Gives the state's short name, such as bridge, and an empty string for a panel without a
    // current state, which is what the bridge test expects while the rock is down. The name has to
    // be that of a described panel.
    static std::string PanelState(const std::string& panel)
    {
        const tavik::Resource* state = ResPtr(panel.c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
        return state ? std::string(state->GetName()) : std::string();
    }
    static void Set(bool up) { ai::VariableSetValue(ResPtr(kRockUp.c_str()), up); }
    static float Lever() { return ai::CursorRailGetControlPointPosition(ResPtr("w3_z04_n140.rail")); }
    // Emits the rail's release signal directly, with no click or drag before it, so the handler
    // gets exactly the position given.
    static void Release(float position)
    {
        ResPtr rail("w3_z04_n140.rail");
        ai::CursorGetSignalRailReleased(rail).Emit(rail.GetPtr(), position);
    }
};

TEST_F(RocksTest, TheFloatingRockIsABridgeOnlyOnceTheRockIsUp)
{
    for (const bool up : {false, true}) {
        SCOPED_TRACE(up);
        // Written before the nodes are entered, so what is tested is the state each one picks up
        // on entry.
        Set(up);
        for (const char* node : {"w3_z04_n140", "w3_z04_n100", "w3_z04_n110"}) {
            Enter(node);
            EXPECT_EQ(up ? "bridge" : "", PanelState(std::string(node) + ".rock")) << node;
        }
        // Node 110 comes last in the loop, so its passage is checked while it is the current node.
        ResPtr passage("w3_z04_n110.to_n120");
        EXPECT_EQ(up, ai::GeometryIsEnable(passage)) << "the way to node 120 follows the bridge";
        Enter("w3_z04_n100");
        EXPECT_TRUE(ai::VideoIsPlaying(ResPtr("w3_z04_n100.sling.states.balance"))) << "whatever the rock";
        EXPECT_TRUE(ai::VideoGetLooping(ResPtr("w3_z04_n100.sling.states.balance")));
        Enter("w3_z04_n120");
    }
}

TEST_F(RocksTest, TheElevatorLeverReturnsShortOfItsEndAndTravelsAtIt)
{
    Enter("w3_z04_n140");
    EXPECT_FLOAT_EQ(0.5f, Lever()) << "at rest halfway";
    // Before the first frame the transition is not known: a pull does nothing.
    Release(0.0f);
    // Gives a wrongly started transition time to leave the node.
    Run(30);
    EXPECT_EQ("w3_z04_n140", CurrentNode());

    ASSERT_TRUE(ClickDirect("w3_z04_n140.grab").handled);
    // A release at 0.06 is just short of the travelling end and the lever goes back to rest. The
    // 0.05 further down is enough, so the limit lies at 0.05 or between the two.
    Drag("w3_z04_n140.rail", 0.06f);
    // 0.5 is exact in binary, so the equality can hold once the lever is back at rest.
    EXPECT_TRUE(RunUntil([] { return Lever() == 0.5f; }, 200)) << "back to rest";
    Run(30);
    EXPECT_EQ("w3_z04_n140", CurrentNode());

    ASSERT_TRUE(ClickDirect("w3_z04_n140.grab").handled);
    Drag("w3_z04_n140.rail", 0.05f);
    EXPECT_TRUE(RunUntil([] { return CurrentNode() == "w3_z04_n180"; }, 600)) << "the transition leads on";
}

} // namespace
} // namespace ai_bench
