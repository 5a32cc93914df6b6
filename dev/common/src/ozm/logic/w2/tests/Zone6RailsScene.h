/*
 * Builds four rail-driven nodes from two halves that must agree: a key table, which becomes the
 * init text of the node's logic, and a function adding the resources those keys name. RailNode
 * joins the halves into one node description. Keys hold paths made by In from the node and an
 * entry name, while the resource functions give the entry name alone, so renaming an entry means
 * changing both places. The canvas also relies on a variable outside its node, which CanvasGlobal
 * supplies.
 */
#pragma once

// The resources and init files on the bench of zone 6's canvas (node 090),
// chests (nodes 120 and 150) and drawing (node 140). The tests of each
// class and the fuzz targets share them.

#include "NodeTable.h"
#include "Zone3Scene.h"

#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <cstdint>
#include <string>

namespace ai_bench::zone6 {

using zone3::In;
using zone3::Indexed;

constexpr const char* kCanvas = "w2_z06_n090";
constexpr const char* kChest120 = "w2_z06_n120";
constexpr const char* kDrawing = "w2_z06_n140";
constexpr const char* kChest150 = "w2_z06_n150";
// Has to spell the same path as the entry added by CanvasGlobal: the table name global, a dot,
// then the entry's name.
constexpr const char* kCanvasOpen = "global.state.dremmon_general.w2_z06_n090_toileopened";
// Both key frames lie inside the 40-frame lifting video and short of its end, so a stop at frame
// 30 or 38 can be told from a video that simply ran out.
constexpr uint32_t kHalfOpenFrame = 30;
constexpr uint32_t kOpenFrame = 38;
constexpr uint32_t kChestOpenFrame = 25;

// The rows stand in the order in which the class reads its keys. EachClassReadsItsKeysInOrder
// compares the two, so rows cannot be moved freely. Two keys, m_hotspotToile and m_hs_toile, share
// the hotspot h_toile.
inline KeyTable CanvasKeys()
{
    const auto at = [](const char* name) { return In(kCanvas, name); };
    return {{"m_toile_panel", "string", at("toile")},
            {"m_toileBalance_panel_video", "string", at("toile.states.sway")},
            {"m_toileSouleve_panel_video", "string", at("toile.states.lift")},
            {"m_hotspotDessin", "string", at("h_dessin")},
            {"m_hotspotToile", "string", at("h_toile")},
            {"m_r_toile", "string", at("r_toile")},
            {"m_hs_toile", "string", at("h_toile")},
            {"m_h_to_w2_z06_n092", "string", at("h_to_w2_z06_n092")},
            {"m_h_to_w2_z06_n094", "string", at("h_to_w2_z06_n094")},
            {"m_posStayOpen", "f32", "0.8"},
            {"m_rail_sensibility", "f32", "0.3"},
            {"m_toileOpen_variable", "string", kCanvasOpen},
            {"m_toileBalance_panel_video_kf_HalfOpen", "string", at("kf_half")},
            {"m_toileSouleve_panel_video_kf_Open", "string", at("kf_open")}};
}

inline void AddCanvasResources(ContextTable& table)
{
    // The key frames are u32 variables because their keys hold a resource path, not a number.
    table.Add("toile", "panel", {{"states", "sway:10 lift:40"}})
        .Add("kf_half", "variable", {{"type", "u32"}, {"value", std::to_string(kHalfOpenFrame)}})
        .Add("kf_open", "variable", {{"type", "u32"}, {"value", std::to_string(kOpenFrame)}})
        .Add("h_toile", "geometry", {{"distance", "30"}})
        .Add("h_dessin", "geometry", {{"distance", "70"}})
        .Add("r_toile", "rail")
        .Add("h_to_w2_z06_n092", "geometry", {{"distance", "60"}})
        .Add("h_to_w2_z06_n094", "geometry", {{"distance", "61"}});
}

// The critical position 0.45 and the acceleration 1.5 are the numbers behind the node 120 test:
// changing them shifts its steps at 0.44, 0.45 and 0.46 and its expected 37 frames a second.
inline KeyTable Chest120Keys()
{
    const auto at = [](const char* name) { return In(kChest120, name); };
    return {{"m_coffre_panel", "string", at("coffre")},
            {"m_coffre_panel_video", "string", at("coffre.states.open")},
            {Indexed("m_coffre_panel_state_kf", 0), "string", at("kf_closed")},
            {Indexed("m_coffre_panel_state_kf", 1), "string", at("kf_open")},
            {"m_rail", "string", at("rail")},
            {"m_hotspotRail", "string", at("hs")},
            {"m_lastNodeVariable", "string", "global.state.game.last_node"},
            {"m_rail_critical_position", "f32", "0.45"},
            {"m_rail_sensibility", "f32", "0.3"},
            {"m_fps_acceleration", "f32", "1.5"},
            {"m_hs_to_w2_z06_n121", "string", at("h_to_w2_z06_n121")}};
}

// The closed key frame is 1, not 0: frames count from 1 here, and the test expects the shut chest
// on frame 1.
inline void AddChest120Resources(ContextTable& table)
{
    table.Add("coffre", "panel", {{"states", "open:30"}})
        .Add("kf_closed", "variable", {{"type", "u32"}, {"value", "1"}})
        .Add("kf_open", "variable", {{"type", "u32"}, {"value", std::to_string(kChestOpenFrame)}})
        .Add("rail", "rail")
        .Add("hs", "geometry", {{"distance", "30"}})
        .Add("h_to_w2_z06_n121", "geometry", {{"distance", "60"}});
}

// The limit of 0.8 is bracketed by the drawing's test, which lets go at exactly 0.8 and at 0.81.
inline KeyTable DrawingKeys()
{
    const auto at = [](const char* name) { return In(kDrawing, name); };
    return {{"m_h_to_w2_z06_n143", "string", at("h_to_w2_z06_n143")},
            {"m_dessin_panel", "string", at("dessin")},
            {"m_dessinDeRoule_panel_video", "string", at("dessin.states.unroll")},
            {"m_dessin_hotspot", "string", at("hs")},
            {"m_dessin_rail", "string", at("rail")},
            {"m_posStayOpen", "f32", "0.8"}};
}

inline void AddDrawingResources(ContextTable& table)
{
    table.Add("dessin", "panel", {{"states", "unroll:20"}})
        .Add("hs", "geometry", {{"distance", "30"}})
        .Add("rail", "rail")
        .Add("h_to_w2_z06_n143", "geometry", {{"distance", "60"}});
}

// Entry names differ from node 120's chest (r_coffre and h_coffre against rail and hs), so a path
// cannot be carried from one chest to the other by changing the node alone.
inline KeyTable Chest150Keys()
{
    const auto at = [](const char* name) { return In(kChest150, name); };
    return {{"m_coffre_panel", "string", at("coffre")},
            {"m_coffreOuvre_panel_video", "string", at("coffre.states.open")},
            {"m_h_to_w2_z06_n152", "string", at("h_to_w2_z06_n152")},
            {"m_coffre_hs", "string", at("h_coffre")},
            {"m_coffre_rail", "string", at("r_coffre")},
            {"m_posStayOpen", "f32", "0.8"}};
}

inline void AddChest150Resources(ContextTable& table)
{
    table.Add("coffre", "panel", {{"states", "open:20"}})
        .Add("h_coffre", "geometry", {{"distance", "30"}})
        .Add("r_coffre", "rail")
        .Add("h_to_w2_z06_n152", "geometry", {{"distance", "60"}});
}

// The node's name is passed twice because each logic class is named like its node. The resource
// function and the key table must belong to that same node, or the keys would name entries it does
// not have.
inline ContextTable RailNode(const char* node, void (*add)(ContextTable&), const KeyTable& keys)
{
    return NodeWith(node, node, add, InitFile(keys).Text());
}

inline ContextTable CanvasGlobal()
{
    return ContextTable("global").Add("state.dremmon_general.w2_z06_n090_toileopened", "variable",
                                      {{"type", "bool"}});
}

} // namespace ai_bench::zone6
