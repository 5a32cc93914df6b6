/*
 * Describes zone 1 nodes as data, in two matching halves. The key functions list the init keys a
 * logic object is given, with the resource paths they hold, and the Add functions declare panels,
 * geometry and logic entries under the same names in a ContextTable. A caller turns a key table
 * into init text and hands it to the matching Add function, which declares the resources first and
 * the logic after them. State that several nodes share sits in the table built for the global
 * context, and the path constants point into it. A name or state count changed in one half has to
 * change in the other.
 */
#pragma once

// Zone 1's nodes beside the shipwreck puzzle on the bench: the trap of node
// 140, the landing scavenger of node 150, the rigging of node 170, the
// flying scavengers and the pitching deck. The tests and the fuzz target
// share them.

#include "Zone3Scene.h"

#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <cstdint>
#include <string>

namespace ai_bench::zone1 {

using zone3::In;
using zone3::Indexed;

// The first three names also serve as the logic class in their nodes' "ai" entries, so changing
// one changes both the context and the class asked for. The sky node's entries name their own
// classes instead.
constexpr const char* kTrapNode = "w2_z01_n140";
constexpr const char* kScavengerNode = "w2_z01_n150";
constexpr const char* kDeckNode = "w2_z01_n170";
constexpr const char* kSkyNode = "w2_z01_n010";
// Full path, with the context name in front. Zone1Global declares the same variable without
// "global.", so the two spellings have to be kept in step.
constexpr const char* kTrapOpen = "global.state.dremmon_general.shipwreck_piege_ouvert";
constexpr const char* kFirstTime = "global.state.dremmon_general.firstTime_w2_z01_n150";
// Order matters: FlyKeys writes element i under index i of m_scavState_variable.
constexpr const char* kScavStates[] = {"global.state.dremmon_general.flyscav1_w2_z01",
                                       "global.state.dremmon_general.flyscav2_w2_z01",
                                       "global.state.dremmon_general.flyscav3_w2_z01"};

// Appends the index in decimal with no separator, so Num("scav", 2) gives "scav2". Key functions
// and resource functions both build names this way, which keeps them equal.
inline std::string Num(const std::string& name, uint32_t i) { return name + std::to_string(i); }

// Must be described before a node whose keys point at these variables or at the swell is entered.
inline ContextTable Zone1Global()
{
    // Of the variables only firstTime_w2_z01_n150 is given a value, so a scene begins as a first
    // visit to node 150 unless a test changes it.
    return ContextTable("global")
        .Add("state.dremmon_general.shipwreck_piege_ouvert", "variable", {{"type", "bool"}})
        .Add("state.dremmon_general.firstTime_w2_z01_n150", "variable", {{"type", "bool"}, {"value", "1"}})
        .Add("state.dremmon_general.flyscav1_w2_z01", "variable", {{"type", "u8"}})
        .Add("state.dremmon_general.flyscav2_w2_z01", "variable", {{"type", "u8"}})
        .Add("state.dremmon_general.flyscav3_w2_z01", "variable", {{"type", "u8"}})
        .Add("state.zip.has_use_zip", "variable", {{"type", "bool"}})
        .Add("swell", "interpolator", {{"duration", "100"}, {"start", "-1"}, {"end", "1"}});
}

// --- Node 140 ------------------------------------------------------------------------

inline KeyTable TrapKeys()
{
    // The two trap videos are states of one panel, while the chime has a panel of its own. The
    // state names must match those declared in AddTrapResources.
    const auto at = [](const std::string& name) { return In(kTrapNode, name); };
    return {{"m_piege_panel", "string", at("trap")},
            {"m_chime_panel", "string", at("chime")},
            {"m_piegeOuvre_panel_video", "string", at("trap.states.open")},
            {"m_piegeFerme_panel_video", "string", at("trap.states.close")},
            {"m_chime_panel_video", "string", at("chime.states.swing")}};
}

// Separate from AddTrap so that the panels can be declared without a logic object.
inline void AddTrapResources(ContextTable& table)
{
    table.Add("trap", "panel", {{"states", "open:6 close:6"}}).Add("chime", "panel", {{"states", "swing:6"}});
}

inline void AddTrap(ContextTable& table, const std::string& init)
{
    AddTrapResources(table);
    table.Add("logic", "ai", {{"class", kTrapNode}, {"init", init}});
}

// --- Node 150 ------------------------------------------------------------------------

inline KeyTable ScavengerKeys(const std::string& chance = "0.33")
{
    // The position in the videos array becomes the key's index: 0 is "land" and 3 is "fly".
    // Reordering the array would give the logic a different video for the same index.
    const auto at = [](const std::string& name) { return In(kScavengerNode, name); };
    KeyTable keys = {{"m_scav3_panel", "string", at("scav")}};
    const char* videos[] = {"land", "idle1", "idle2", "fly"};
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({Indexed("m_scav3_panel_video", i), "string", at(std::string("scav.states.") + videos[i])});
    keys.push_back({"m_hotspotTo160", "string", at("h_to_w2_z01_n160")});
    keys.push_back({"m_firstTimeInNode_variable", "string", kFirstTime});
    // The chance is passed as text and goes into the table unparsed, so a caller can supply any
    // spelling of the number.
    keys.push_back({"m_purcentOfScavThere", "f32", chance});
    return keys;
}

// The four states carry the names listed in ScavengerKeys, each 6 long.
inline void AddScavengerResources(ContextTable& table)
{
    table.Add("scav", "panel", {{"states", "land:6 idle1:6 idle2:6 fly:6"}})
        .Add("h_to_w2_z01_n160", "geometry", {{"distance", "60"}});
}

inline void AddScavenger(ContextTable& table, const std::string& init)
{
    AddScavengerResources(table);
    table.Add("logic", "ai", {{"class", kScavengerNode}, {"init", init}});
}

// --- Node 170 ------------------------------------------------------------------------

// Every rigging video is this long; the idle loops too.
constexpr uint32_t kRiggingFrames = 6;

// Lists 91 keys: 28 for the controls and panels, 61 for their videos, then 2 hotspots. Panels come
// before videos, and in the doubly indexed keys the panel index i is applied before the video
// index k. The loop bounds repeat the counts in AddDeckResources.
inline KeyTable DeckKeys()
{
    const auto at = [](const std::string& name) { return In(kDeckNode, name); };
    KeyTable keys = {{"m_winch_hs", "string", at("winch_hs")}, {"m_winch_rail", "string", at("winch_rail")}};
    for (uint32_t i = 0; i < 5; ++i)
        keys.push_back({Indexed("m_corde_panel", i), "string", at(Num("rope", i))});
    keys.push_back({"m_loquet_panel", "string", at("latch")});
    keys.push_back({"m_winch_panel", "string", at("winch")});
    for (uint32_t i = 0; i < 2; ++i)
        keys.push_back({Indexed("m_poids_panel", i), "string", at(Num("weight", i))});
    for (uint32_t i = 0; i < 2; ++i)
        keys.push_back({Indexed("m_roulette_panel", i), "string", at(Num("pulley", i))});
    keys.push_back({"m_voile1_panel", "string", at("main")});
    for (uint32_t i = 0; i < 9; ++i)
        keys.push_back({Indexed("m_voile_panel", i), "string", at(Num("sail", i))});
    for (uint32_t i = 0; i < 5; ++i)
        keys.push_back({Indexed("m_rope_panel", i), "string", at(Num("mast", i))});
    for (uint32_t i = 0; i < 5; ++i)
        for (uint32_t k = 0; k < 2; ++k)
            keys.push_back({Indexed(Indexed("m_corde_panel_video", i), k), "string",
                            at(Num("rope", i) + ".states." + Num("v", k))});
    for (uint32_t k = 0; k < 2; ++k)
        keys.push_back({Indexed("m_loquet_panel_video", k), "string", at("latch.states." + Num("v", k))});
    for (uint32_t k = 0; k < 3; ++k)
        keys.push_back({Indexed("m_winch_panel_state", k), "string", at("winch.states." + Num("v", k))});
    for (uint32_t i = 0; i < 2; ++i)
        for (uint32_t k = 0; k < 3; ++k)
            keys.push_back({Indexed(Indexed("m_poids_panel_video", i), k), "string",
                            at(Num("weight", i) + ".states." + Num("v", k))});
    for (uint32_t i = 0; i < 2; ++i)
        for (uint32_t k = 0; k < 2; ++k)
            keys.push_back({Indexed(Indexed("m_roulette_panel_video", i), k), "string",
                            at(Num("pulley", i) + ".states." + Num("v", k))});
    for (uint32_t k = 0; k < 4; ++k)
        keys.push_back({Indexed("m_voile1_panel_video", k), "string", at("main.states." + Num("v", k))});
    for (uint32_t i = 0; i < 9; ++i)
        for (uint32_t k = 0; k < 3; ++k)
            keys.push_back({Indexed(Indexed("m_voile_panel_video", i), k), "string",
                            at(Num("sail", i) + ".states." + Num("v", k))});
    // Each mast panel has a single video, so its key has one index and the state is fixed at v0.
    for (uint32_t i = 0; i < 5; ++i)
        keys.push_back({Indexed("m_rope_panel_video", i), "string", at(Num("mast", i) + ".states.v0")});
    keys.push_back({"m_h_to_w2_z01_n160", "string", at("h_to_w2_z01_n160")});
    keys.push_back({"m_h_to_w2_z01_n171", "string", at("h_to_w2_z01_n171")});
    return keys;
}

// Builds a states list with a trailing space: Videos(2) gives "v0:6 v1:6 ". A count of 0 gives an
// empty string.
inline std::string Videos(uint32_t count)
{
    std::string states;
    for (uint32_t k = 0; k < count; ++k)
        states += Num("v", k) + ":" + std::to_string(kRiggingFrames) + " ";
    return states;
}

// Each Videos count must cover the k range used for that panel in DeckKeys. The sails, for
// example, are keyed with k from 0 to 2 and so need Videos(3).
inline void AddDeckResources(ContextTable& table)
{
    for (uint32_t i = 0; i < 5; ++i)
        table.Add(Num("rope", i), "panel", {{"states", Videos(2)}})
            .Add(Num("mast", i), "panel", {{"states", Videos(1)}});
    for (uint32_t i = 0; i < 2; ++i)
        table.Add(Num("weight", i), "panel", {{"states", Videos(3)}})
            .Add(Num("pulley", i), "panel", {{"states", Videos(2)}});
    for (uint32_t i = 0; i < 9; ++i)
        table.Add(Num("sail", i), "panel", {{"states", Videos(3)}});
    table.Add("latch", "panel", {{"states", Videos(2)}})
        .Add("winch", "panel", {{"states", Videos(3)}})
        .Add("main", "panel", {{"states", Videos(4)}})
        .Add("winch_hs", "geometry", {{"distance", "30"}})
        .Add("winch_rail", "rail")
        .Add("h_to_w2_z01_n160", "geometry", {{"distance", "60"}})
        .Add("h_to_w2_z01_n171", "geometry", {{"distance", "61"}});
}

inline void AddDeck(ContextTable& table, const std::string& init)
{
    AddDeckResources(table);
    table.Add("logic", "ai", {{"class", kDeckNode}, {"init", init}});
}

// --- The flying scavengers and the pitching deck ---------------------------------------

inline KeyTable FlyKeys()
{
    const auto at = [](const std::string& name) { return In(kSkyNode, name); };
    KeyTable keys = {{"m_scav1_panel", "string", at("scav1")}};
    // The offset turns key index 0 into panel scav2 and index 1 into scav3, because scav1 has its
    // own key.
    for (uint32_t i = 0; i < 2; ++i)
        keys.push_back({Indexed("m_scav2_3_panel", i), "string", at(Num("scav", 2 + i))});
    for (uint32_t s = 0; s < 4; ++s)
        keys.push_back({Indexed("m_scav1_panel_state", s), "string", at("scav1.states." + Num("s", s))});
    // Gives 18 keys, 9 states for each of the two panels, against 4 states for scav1.
    // AddSkyResources declares the same counts.
    for (uint32_t i = 0; i < 2; ++i)
        for (uint32_t s = 0; s < 9; ++s)
            keys.push_back({Indexed(Indexed("m_scav2_3_panel_state", i), s), "string",
                            at(Num("scav", 2 + i) + ".states." + Num("s", s))});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_scavState_variable", i), "string", kScavStates[i]});
    return keys;
}

// The interpolator is a path chosen by the caller, for instance kSwell. Angle and yaw are text,
// like the other numbers in these tables.
inline KeyTable PitchKeys(const std::string& interpolator, const std::string& angle = "5", const std::string& yaw = "0")
{
    return {{"m_interpolator", "string", interpolator}, {"m_maxAngle", "f32", angle}, {"m_yawAxeRotation", "f32", yaw}};
}

// Like Videos but with names s0, s1 and so on, each 4 long: Segments(2) gives "s0:4 s1:4 ".
inline std::string Segments(uint32_t count)
{
    std::string states;
    for (uint32_t s = 0; s < count; ++s)
        states += Num("s", s) + ":4 ";
    return states;
}

// The deck's swell, kept by the global context so that it outlives a visit.
constexpr const char* kSwell = "global.swell";

// The sky node: the three scavengers and, when `pitchInit` is given, the
// deck's pitching.
inline void AddSkyResources(ContextTable& table)
{
    table.Add("scav1", "panel", {{"states", Segments(4)}})
        .Add("scav2", "panel", {{"states", Segments(9)}})
        .Add("scav3", "panel", {{"states", Segments(9)}});
}

// An empty pitchInit leaves out the "pitch" entry altogether, so the scavengers can run alone.
// With a non-empty one, the interpolator it names has to be declared too, as Zone1Global does for
// the swell.
inline void AddSky(ContextTable& table, const std::string& flyInit, const std::string& pitchInit)
{
    AddSkyResources(table);
    table.Add("fly", "ai", {{"class", "w2_z01_flyscav"}, {"init", flyInit}});
    if (!pitchInit.empty())
        table.Add("pitch", "ai", {{"class", "w2_z01_tangage"}, {"init", pitchInit}});
}

} // namespace ai_bench::zone1
