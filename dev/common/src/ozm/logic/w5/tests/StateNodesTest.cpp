/*
 * Runs the logic of four small nodes, each through the same cycle: set the global variables,
 * describe and enter the node, watch it, then go back to w5_z01_n030. What a node remembers from
 * one visit to the next is held in those variables, so the tests write them before entry and read
 * them after the scene or after leaving. EnterNode stores the node's name, and the helpers At,
 * Enabled, Visible and RangeHigh resolve their short names against it, so they speak of the node
 * entered last.
 */
#include "world/LayerRecord.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w5/Init.h>
#include <ozm_ai_w5/w5_z01.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/Context.h>
#include <ozm_tavik/TextureBox.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

// Full paths for reading and writing. SetUp declares the same variables without "global.", as its
// table already carries that name, and the two lists have to be kept in step.
constexpr const char* kStateClap1 = "global.state.welkmoor_general.clap1";
constexpr const char* kStateClap2 = "global.state.welkmoor_general.clap2";
constexpr const char* kStateInStudy = "global.state.live_action_welkmoor.ilvanne_in_study";
constexpr const char* kStateInGarden = "global.state.live_action_welkmoor.ilvanne_in_garden";
constexpr const char* kStateFirstTime = "global.state.live_action_welkmoor.firstTime_w5_z01_n130";
constexpr const char* kOderinLeft = "global.state.welkmoor_general.oderin_left";
constexpr const char* kPulled = "global.state.welkmoor_general.n140_lever_pulled";

class StateNodesTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w5_z01_n030");
        // EnterNode hands the logic's class over by name, so the zone's classes have to be
        // registered before the first node is entered.
        ai::InitAi_w5();
        ContextTable globals("global");
        for (const char* name :
             {"state.welkmoor_general.clap1", "state.welkmoor_general.clap2",
              "state.live_action_welkmoor.ilvanne_in_study", "state.live_action_welkmoor.ilvanne_in_garden",
              "state.live_action_welkmoor.firstTime_w5_z01_n130", "state.welkmoor_general.oderin_left",
              "state.welkmoor_general.n140_lever_pulled"})
            globals.Add(name, "variable", {{"type", "bool"}});
        Describe(globals);
        ai::CameraSetMinPitch(-80.0f);
        ai::CameraSetMaxPitch(80.0f);
        // The neutral node the tests leave to: its logic is the bench's own class, so that
        // entering it ends a visit without starting other game logic.
        Describe(ContextTable("w5_z01_n030").Add("node", "ai", {{"class", "BenchNode"}}));
    }
    void TearDown() override
    {
        // A look-at started by a node would otherwise still be pending when the next test begins,
        // so it is dropped before the bench itself is taken down.
        ai::OrientationReset();
        Bench::TearDown();
    }
    // The table comes by value because the logic entry is added to it here; the caller passes the
    // node's other resources only. Class and node name are separate arguments since they can
    // differ: node w5_z01_n140 runs w5_z01_n140_manette.
    template <class Node>
    Node& EnterNode(const std::string& node, const std::string& logicClass, const KeyTable& keys,
                    ContextTable table)
    {
        m_Node = node;
        Describe(table.Add("logic", "ai", {{"class", logicClass}, {"init", InitFile(keys).Text()}}));
        Enter(node);
        return Logic<Node>(node + ".logic");
    }
    ResPtr At(const std::string& path) const { return ResPtr((m_Node + "." + path).c_str()); }
    bool Enabled(const std::string& geometry) const
    {
        ResPtr handle = At(geometry);
        return ai::GeometryIsEnable(handle);
    }
    bool Visible(const std::string& geometry) const
    {
        ResPtr handle = At(geometry);
        return ai::GeometryIsVisible(handle);
    }
    float RangeHigh() const
    {
        // Both start at -1, so a call that left them untouched could not be mistaken for a range
        // of 1 or 0.1.
        float low = -1.0f, high = -1.0f;
        ai::CursorRailGetRange(At("rail"), low, high);
        return high;
    }

    // Keeps its value after the node is left, until the next EnterNode.
    std::string m_Node;
};

// Oderin gone, the layer shows its second state; there, or never told, the
// first.
TEST_F(StateNodesTest, NodeTwentyShowsTheLayerByOderin)
{
    // One layer serves both visits. The record lists "state_default" first, so neither expected
    // state can be met by a layer that simply shows its first one.
    tavik::TextureBox* layer = nullptr;
    {
        oxa::test::DebuggerCapture capture; // the layer has no pictures
        layer = ai_test::MakeLayer(ai_test::LayerRecord{{"state_default", "state_oderin", "state_gone"}});
    }
    // The name given here has to match the key "global.layer_n020", through which the logic finds
    // the layer.
    Place(*Manager()->GetGlobalContext(), "layer_n020", layer);
    const KeyTable keys = {{"m_layer_default", "string", "global.layer_n020"},
                           {"m_layer_state[0]", "string", "state_oderin"},
                           {"m_layer_state[1]", "string", "state_gone"},
                           {"m_oderin_left_variable", "string", kOderinLeft}};
    for (const bool left : {false, true}) {
        ai::VariableSetValue(ResPtr(kOderinLeft), left);
        // A new log for each visit, because every entry reads the keys again.
        KeyLog log;
        oxa::test::DebuggerCapture capture;
        EnterNode<ai::w5_z01_n020>("w5_z01_n020", "w5_z01_n020", keys, ContextTable("w5_z01_n020"));
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys));
        EXPECT_STREQ(left ? "state_gone" : "state_oderin", layer->GetCurrentStateName());
        Enter("w5_z01_n030");
    }
}

// The character in the garden moves to the study; elsewhere nothing is
// written.
TEST_F(StateNodesTest, NodeFiftyMovesTheCharacterFromTheGarden)
{
    const KeyTable keys = {{"m_ilvanneInStudy_variable", "string", kStateInStudy},
                           {"m_ilvanneInGarden_variable", "string", kStateInGarden}};
    ai::VariableSetValue(ResPtr(kStateInGarden), true);
    EnterNode<ai::w5_z01_n050>("w5_z01_n050", "w5_z01_n050", keys, ContextTable("w5_z01_n050"));
    EXPECT_TRUE(Variable<bool>(kStateInStudy));
    EXPECT_FALSE(Variable<bool>(kStateInGarden));
    Enter("w5_z01_n030");
    // The first visit cleared the garden flag and set the study flag. The study flag is taken back
    // by hand, so that a write by the second visit would be seen.
    ai::VariableSetValue(ResPtr(kStateInStudy), false);
    EnterNode<ai::w5_z01_n050>("w5_z01_n050", "w5_z01_n050", keys, ContextTable("w5_z01_n050"));
    EXPECT_FALSE(Variable<bool>(kStateInStudy)) << "not in the garden: nothing written";
}

KeyTable Node130Keys()
{
    return {{"m_ilv_panel", "string", "w5_z01_n130.ilv"},
            {"m_ilv_panel_state", "string", "w5_z01_n130.ilv.states.scene"},
            {"m_firstTimeInNode_variable", "string", kStateFirstTime},
            {"m_clap1Open_variable", "string", kStateClap1},
            {"m_clap2Open_variable", "string", kStateClap2},
            {"m_hotspots", "string", "w5_z01_n130.exit"}};
}

ContextTable Node130Table()
{
    // The scene has 10 frames, well within the 200 steps that the test allows for its end.
    return ContextTable("w5_z01_n130").Add("ilv", "panel", {{"states", "scene:10"}}).Add("exit", "geometry");
}

// The first visit with both claps shut plays her scene with the camera on
// her and the exit off until it ends, and clears the flag then; a clap open
// or a later visit plays nothing.
TEST_F(StateNodesTest, NodeOneThirtyPlaysTheFirstVisitOnce)
{
    struct Case {
        bool clap1;
        bool firstTime;
        bool plays;
    };
    // The cases vary clap 1 and the first visit; clap 2 is not written here. In the messages "01"
    // means clap 1 shut on a first visit, the one combination that plays.
    for (const Case& c : {Case{true, true, false}, Case{false, false, false}, Case{false, true, true}}) {
        const std::string what = std::to_string(c.clap1) + std::to_string(c.firstTime);
        ai::VariableSetValue(ResPtr(kStateClap1), c.clap1);
        ai::VariableSetValue(ResPtr(kStateFirstTime), c.firstTime);
        GetJournal().Take();
        EnterNode<ai::w5_z01_n130>("w5_z01_n130", "w5_z01_n130", Node130Keys(), Node130Table());
        // Checked before the first step: the exit is already off on entry, while the scene itself
        // is looked for after a step.
        EXPECT_EQ(!c.plays, Enabled("exit")) << what;
        Step();
        EXPECT_EQ(c.plays, ai::VideoIsPlaying(At("ilv.states.scene"))) << what;
        if (c.plays) {
            // The exit coming back on marks the end of the scene, and the flag must be cleared by
            // then.
            ASSERT_TRUE(RunUntil([&] { return Enabled("exit"); }, 200)) << what;
            EXPECT_FALSE(Variable<bool>(kStateFirstTime)) << what;
            // The mode is set by hand to something else first, so that free look afterwards can
            // only have come from the look-at's end.
            ai::AiUserControls::GetInstance().SetMode(ai::AiUserControls::GAME_MODE_STATIC);
            ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookat_generic"));
            EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, ai::AiUserControls::GetInstance().GetMode());
            const uint32_t before = ai::AiSaveGame::GetInstance().GetSavePointCount();
            Logic<ai::w5_z01_n130>("w5_z01_n130.logic").ResPause();
            EXPECT_EQ(before + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
        }
        Enter("w5_z01_n030");
    }
}

KeyTable LeverKeys()
{
    const std::string n = "w5_z01_n140.";
    KeyTable keys = {{"m_lever_panel", "string", n + "lever"},
                     {"m_lever_panel_state", "string", n + "lever.states.pull"},
                     {"m_lever_rail", "string", n + "rail"},
                     {"m_lever_hotspot", "string", n + "grab"},
                     {"m_lever_pulled_variable", "string", kPulled}};
    // The glow keys sit between the pulled variable and the interpolator because the key log
    // compares the order as well. The names run from glow0 to glow3, as in LeverTable.
    for (int k = 0; k < 4; ++k)
        keys.push_back({"m_res_ptr_glows[" + std::to_string(k) + "]", "string", n + "glow" + std::to_string(k)});
    keys.push_back({"m_interpolator", "string", n + "fade"});
    return keys;
}

ContextTable LeverTable()
{
    ContextTable table("w5_z01_n140");
    // The lever's 21 frames and the fade's duration of 200 are independent: the lever may be back
    // while the glows are still fading, which is why the test waits for each on its own.
    table.Add("lever", "panel", {{"states", "pull:21"}})
        .Add("rail", "rail")
        .Add("grab", "geometry")
        .Add("fade", "interpolator", {{"duration", "200"}});
    for (int k = 0; k < 4; ++k)
        table.Add("glow" + std::to_string(k), "geometry", {{"distance", "300"}});
    return table;
}

// The first full pull fades the glows in once and, when the lever has run
// back, blocks it to a tenth; saved, a later visit finds the glows hidden
// and the lever blocked, still springing back.
TEST_F(StateNodesTest, TheGlowLeverLightsItsGlowsOnce)
{
    KeyLog log;
    auto& lever = EnterNode<ai::w5_z01_n140_manette>("w5_z01_n140", "w5_z01_n140_manette", LeverKeys(), LeverTable());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(LeverKeys()));
    // The whole rail is free before the first pull; this is the value that the block later reduces
    // to 0.1.
    EXPECT_FLOAT_EQ(1.0f, RangeHigh());
    ClickDirect("w5_z01_n140.grab");
    EXPECT_EQ(6u, ai::AiUserControls::GetInstance().GetContextualState());
    ResPtr rail = At("rail");
    ai::CursorRailSetControlPointPosition(rail, 1.0f);
    // The vertex is reported by hand after the rail has been put at its end. The handler marks the
    // lever as pulled and starts the fade at once, with no step in between.
    ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2, 1.0f);
    EXPECT_TRUE(lever.IsPulled());
    ResPtr fade = At("fade");
    EXPECT_TRUE(ai::InterpolatorIsPlaying(fade));
    ai::CursorRailRelease(rail);
    // The hotspot is off while the lever runs back, so its return is the sign that the way back
    // has ended and the range has been cut.
    EXPECT_FALSE(Enabled("grab"));
    ASSERT_TRUE(RunUntil([&] { return Enabled("grab"); }, 200));
    EXPECT_FLOAT_EQ(0.1f, RangeHigh());
    ASSERT_TRUE(RunUntil([&] { return !ai::InterpolatorIsPlaying(fade); }, 200));
    EXPECT_TRUE(Visible("glow2"));

    Enter("w5_z01_n030");
    // Leaving the node is what carries the pull over: the second visit starts a new logic that
    // learns of it from this variable.
    EXPECT_TRUE(Variable<bool>(kPulled));
    EnterNode<ai::w5_z01_n140_manette>("w5_z01_n140", "w5_z01_n140_manette", LeverKeys(), LeverTable());
    EXPECT_FLOAT_EQ(0.1f, RangeHigh());
    // On the first visit the glows stayed visible after the fade; on a later one all four are
    // hidden from the start.
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(Visible("glow" + std::to_string(k))) << k;
    ClickDirect("w5_z01_n140.grab");
    // The drag goes to 0.1, the furthest the blocked rail allows. Even this short pull has to run
    // back and give the hotspot free again, with the block still in place.
    Drag("w5_z01_n140.rail", 0.1f);
    EXPECT_TRUE(ai::VideoIsPlaying(At("lever.states.pull")));
    ASSERT_TRUE(RunUntil([&] { return Enabled("grab"); }, 200));
    EXPECT_FLOAT_EQ(0.1f, RangeHigh());
}

} // namespace
} // namespace ai_bench
