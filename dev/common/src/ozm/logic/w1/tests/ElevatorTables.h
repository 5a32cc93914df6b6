/*
 * Builds everything a landing needs from its node name: LandingKeys lists the init keys as paths,
 * and LandingTable describes the panels, geometries and variables behind the paths under the node,
 * with the keys embedded as the init text of its logic. The name "w1_z01_n040" selects the upper
 * layout and any other name the lower one. Paths and entry names are matched as plain strings, so
 * renaming one means renaming the other.
 */
#pragma once
// The elevator landings' tables, shared by the landing and cabin tests: the
// state variables, each landing's init keys and its context.
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <string>

namespace ai_bench {

inline constexpr const char* kHere = "global.state.welkmoor_general.elevator_at_n040";
inline constexpr const char* kThere = "global.state.welkmoor_general.elevator_at_n190";
inline constexpr const char* kLastNode = "global.state.game.last_node";
inline constexpr const char* kDoorsOpen = "global.state.welkmoor_general.z01_n040_door_open";
inline constexpr const char* kTimerValue = "global.state.welkmoor_general.z01_n040_timer";

// Takes the node name without a trailing dot. LandingKeys appends these rows last, so a change
// here changes the end of both landings' key lists.
inline KeyTable LeverKeys(const std::string& node)
{
    return {{"m_lever_panel", "string", node + ".lever"},
            {"m_lever_panel_state", "string", node + ".lever.states.pull"},
            {"m_rail", "string", node + ".rail"},
            {"m_railHotspot", "string", node + ".grab"},
            {"m_railSensitivity", "f32", "0.5"}};
}

inline KeyTable LandingKeys(const std::string& node)
{
    const std::string n = node + ".";
    KeyTable keys;
    const bool upper = node == "w1_z01_n040";
    if (upper) {
        keys = {{"m_elevator_coming_panel", "string", n + "coming"},
                {"m_elevator_coming_panel_state", "string", n + "coming.states.c"},
                {"m_elevator_panel[0]", "string", n + "door0"},
                {"m_elevator_panel[1]", "string", n + "door1"},
                {"m_elevator_panel_state[0][0]", "string", n + "door0.states.arrive"},
                {"m_elevator_panel_state[0][1]", "string", n + "door0.states.d"},
                {"m_elevator_panel_state[1][0]", "string", n + "door1.states.arrive"},
                {"m_elevator_panel_state[1][1]", "string", n + "door1.states.d"}};
    } else {
        // The lower landing names one video per door leaf, so its state keys have a single index
        // where the upper ones have two, for the arrival and for the door's own movement.
        keys = {{"m_elevator_panel[0]", "string", n + "door0"},
                {"m_elevator_panel[1]", "string", n + "door1"},
                {"m_elevator_panel_state[0]", "string", n + "door0.states.d"},
                {"m_elevator_panel_state[1]", "string", n + "door1.states.d"}};
    }
    // ij[4] is the second index: in "[1][0]" it is '0', which gives kf_open, and in "[1][1]" it is
    // '1', which gives kf_closed. Both leaves therefore share the same two key frames.
    for (const char* ij : {"[0][0]", "[0][1]", "[1][0]", "[1][1]"})
        keys.push_back({std::string("m_elevator_panel_state_kf") + ij, "string",
                        n + (ij[4] == '0' ? "kf_open" : "kf_closed")});
    // Pushed here and not with the other upper keys below, which keeps it between the key frames
    // and the hotspot in the list.
    if (upper)
        keys.push_back({"m_elevator_panel_state_kf_to_play_next_video", "string", "NULL"});
    keys.push_back({"m_h_to_w1_z01_n290", "string", n + "to_cabin"});
    keys.push_back({"m_elevator_at_n040Variable", "string", kHere});
    keys.push_back({"m_elevator_at_n190Variable", "string", kThere});
    keys.push_back({"m_last_node_variable", "string", kLastNode});
    if (upper) {
        keys.push_back({"m_timer_valueVariable", "string", kTimerValue});
        keys.push_back({"m_timer_length", "u32", "10000"});
        keys.push_back({"m_door_openedVariable", "string", kDoorsOpen});
        keys.push_back({"m_WaterTrailPanel", "string", "NULL"});
        keys.push_back({"m_WaterTrailVideo", "string", "NULL"});
        keys.push_back({"m_WaterTrailStartFrame", "u32", "0"});
    } else {
        keys.push_back({"m_timer_length", "u32", "10000"});
        keys.push_back({"m_interpolatorFlashingLight", "string", "global.flash"});
    }
    for (const InitKey& key : LeverKeys(node))
        keys.push_back(key);
    return keys;
}

// The landing's node: a lever of 21 frames, two door leaves opening at frame
// 10 and closed again at 20, the hotspot into the cabin.
inline ContextTable LandingTable(const std::string& node)
{
    // One table serves both layouts, so "coming" and the arrive states exist on the lower landing
    // as well, though its keys do not name them. The key frames 10 and 20 lie within the 30 frames
    // of d. Paths that begin with "global." are not described here and must come from the global
    // context.
    ContextTable table(node);
    table.Add("lever", "panel", {{"states", "pull:21"}})
        .Add("rail", "rail")
        .Add("grab", "geometry")
        .Add("to_cabin", "geometry")
        .Add("kf_open", "variable", {{"value", "10"}})
        .Add("kf_closed", "variable", {{"value", "20"}})
        .Add("door0", "panel", {{"states", "arrive:8 d:30"}})
        .Add("door1", "panel", {{"states", "arrive:8 d:30"}})
        .Add("coming", "panel", {{"states", "c:8"}})
        .Add("logic", "ai", {{"class", node}, {"init", InitFile(LandingKeys(node)).Text()}});
    return table;
}

} // namespace ai_bench
