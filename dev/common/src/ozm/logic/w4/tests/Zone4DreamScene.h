/*
 * Builds the stage the dream-world tests share: a mask layer, the story flags, and nodes 200, 230
 * and 250 with their logic. SetUp runs the base fixture first, then places the layer and the flags
 * in the global context, and describes the nodes whose init files refer to them. Keys200 and
 * Keys230 supply those init files and can also serve as the expected reading order in a test.
 * Names in the key tables must therefore match the objects described further down.
 */
#pragma once

// The way into the dream world on the logic bench: nodes 200, 230 and 250,
// the puzzles' flags, and the mask's layer.

#include "Zone4Scene.h"

#include <ozm_aisdk/Layer.h>

#include <ozm_tavik/TextureBox.h>

#include "world/LayerRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {

// The flag constants are full resource names, starting with the global context; SetUp cuts that
// start off when it declares the variables.
constexpr const char* kGuidesWon = "global.state.3guides_puzzle.3guidesPuzzle_won";
constexpr const char* kDreamSolved = "global.state.dream_world_puzzle.isDreamworldPuzzleFinish";
constexpr const char* kSceneFinished = "global.state.dream_world_puzzle.isLiveActionFinishStartDream";
constexpr const char* kEntering = "global.state.dream_world_puzzle.isEnteringTheDreamWorld";
constexpr const char* kMaskLayer = "global.mask_layer";
constexpr const char* kMaskDown = "state_masque_position_bas";

// The hotspots, the transition and the first-visit variable named here are the ones Describe200
// creates, so a renamed object has to change in both places.
inline KeyTable Keys200()
{
    return {{"m_shaman_panel", "string", "w4_z04_n200.shaman"},
            {"m_shaman_panel_state", "string", "w4_z04_n200.shaman.states.scene"},
            {"m_hotSpots[0]", "string", "w4_z04_n200.h0"},
            {"m_hotSpots[1]", "string", "w4_z04_n200.h1"},
            {"m_hotSpots[2]", "string", "w4_z04_n200.h2"},
            {"m_hotSpots[3]", "string", "w4_z04_n200.h3"},
            {"m_guide_puzzle_resolvedVariable", "string", kGuidesWon},
            {"m_is_shaman_first_time_z04_n200", "string", "w4_z04_n200.first"},
            {"m_liveActionFisishStartDream", "string", kSceneFinished},
            {"m_transition", "string", "w4_z04_n200.tr_w4_z04_n230"},
            {"m_timeBeforeStart", "u32", "1000"},
            {"m_orientationSpeed", "f32", "0.5"},
            {"m_layerDefault", "string", kMaskLayer},
            {"m_stateMasqueBas", "string", kMaskDown}};
}

// The yaw limits run through zero, which is why the minimum is the larger number: from 294 up to
// 360 and on to 66, a window of 132 degrees.
inline KeyTable Keys230()
{
    return {{"m_isGuidePuzzleFinish", "string", kGuidesWon},
            {"m_isDreamworldPuzzleFinish", "string", kDreamSolved},
            {"m_liveActionFisishStartDream", "string", kSceneFinished},
            {"m_isEnteringTheDreamWorld", "string", kEntering},
            {"m_panelFullscreen", "string", "w4_z04_n230.screen"},
            {"m_videoFullscreen", "string", "w4_z04_n230.screen.states.dream"},
            {"m_timeBeforeStartDreamworld", "u32", "500"},
            {"m_layerDefault", "string", kMaskLayer},
            {"m_stateMasqueBas", "string", kMaskDown},
            {"m_cmd_eye_glow", "string", "w4_z04_n230.cmd_dream_mask_effect"},
            {"m_MinPitch", "f32", "-60"},
            {"m_MaxPitch", "f32", "5"},
            {"m_MinYaw", "f32", "294"},
            {"m_MaxYaw", "f32", "66"}};
}

class Zone4DreamScene : public Zone4Scene {
protected:
    void SetUp() override
    {
        Zone4Scene::SetUp();
        // The layer needs both states: the default one, which RaiseMask returns to, and the
        // lowered one, which the nodes get through m_stateMasqueBas.
        tavik::TextureBox* layer = ai_test::MakeLayer(ai_test::LayerRecord{{"state_default", kMaskDown}});
        ASSERT_NE(nullptr, layer);
        Place(*Manager()->GetGlobalContext(), "mask_layer", layer);
        ContextTable global("global");
        // Drops the seven characters of "global." because the table already belongs to that
        // context; kGuidesWon is declared as state.3guides_puzzle.3guidesPuzzle_won.
        for (const char* flag : {kGuidesWon, kDreamSolved, kSceneFinished, kEntering})
            global.Add(std::string(flag).substr(7), "variable", {{"type", "bool"}});
        Describe(global);
        Describe200(true);
        Describe(ContextTable("w4_z04_n230")
                     .Add("screen", "panel", {{"states", "dream:6"}})
                     .Add("cmd_dream_mask_effect", "block")
                     .Add("logic", "ai", {{"class", "w4_z04_n230"}, {"init", InitFile(Keys230()).Text()}}));
        Describe(ContextTable("w4_z04_n250").Add("logic", "ai", {{"class", "w4_z04_n250"}}));
    }
    // A test can call this again to make the next entry a later visit. That has to happen before
    // the node is entered, since the flag is given as the variable's starting value.
    void Describe200(bool firstTime)
    {
        ContextTable node("w4_z04_n200");
        node.Add("shaman", "panel", {{"states", "scene:670"}})
            .Add("first", "variable", {{"type", "bool"}, {"value", firstTime ? "1" : "0"}})
            .Add("fly", "panel", {{"states", "to230:4"}})
            .Add("tr_w4_z04_n230", "ai",
                 {{"class", "AiTransition"},
                  {"init", InitFile({{"m_panel", "string", "w4_z04_n200.fly"},
                                     {"m_interpolator", "string", "global.transition_interpolator"},
                                     {"m_video", "string", "w4_z04_n200.fly.states.to230"},
                                     {"m_hotspot", "string", "NULL"},
                                     {"m_dest_world", "u32", "4"},
                                     {"m_dest_zone", "u32", "4"},
                                     {"m_dest_node", "u32", "230"}})
                               .Text()}});
        for (const char* h : {"h0", "h1", "h2", "h3"})
            node.Add(h, "geometry");
        node.Add("logic", "ai", {{"class", "w4_z04_n200"}, {"init", InitFile(Keys200()).Text()}});
        Describe(node);
    }
    static std::string MaskState() { return ai::ResPtr(kMaskLayer).Cast<tavik::TextureBox>()->GetCurrentStateName(); }
    // Puts the layer back to its default state, so that a lowered mask seen afterwards was lowered
    // by the node just entered and not left over from an earlier pass.
    static void RaiseMask()
    {
        ai::ResPtr layer(kMaskLayer);
        ai::LayerSetState(layer, oxa::BasicString("state_default"));
    }
};

} // namespace ai_bench
