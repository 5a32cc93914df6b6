#pragma once

// The bridge to node 140 on the bench: the reel's node 20, the bridge's
// panel node 10, node 140 across it and node 50 with no logic, with the
// bridge and bathysphere variables, for the bridge's tests and the zone's
// runs.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>

#include <ozm_tavik/TextureBox.h>

#include "world/LayerRecord.h"

#include <gtest/gtest.h>

namespace ai_bench::bridge_scene {

inline constexpr const char* kBridgeUp = "global.state.zone6.bridge_up";
inline constexpr const char* kBathy = "global.state.zone6.bathy_state";
inline constexpr const char* kRail = "w4_z06_n020.reel_r";
inline constexpr const char* kDescent = "w4_z06_n020.pont.states.descend";
inline constexpr const char* kTurn = "w4_z06_n020.bobine.states.turn";
inline constexpr const char* kToBridgeEnd = "w4_z06_n020.h_to_w4_z06_n140";

inline KeyTable ReelKeys()
{
    return {{"m_pont_panel", "string", "w4_z06_n020.pont"},
            {"m_pontDescend_panel_video", "string", kDescent},
            {"m_bobine_panel", "string", "w4_z06_n020.bobine"},
            {"m_bobine_panel_state", "string", kTurn},
            {"m_bobine_r", "string", kRail},
            {"m_bobine_h", "string", "w4_z06_n020.reel_h"},
            {"m_h_to_w4_z06_n140", "string", kToBridgeEnd},
            {"m_w4_z06_n140_bridgeUp", "string", kBridgeUp},
            {"m_bathy_state", "string", kBathy},
            {"m_bathy_panel", "string", "w4_z06_n020.bathy"},
            {"m_bathy_panel_state[0]", "string", "w4_z06_n020.bathy.states.docked"},
            {"m_bathy_panel_state[1]", "string", "w4_z06_n020.bathy.states.away"}};
}

inline KeyTable PanelKeys()
{
    return {{"m_w4_z06_n140_bridgeUp", "string", kBridgeUp},
            {"m_pont_panel", "string", "w4_z06_n010.pont"},
            {"m_pont_panel_state[0]", "string", "w4_z06_n010.pont.states.up"},
            {"m_pont_panel_state[1]", "string", "w4_z06_n010.pont.states.down"}};
}

inline KeyTable FarSideKeys()
{
    return {{"m_h_to_w4_z06_n020", "string", "w4_z06_n140.h_to_w4_z06_n020"},
            {"m_w4_z06_n140_bridgeUp", "string", kBridgeUp},
            {"m_layer_default", "string", "global.bridge_layer"},
            {"m_layer_PontBas", "string", "bas"},
            {"m_layer_PontHaut", "string", "haut"}};
}

// The bridge's nodes, the bridge up. Needs the standard global context.
inline void MakeBridgeNodes(Bench& bench)
{
    bench.Describe(ContextTable("global")
                   .Add("state.zone6.bridge_up", "variable", {{"type", "bool"}, {"value", "1"}})
                   .Add("state.zone6.bathy_state", "variable", {{"type", "bool"}}));
    tavik::TextureBox* layer = ai_test::MakeLayer(ai_test::LayerRecord{{"state_default", "haut", "bas"}});
    ASSERT_NE(nullptr, layer);
    bench.Place(*bench.Manager()->GetGlobalContext(), "bridge_layer", layer);
    bench.Describe(ContextTable("w4_z06_n020")
                   .Add("pont", "panel", {{"states", "descend:20"}})
                   .Add("bobine", "panel", {{"states", "turn:30"}})
                   .Add("bathy", "panel", {{"states", "docked:2 away:2"}})
                   .Add("reel_r", "rail")
                   .Add("reel_h", "geometry", {{"distance", "40"}})
                   .Add("h_to_w4_z06_n140", "geometry", {{"distance", "60"}})
                   .Add("node", "ai", {{"class", "w4_z06_n020"}, {"init", InitFile(ReelKeys()).Text()}}));
    // A node with no logic, where the tests set the bridge between
    // visits: every view writes back the value it read as it is left.
    bench.Describe(ContextTable("w4_z06_n050"));
    bench.Describe(ContextTable("w4_z06_n010")
                   .Add("pont", "panel", {{"states", "up:2 down:2"}})
                   .Add("node", "ai", {{"class", "w4_z06_n010"}, {"init", InitFile(PanelKeys()).Text()}}));
    bench.Describe(ContextTable("w4_z06_n140")
                   .Add("h_to_w4_z06_n020", "geometry")
                   .Add("node", "ai", {{"class", "w4_z06_n140"}, {"init", InitFile(FarSideKeys()).Text()}}));
}

} // namespace ai_bench::bridge_scene
