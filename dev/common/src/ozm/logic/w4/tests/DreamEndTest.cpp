/*
 * Tests three nodes on one bench: the water display at node 290, the dream end at node 260 and the
 * dream-world entry at node 330. The fixture builds all of them with their init keys, plus bare
 * nodes to arrive at or leave for. The first two take their input from global variables, so a test
 * describes these before it enters the node. The results are read from geometries, the layer,
 * videos, the control mode and the current node.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_z06_n260.h>
#include <ozm_ai_w4/w4_z06_n290.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/TextureBox.h>

#include <test_support/DebuggerCapture.h>

#include "world/LayerRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Mode = ai::AiUserControls::GameMode;

constexpr const char* kFinalState = "state.final_puzzle.final_puzzle_state";

std::string G(const std::string& name) { return "global." + name; }
// The path inside the global context, as its own table needs it. Init keys refer to the variable
// from outside and wrap it in G, which gives for example global.state.bathysphere.m_water_level.
std::string Bathy(const std::string& name) { return "state.bathysphere." + name; }

KeyTable WaterKeys()
{
    KeyTable keys;
    // Each of these keys has the same name as the variable it points to, so one list serves for
    // both.
    for (const char* name : {"m_bathy_state", "m_bathydoor_state", "m_water_level", "m_drain_state",
                             "m_irrigation_z05", "m_irrigation_z02", "m_bathy_water"})
        keys.push_back({name, "string", G(Bathy(name))});
    KeyTable rest = {{"m_drain_panel", "string", "w4_z06_n290.drain"},
                     {"m_drain_panel_state", "string", "w4_z06_n290.drain.states.shut"},
                     {"m_hotspot_prec", "string", "w4_z06_n290.back"},
                     {"m_layer_default", "string", "global.water_layer"}};
    keys.insert(keys.end(), rest.begin(), rest.end());
    // Six layer states for levels 0 to 5, with the index equal to the level.
    for (int i = 0; i < 6; ++i)
        keys.push_back({"m_state[" + std::to_string(i) + "]", "string", "state_w" + std::to_string(i)});
    // Only five geometries, shifted by one: index 0 is water1, so level 3 shows the entry at index
    // 2, and level 0 has no geometry.
    for (int i = 0; i < 5; ++i)
        keys.push_back({"m_waterGeometry[" + std::to_string(i) + "]", "string",
                        "w4_z06_n290.water" + std::to_string(i + 1)});
    // The fixture describes no evacuation panel, so these two keys carry the text NULL instead of
    // a path.
    keys.push_back({"m_evacuation", "string", "NULL"});
    keys.push_back({"m_evacuation_state", "string", "NULL"});
    return keys;
}

KeyTable DreamEndKeys()
{
    // The index is the final puzzle's state and ties a video to a destination. State 1 plays end1
    // and then goes to world 4, zone 6, node 320, which is w4_z06_n320. The two lists must stay in
    // step.
    return {{"m_fullscreen_panel", "string", "w4_z06_n260.screen"},
            {"m_fullscreen_panel_state[0]", "string", "w4_z06_n260.screen.states.end0"},
            {"m_fullscreen_panel_state[1]", "string", "w4_z06_n260.screen.states.end1"},
            {"m_fullscreen_panel_state[2]", "string", "w4_z06_n260.screen.states.end2"},
            {"m_currentFullscreenState_variable", "string", G(kFinalState)},
            {"m_worldToGo", "u32", "4"},
            {"m_zoneToGo", "u32", "6"},
            {"m_nodeToGo[0]", "u32", "310"},
            {"m_nodeToGo[1]", "u32", "320"},
            {"m_nodeToGo[2]", "u32", "210"}};
}

class DreamEndTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w6_z01_n021");
        ai::InitAi_w4();
        // The default state comes ahead of the six water states, so a layer that was never
        // switched cannot pass for level 0.
        tavik::TextureBox* layer = ai_test::MakeLayer(ai_test::LayerRecord{
            {"state_default", "state_w0", "state_w1", "state_w2", "state_w3", "state_w4", "state_w5"}});
        ASSERT_NE(nullptr, layer);
        // The name has to match the path global.water_layer in the water keys.
        Place(*Manager()->GetGlobalContext(), "water_layer", layer);
        ContextTable water("w4_z06_n290");
        water.Add("drain", "panel", {{"states", "shut:5"}}).Add("back", "geometry");
        for (int i = 1; i <= 5; ++i)
            water.Add("water" + std::to_string(i), "geometry");
        water.Add("node", "ai", {{"class", "w4_z06_n290"}, {"init", InitFile(WaterKeys()).Text()}});
        Describe(water);
        ContextTable dreamEnd("w4_z06_n260");
        dreamEnd.Add("screen", "panel", {{"states", "end0:5 end1:5 end2:5"}})
            .Add("node", "ai", {{"class", "w4_z06_n260"}, {"init", InitFile(DreamEndKeys()).Text()}});
        Describe(dreamEnd);
        Describe(ContextTable("w4_z06_n330").Add("node", "ai", {{"class", "w4_z06_n330"}}));
        // Nodes 310, 320 and 210 are where the dream end goes. Node 300 is the place the tests
        // leave for, so that the next entry activates a node afresh.
        for (const char* node : {"w4_z06_n310", "w4_z06_n320", "w4_z06_n210", "w4_z06_n300"})
            Describe(ContextTable(node));
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        Bench::TearDown();
    }
    // Describes the global variables anew for each case. Only the level and the drain vary; the
    // five flags are given no value, as the checks here do not depend on them. Call it before
    // entering node 290.
    void SetWater(uint32_t level, bool drainOpen)
    {
        ContextTable global("global");
        for (const char* name : {"m_bathy_state", "m_bathydoor_state", "m_irrigation_z05", "m_irrigation_z02",
                                 "m_bathy_water"})
            global.Add(Bathy(name), "variable", {{"type", "bool"}});
        global.Add(Bathy("m_water_level"), "variable", {{"type", "u8"}, {"value", std::to_string(level)}})
            .Add(Bathy("m_drain_state"), "variable", {{"type", "bool"}, {"value", drainOpen ? "1" : "0"}});
        Describe(global);
    }
    static std::string LayerState()
    {
        return ResPtr("global.water_layer").Cast<tavik::TextureBox>()->GetCurrentStateName();
    }
    static bool Visible(const std::string& geometry)
    {
        ResPtr handle(("w4_z06_n290." + geometry).c_str());
        return ai::GeometryIsVisible(handle);
    }
    // Joins the numbers of all visible waters, so "3" means water3 alone, "35" would mean two at
    // once, and an empty string none.
    static std::string VisibleWater()
    {
        std::string shown;
        for (int i = 1; i <= 5; ++i)
            if (Visible("water" + std::to_string(i)))
                shown += std::to_string(i);
        return shown;
    }
    static Mode CurrentMode() { return ai::AiUserControls::GetInstance().GetMode(); }
};

// The water display by level and drain: the drain panel only above level 2
// with the drain shut, the layer's state and one water geometry by level,
// the way back shut when the chamber is dry, nothing for a level above 5.
TEST_F(DreamEndTest, TheWaterDisplayShowsTheChambersLevel)
{
    struct Case {
        uint32_t level;
        bool drainOpen;
        bool drainPanel;
        const char* layer;
        const char* water;
        bool backOpen;
    };
    // The order matters for the last row. Level 7 is expected to leave the layer alone, so its
    // state_w0 is what the dry case just before it set; placed after level 5 it would read
    // state_w5. The drain panel still shows at 7, being above 2 with the drain shut, and the way
    // back is open because only level 0 shuts it.
    const Case cases[] = {
        {3, false, true, "state_w3", "3", true}, {3, true, false, "state_w3", "3", true},
        {2, false, false, "state_w2", "2", true}, {5, false, true, "state_w5", "5", true},
        {0, false, false, "state_w0", "", false}, {7, false, true, "state_w0", "", true},
    };
    for (const Case& c : cases) {
        SetWater(c.level, c.drainOpen);
        Enter("w4_z06_n290");
        EXPECT_EQ(c.drainPanel, Visible("drain")) << c.level << " " << c.drainOpen;
        if (c.drainPanel) {
            tavik::Resource* state = ResPtr("w4_z06_n290.drain").Cast<tavik::PanelResource>()->GetCurrentState();
            // A missing state compares as an empty string, so the test fails here instead of
            // reading a null pointer.
            EXPECT_STREQ("shut", state ? state->GetName() : "") << c.level;
        }
        EXPECT_EQ(c.layer, LayerState()) << c.level << ": level 7 leaves the layer as level 0 left it";
        EXPECT_EQ(c.water, VisibleWater()) << c.level;
        ResPtr back("w4_z06_n290.back");
        EXPECT_EQ(c.backOpen, ai::GeometryIsEnable(back)) << c.level;
        // Leaves the node, so that the next round's entry activates it again with the new values.
        Enter("w4_z06_n300");
    }
}

// The dream end plays the video of the final puzzle's state from the first
// frame, then goes to that state's node; a state beyond the last is the
// last, with a warning.
TEST_F(DreamEndTest, TheDreamEndPlaysTheVideoOfTheFinalState)
{
    struct Case {
        uint32_t state;
        const char* video;
        const char* next;
    };
    // State 7 shares the video and the destination of state 2.
    for (const Case& c : {Case{0, "end0", "w4_z06_n310"}, Case{1, "end1", "w4_z06_n320"},
                          Case{2, "end2", "w4_z06_n210"}, Case{7, "end2", "w4_z06_n210"}}) {
        Describe(ContextTable("global").Add(kFinalState, "variable", {{"value", std::to_string(c.state)}}));
        // Has to exist before the node is entered, because the warning is looked for right after
        // activation, before a frame has run.
        oxa::test::DebuggerCapture capture;
        Enter("w4_z06_n260");
        // Works both ways: state 7 must warn, and states 0 to 2 must stay silent.
        EXPECT_EQ(c.state > 2, capture.Contains("has no dream end of its own")) << c.state;
        const std::string video = std::string("w4_z06_n260.screen.states.") + c.video;
        EXPECT_FALSE(ai::VideoIsPlaying(ResPtr(video.c_str()))) << "not before the first frame";
        Run(1);
        EXPECT_TRUE(ai::VideoIsPlaying(ResPtr(video.c_str()))) << c.state;
        // The player has no free look while the video plays.
        EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, CurrentMode());
        // Nothing is clicked here; the node has to move on by itself within the 200 steps allowed.
        ASSERT_TRUE(RunUntil([&] { return CurrentNode() == c.next; }, 200)) << c.state;
    }
}

// The dream-world entry sets dream-world mode on its first frame and leaves
// it on deactivation, also when it goes before its first frame.
TEST_F(DreamEndTest, TheDreamWorldEntrySwitchesTheControlsInAndOut)
{
    Enter("w4_z06_n330");
    Run(2);
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE, CurrentMode());
    Enter("w4_z06_n300");
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, CurrentMode());

    // The mode is already free look after the part above. Setting another one first makes sure
    // that the check below sees the deactivation's own switch and not a leftover.
    ai::AiUserControls::GetInstance().SetMode(ai::AiUserControls::GAME_MODE_STATIC);
    Enter("w4_z06_n330");
    Enter("w4_z06_n300");
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, CurrentMode()) << "left before its first frame";
    // Gives a first-frame action still waiting from node 330 the chance to run; if it did, the
    // mode would turn to the clickable one after the player had left.
    Run(2);
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, CurrentMode()) << "its first frame never runs";
}

} // namespace
} // namespace ai_bench
