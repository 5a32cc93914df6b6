/*
 * Builds what a test needs to put an elevator landing on the bench: the global variables, the init
 * keys of the landing's logic and the node's own resources. LandingKeys refers to resources and
 * variables by path string only, so its names have to match the entries made in LandingTable and
 * LandingGlobals. A test makes the keys first and passes them to LandingTable, which writes them
 * as init text into the node's "logic" entry. Two shapes are built: w5_z01_n040 with two door
 * panels, and for any other name a landing with a single one.
 */
#pragma once
// The elevator landings' tables, shared by the landing, cabin and journey
// tests: the state variables, each landing's init keys and its context.
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <string>

namespace ai_bench::w5 {

// Full paths, as keys and tests use them. LandingGlobals declares the same variables without the
// "global." prefix, because its table already carries that context name, so a rename has to be
// made in both places.
inline constexpr const char* kLastNode = "global.state.game.last_node";
inline constexpr const char* kPower = "global.state.welkmoor_general.power_row5";
inline constexpr const char* kElevatorAtN040 = "global.state.welkmoor_general.elevator_at_n040";
inline constexpr const char* kElevatorAtN190 = "global.state.welkmoor_general.elevator_at_n190";
// LandingTable writes these numbers into its state descriptions, so a test that uses them stays in
// step with the videos it plays. The key frame 10 has to lie within the 20 frames of the door's
// move state.
inline constexpr uint32_t kLeverFrames = 101;
inline constexpr uint32_t kDoorFrames = 20;
inline constexpr uint32_t kDoorKeyFrame = 10;

inline std::string DoorOpenVariable(const std::string& node) { return "global.state.welkmoor_general." + node + "_door"; }
// Takes the bare node name: "w5_z02_n130" gives "global.state.welkmoor_general.w5_z02_n130_timer".
inline std::string DoorTimerVariable(const std::string& node)
{
    return "global.state.welkmoor_general." + node + "_timer";
}

// The state variables every landing and the cabin use.
inline ContextTable LandingGlobals()
{
    ContextTable table("global");
    table.Add("state.game.last_node", "variable", {{"type", "string"}})
        .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
        .Add("state.welkmoor_general.power_row5", "variable", {{"type", "bool"}})
        .Add("state.welkmoor_general.elevator_at_n040", "variable", {{"type", "bool"}})
        .Add("state.welkmoor_general.elevator_at_n190", "variable", {{"type", "bool"}})
        .Add("transition_interpolator", "interpolator", {{"duration", "50"}});
    // The door flag and timer exist for these two nodes alone. LandingKeys called with another
    // name would point at variables that this table does not declare.
    for (const char* node : {"w5_z01_n040", "w5_z02_n130"})
        table.Add(std::string("state.welkmoor_general.") + node + "_door", "variable", {{"type", "bool"}})
            .Add(std::string("state.welkmoor_general.") + node + "_timer", "variable", {{"type", "u32"}});
    return table;
}

// The node name comes without its dot here. The paths match the lever, rail and grab entries of
// LandingTable.
inline KeyTable LeverKeys(const std::string& node)
{
    return {{"m_lever_panel", "string", node + ".lever"},
            {"m_lever_panel_state", "string", node + ".lever.states.pull"},
            {"m_rail", "string", node + ".rail"},
            {"m_railHotspot", "string", node + ".grab"},
            {"m_railSensitivity", "f32", "0.5"}};
}

// The keys of a door landing, w5_z01_n040 or w5_z02_n130, its own first.
inline KeyTable LandingKeys(const std::string& node, uint32_t timerLength = 10000)
{
    const std::string n = node + ".";
    KeyTable keys;
    // Both branches assign the whole list, so they have to come before the keys appended below.
    // The first shape has an open and a close state on each of two panels; the second has one move
    // state and a variable holding its key frame.
    if (node == "w5_z01_n040")
        keys = {{"m_elevator_panel[0]", "string", n + "door0"},
                {"m_elevator_panel[1]", "string", n + "door1"},
                {"m_elevator_panel_state[0][0]", "string", n + "door0.states.open"},
                {"m_elevator_panel_state[0][1]", "string", n + "door0.states.close"},
                {"m_elevator_panel_state[1][0]", "string", n + "door1.states.open"},
                {"m_elevator_panel_state[1][1]", "string", n + "door1.states.close"}};
    else
        keys = {{"m_elevator_panel", "string", n + "door0"},
                {"m_elevator_panel_state", "string", n + "door0.states.move"},
                {"m_elevator_panel_state_kf", "string", n + "kf"}};
    for (const InitKey& key : KeyTable{{"m_h_to_w5_z01_n290", "string", n + "to_cabin"},
                                   {"m_last_node_variable", "string", kLastNode},
                                   {"m_door_openedVariable", "string", DoorOpenVariable(node)},
                                   {"m_timer_valueVariable", "string", DoorTimerVariable(node)},
                                   {"m_timer_length", "u32", std::to_string(timerLength)}})
        keys.push_back(key);
    // The power variable and the glow belong to w5_z01_n040, and LandingTable adds a "glow"
    // geometry for that node alone.
    if (node == "w5_z01_n040") {
        keys.push_back({"m_power_puzzle_row5Variable", "string", kPower});
        keys.push_back({"m_power_glow", "string", n + "glow"});
    }
    for (const InitKey& key : LeverKeys(node))
        keys.push_back(key);
    return keys;
}

// The landing's context; `logicClass` is the node's own unless given.
inline ContextTable LandingTable(const std::string& node, const KeyTable& keys)
{
    // With 20 frames the double door's panels are described as "open:20 close:20" and the single
    // door as "move:20".
    const std::string frames = std::to_string(kDoorFrames);
    ContextTable table(node);
    if (node == "w5_z01_n040")
        table.Add("door0", "panel", {{"states", "open:" + frames + " close:" + frames}})
            .Add("door1", "panel", {{"states", "open:" + frames + " close:" + frames}})
            .Add("glow", "geometry", {{"distance", "300"}});
    else
        table.Add("door0", "panel", {{"states", "move:" + frames}})
            .Add("kf", "variable", {{"value", std::to_string(kDoorKeyFrame)}});
    // The logic's class is the node's own name. The key text is made during this call, so a test
    // that wants other keys has to change its list before it passes it in.
    table.Add("lever", "panel", {{"states", "pull:" + std::to_string(kLeverFrames)}})
        .Add("rail", "rail")
        .Add("grab", "geometry")
        .Add("to_cabin", "geometry", {{"distance", "80"}})
        .Add("logic", "ai", {{"class", node}, {"init", InitFile(keys).Text()}});
    return table;
}

} // namespace ai_bench::w5
