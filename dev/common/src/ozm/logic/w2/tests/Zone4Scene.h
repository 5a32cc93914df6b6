/*
 * Builds the two matching halves of a bench node: key tables that become the text of an init file,
 * and context tables whose rows the key values point at. The names are plain strings repeated on
 * both sides, so renaming a row means changing the key value that leads to it. Key values are full
 * paths, while rows are named relative to their context. The ambient sounds differ in that their
 * rows live in a shared context and not in the node.
 */
#pragma once

// The resources and init files on the bench of zone 4's herbivore in the
// way, node 030's footprint and zone 3's ambient sounds of node 073. The
// tests of each class and the fuzz targets share them.

#include "NodeTable.h"
#include "Zone3Scene.h"

#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <string>

namespace ai_bench::zone4 {

using zone3::In;
using zone3::Indexed;

// The herbivore stands at a node of its own on the bench.
constexpr const char* kHerbivore = "w2_z04_n020";
constexpr const char* kFootprint = "w2_z04_n030";
constexpr const char* kAmbient = "w2_z03_n073";
constexpr const char* kFirstVisit = "global.state.dremmon_general.firstTime_w2_z04_n030";
constexpr const char* kPuzzleOver = "global.state.comm1_puzzle.puzzle_over";

// The chance is text because it goes into the init file as written; a test can pass "0" or "1" in
// place of the default.
inline KeyTable HerbivoreKeys(const std::string& chance = "0.5")
{
    const auto at = [](const char* name) { return In(kHerbivore, name); };
    return {{Indexed("m_herbivore_panel", 0), "string", at("stand")},
            {Indexed("m_herbivore_panel", 1), "string", at("leave")},
            {Indexed("m_herbivore_panel_state", 0), "string", at("stand.states.idle")},
            {Indexed("m_herbivore_panel_state", 1), "string", at("leave.states.walk")},
            {"m_probability_of_seeing_herbivore", "f32", chance},
            {"m_hotspot_behind", "string", at("h_behind")}};
}

inline void AddHerbivoreResources(ContextTable& table)
{
    // The state names complete the paths of HerbivoreKeys: idle under stand is reached there as
    // stand.states.idle.
    table.Add("stand", "panel", {{"states", "idle:6"}})
        .Add("leave", "panel", {{"states", "walk:8"}})
        .Add("h_behind", "geometry", {{"distance", "60"}});
}

inline KeyTable FootprintKeys()
{
    const auto at = [](const char* name) { return In(kFootprint, name); };
    return {{"herbivore_panel", "string", at("herbivore")},
            {"footprint_panel", "string", at("footprint")},
            {"herbivore_panel_video", "string", at("herbivore.states.walk")},
            {"footprint_panel_texture", "string", at("footprint.states.print")}};
}

inline void AddFootprintResources(ContextTable& table)
{
    table.Add("herbivore", "panel", {{"states", "walk:6"}}).Add("footprint", "panel", {{"states", "blank:1 print:1"}});
}

inline std::string AmbientSound(uint32_t i) { return "shared.sound.ambient" + std::to_string(i); }

inline KeyTable AmbientKeys()
{
    KeyTable keys;
    // Nine sounds, indices 0 to 8. AmbientShared has to add the same nine, and the interval test
    // lists nine expected values.
    for (uint32_t i = 0; i < 9; ++i)
        keys.push_back({Indexed("m_sounds", i), "string", AmbientSound(i)});
    keys.push_back({"m_puzzle_over_variable", "string", kPuzzleOver});
    return keys;
}

// The first-visit flag starts true, since the footprint test expects its first arrival to play the
// herbivore and clear it. The puzzle flag has no value; the tests rely on the sounds running until
// they set it.
inline ContextTable Zone4Global()
{
    return ContextTable("global")
        .Add("state.dremmon_general.firstTime_w2_z04_n030", "variable", {{"type", "bool"}, {"value", "1"}})
        .Add("state.comm1_puzzle.puzzle_over", "variable", {{"type", "bool"}});
}

inline ContextTable AmbientShared()
{
    ContextTable table("shared");
    for (uint32_t i = 0; i < 9; ++i)
        table.Add("sound.ambient" + std::to_string(i), "sound");
    return table;
}

} // namespace ai_bench::zone4
