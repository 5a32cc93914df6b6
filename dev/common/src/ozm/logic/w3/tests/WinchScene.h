/*
 * Describes three zone-4 nodes as pairs of a key table, which binds the logic's fields to paths,
 * and a node table, which creates the panels, rails and geometries at those paths. The nodes are
 * linked through global variables: the winch station is bound to both rock flags, and the bridge
 * and telescope nodes to kWheelFree. A test can thus set that flag to try the last two without
 * running the winches. The flags lie in the global context, not in these tables.
 */
#pragma once

// The zone-4 winch station and the nodes that show its result, as their
// tests describe them.

#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <string>

namespace ai_bench::w3 {

// Ends with the dot, so resource names are appended directly; the part before it must equal the
// context name in WinchNode.
inline const std::string kWinchAt = "w3_z04_n170.";
inline const std::string kRoadFree = "global.state.corvath_general.z04_n170_blockingrock_free";
inline const std::string kWheelFree = "global.state.corvath_general.z04_n110_blockingrock_up";
// The frame at which each winch stands raised.
constexpr uint32_t kRaisedFrame = 12;

inline KeyTable WinchKeys()
{
    const std::string& at = kWinchAt;
    // A path with ".states." leads to a state declared in the panel's "states" attribute:
    // "winch1.states.jammed" needs the "jammed:10" entry in WinchNode. All three "_lkf" keys share
    // the variable "raised", so the winches stop at one common frame.
    return {{"m_treuil1_panel", "string", at + "winch1"},
            {"m_treuil2_panel", "string", at + "winch2"},
            {"m_treuil3_panel", "string", at + "winch3"},
            {"m_roche_panel", "string", at + "rock"},
            {"m_manette_panel", "string", at + "lever"},
            {"m_treuil1_panel_video_bloque", "string", at + "winch1.states.jammed"},
            {"m_treuil1_panel_video_tourne", "string", at + "winch1.states.turn"},
            {"m_treuil1_panel_video_tourne_lkf", "string", at + "raised"},
            {"m_treuil2_panel_video_tourne", "string", at + "winch2.states.turn"},
            {"m_treuil2_panel_video_tourne_lkf", "string", at + "raised"},
            {"m_treuil3_panel_video_tourne", "string", at + "winch3.states.turn"},
            {"m_treuil3_panel_video_tourne_lkf", "string", at + "raised"},
            {"m_roche_panel_video_deprise", "string", at + "rock.states.loose"},
            {"m_manette_panel_video_active", "string", at + "lever.states.pull"},
            {"m_blockingroad_rock_free", "string", kRoadFree},
            {"m_blockingwheel_rock_free", "string", kWheelFree},
            {"m_lever_rail", "string", at + "lever_rail"},
            {"m_lever_hotspot", "string", at + "lever_hotspot"}};
}

inline ContextTable WinchNode()
{
    // The raised frame, 12, lies inside the 20 frames of each "turn" state, so a winch reaches it
    // before its video ends. Keep kRaisedFrame below that length.
    return ContextTable("w3_z04_n170")
        .Add("winch1", "panel", {{"states", "jammed:10 turn:20"}})
        .Add("winch2", "panel", {{"states", "turn:20"}})
        .Add("winch3", "panel", {{"states", "turn:20"}})
        .Add("rock", "panel", {{"states", "loose:10"}})
        .Add("lever", "panel", {{"states", "pull:21"}})
        .Add("raised", "variable", {{"value", std::to_string(kRaisedFrame)}})
        .Add("lever_rail", "rail")
        .Add("lever_hotspot", "geometry", {{"distance", "40"}})
        .Add("zlogic", "ai", {{"class", "w3_z04_n170"}, {"init", InitFile(WinchKeys()).Text()}});
}

inline KeyTable BridgeKeys()
{
    // Here m_blockingroad_rock_free is bound to kWheelFree, while the winch station binds a key of
    // the same name to kRoadFree. Go by the path, not the key, when setting up a test.
    return {{"m_rocheflottante_panel", "string", "w3_z04_n160.rock"},
            {"m_rocheflottante_panel_video", "string", "w3_z04_n160.rock.states.bridge"},
            {"m_blockingroad_rock_free", "string", kWheelFree}};
}

inline ContextTable BridgeNode()
{
    // Offers two states, but the keys bind only "bridge"; "float" gives the rock something else to
    // show before the logic acts.
    return ContextTable("w3_z04_n160")
        .Add("rock", "panel", {{"states", "float:4 bridge:4"}})
        .Add("zlogic", "ai", {{"class", "w3_z04_n160"}, {"init", InitFile(BridgeKeys()).Text()}});
}

inline KeyTable TelescopeHotspotKeys()
{
    // The same flag as in BridgeKeys, so one write to kWheelFree reaches both nodes.
    return {{"m_blockingroad_rock_free", "string", kWheelFree},
            {"m_hotspotTelescope", "string", "w3_z04_n190.telescope"},
            {"m_nodeToGo[0]", "u32", "3"},
            {"m_nodeToGo[1]", "u32", "4"},
            {"m_nodeToGo[2]", "u32", "200"}};
}

// The default init is built anew at each call that omits it; a test passes its own text to try
// other keys against the same geometry.
inline ContextTable TelescopeHotspotNode(const std::string& init = InitFile(TelescopeHotspotKeys()).Text())
{
    return ContextTable("w3_z04_n190")
        .Add("telescope", "geometry")
        .Add("zlogic", "ai", {{"class", "w3_z04_n190"}, {"init", init}});
}

} // namespace ai_bench::w3
