/*
 * Builds the glow board's node from two halves that have to agree. BoardKeys gives the init file
 * as keys, types and values, BoardResources makes the geometries, panels and videos that those
 * values name, and BoardNode joins the two by turning the keys into text for the logic. Only the
 * names tie the halves together, so a resource renamed or a row lengthened in one has to change in
 * the other. The puzzle variables are referred to by the keys but are not among the resources made
 * here.
 */
#pragma once

// The glow board on the bench: its rows of conductors, glows and cables,
// and an init file that reads the three consoles' variables.

#include "ConsoleScene.h"

#include <cstdint>
#include <string>

namespace ai_bench::rockship {

inline KeyTable BoardKeys()
{
    // Names a resource on the board's own node; values that go through Puzzle instead name
    // variables kept outside it.
    const auto at = [](const std::string& name) { return In(kBoard, name); };
    KeyTable keys;
    // The garden row has four conductors, garden0 to garden3, while docking and nearest have seven
    // each; BoardResources repeats these counts.
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({Indexed("m_glowGardenConductor", i), "string", at("garden" + std::to_string(i))});
    keys.push_back({"m_glowGardenCables", "string", at("garden_cables")});
    keys.push_back({"m_gardenPower_variable", "string", Puzzle("n230_power")});
    keys.push_back({"m_gardenConsoleOn_variable", "string", Puzzle("n230_console_is_on")});
    for (uint32_t i = 0; i < 7; ++i)
        keys.push_back({Indexed("m_glowDockingConductor", i), "string", at("docking" + std::to_string(i))});
    keys.push_back({"m_glowDockingCables", "string", at("docking_cables")});
    keys.push_back({"m_dockingPower_variable", "string", Puzzle("n070_power")});
    keys.push_back({"m_dockingConsoleOn_variable", "string", Puzzle("n070_console_is_on")});
    for (uint32_t i = 0; i < 7; ++i)
        keys.push_back({Indexed("m_glowNearestConductor", i), "string", at("nearest" + std::to_string(i))});
    keys.push_back({"m_glowNearestCables", "string", at("nearest_cables")});
    keys.push_back({"m_nearestPower_variable", "string", Puzzle("z04n130_power")});
    keys.push_back({"m_nearestConsoleOn_variable", "string", Puzzle("z04n130_console_is_on")});
    keys.push_back({"m_glowFuse", "string", at("fuse")});
    for (uint32_t i = 0; i < 2; ++i)
        keys.push_back({Indexed("m_cable_panel", i), "string", at("cable" + std::to_string(i))});
    // The two cable states are the separate videos plug0 and plug1, since the cable panels are
    // added without states of their own.
    for (uint32_t i = 0; i < 2; ++i)
        keys.push_back({Indexed("m_cable_panel_state", i), "string", at("plug" + std::to_string(i))});
    keys.push_back({"m_fuseState_variable", "string", Puzzle("breaker_ok")});
    keys.push_back({"m_glowMusicalInstrument", "string", at("instrument")});
    keys.push_back({"m_glowElevator", "string", at("elevator")});
    keys.push_back({"m_glowFigurines", "string", at("figurines")});
    keys.push_back({"m_selectorState_variable", "string", Puzzle("selecteur_position")});
    keys.push_back({"m_timeToStart", "u32", "100"});
    for (const char* speed : {"m_garden_fade_speed", "m_docking_fade_speed", "m_nearest_fade_speed", "m_fuse_fade_speed",
                              "m_muse_fade_speed", "m_elevator_fade_speed", "m_figurines_fade_speed"})
        keys.push_back({speed, "u32", "20"});
    return keys;
}

inline ContextTable BoardResources()
{
    ContextTable table(kBoard);
    for (const char* row : {"garden", "docking", "nearest"}) {
        table.Add(std::string(row) + "_cables", "geometry", {{"distance", "80"}});
        // Wrapping the name in std::string makes == compare text, where two char pointers would
        // compare addresses. The garden row thus stops at garden3 and the docking row at docking6.
        for (uint32_t i = 0; i < (std::string(row) == "garden" ? 4u : 7u); ++i)
            table.Add(row + std::to_string(i), "geometry", {{"distance", "80"}});
    }
    for (const char* glow : {"fuse", "instrument", "elevator", "figurines"})
        table.Add(glow, "geometry", {{"distance", "80"}});
    for (uint32_t i = 0; i < 2; ++i)
        table.Add("cable" + std::to_string(i), "panel").Add("plug" + std::to_string(i), "video", {{"frames", "5"}});
    return table;
}

inline ContextTable BoardNode() { return WithLogic(BoardResources(), InitFile(BoardKeys()).Text()); }

} // namespace ai_bench::rockship
