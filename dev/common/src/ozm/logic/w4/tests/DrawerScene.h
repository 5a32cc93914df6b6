#pragma once

// The node before the colour-ball board on the bench: its init file, the
// drawer (an actor) and its layer, sound and block, for the drawer's tests
// and the zone's runs.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>

#include <ozm_ai_w4/w4_z06_n060.h>

#include <ozm_tavik/TextureBox.h>
#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmClip.h>
#include <ozm_tavik/VolmModel.h>

#include <volm/Clip.h>

#include "world/LayerRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace ai_bench::drawer_scene {

using ai::ResPtr;

inline constexpr const char* kDream = "global.state.game.dreamworld";
inline constexpr const char* kDrawerSound = "shared.sound.w4_z06_n061_p_porte_ouvre";
inline constexpr const char* kDoor = "w4_z06_n060.h_to_w4_z06_n130";

inline KeyTable DrawerKeys(const std::string& solved)
{
    return {{"m_dreamworld_variable", "string", kDream},
            {"m_doorHotspot", "string", kDoor},
            {"m_puzzleHotspot[0]", "string", "w4_z06_n060.to_board"},
            {"m_puzzleHotspot[1]", "string", "w4_z06_n060.to_board_dream"},
            {"m_isPuzzleSolved_variable", "string", solved},
            {"m_layer", "string", "global.drawer_layer"},
            {"m_state[0]", "string", "closed"},
            {"m_state[1]", "string", "open"},
            {"m_memories02AnimMac", "string", "global.drawer"},
            {"m_memories02AnimClip", "string", "global.cursor.hand.drawer_open"}};
}

// The drawer is an actor of the hand's model, playing a clip of its own
// made of the hand's idle motion (the hand's clips are the controls'). The
// clip loops until the node says otherwise.
inline void PlaceDrawer(Bench& bench)
{
    auto* model = ResPtr("global.cursor.hand").Cast<tavik::VolmModel>();
    ASSERT_NE(nullptr, model);
    tavik::VolmClip* idle = ResPtr("global.cursor.hand.idle").Cast<tavik::VolmClip>();
    ASSERT_NE(nullptr, idle);
    oxa::RefPtr<VOLM::Clip> clip(VOLM::Clip::Create(0, idle->GetClip()->GetAnimation(0), true));
    model->AddClip("drawer_open", clip.Get());
    auto* actor = new tavik::VolmActor();
    actor->SetModel(model);
    ASSERT_TRUE(actor->CreateActor());
    bench.Place(*bench.Manager()->GetGlobalContext(), "drawer", actor);
}

// Node 60 with the drawer node reading the solved flag `solved` (a global
// variable the caller makes), and node 130 beyond it. Needs the standard
// global context.
inline void MakeDrawerNode(Bench& bench, const std::string& solved)
{
    bench.Describe(ContextTable("global").Add("state.game.dreamworld", "variable", {{"type", "bool"}}));
    bench.Describe(ContextTable("shared").Add("sound.w4_z06_n061_p_porte_ouvre", "sound"));
    tavik::TextureBox* layer = ai_test::MakeLayer(ai_test::LayerRecord{{"state_default", "closed", "open"}});
    ASSERT_NE(nullptr, layer);
    bench.Place(*bench.Manager()->GetGlobalContext(), "drawer_layer", layer);
    PlaceDrawer(bench);
    bench.Describe(ContextTable("w4_z06_n060")
                       .Add("h_to_w4_z06_n130", "geometry")
                       .Add("to_board", "geometry")
                       .Add("to_board_dream", "geometry")
                       .Add("snd_setvar_tiroir_true", "block")
                       .Add("node", "ai", {{"class", "w4_z06_n060"}, {"init", InitFile(DrawerKeys(solved)).Text()}}));
    bench.Describe(ContextTable("w4_z06_n130"));
}

} // namespace ai_bench::drawer_scene
