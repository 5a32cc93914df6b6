/*
 * Builds each scene in two halves: a key table, whose rows give an init key, its type and its
 * value, and the resources those values point to, added to the caller's context table. The halves
 * meet only by name, so a resource renamed in one must be renamed in the other. Variables and the
 * sound sit in separate tables for the global and shared contexts.
 */
#pragma once

// The resources and init files on the bench of zone 2's rock and crab
// (node 070), plan (node 230), breaking wall and electric sound. The tests
// of each class and the fuzz targets share them.

#include "NodeTable.h"
#include "Zone3Scene.h"

#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <cstdint>
#include <string>

namespace ai_bench::zone2 {

using zone3::In;
using zone3::Indexed;

constexpr const char* kRock = "w2_z02_n070";
constexpr const char* kPlan230 = "w2_z02_n230";
// The wall and the crackle stand at nodes of their own on the bench.
constexpr const char* kWallNode = "w2_z02_n014";
constexpr const char* kCrackleNode = "w2_z02_n015";
constexpr const char* kRockPulled = "global.state.dremmon_general.rock_pulled";
constexpr const char* kCrabState = "global.state.dremmon_general.crab_state";
constexpr const char* kWallBroken = "global.state.dremmon_general.wall_broken";
constexpr const char* kCrackle = "shared.sound.w2_z02_n010_p_col01_a_cycle";
// Has to stay within the 30 frames that AddRockResources gives the slide state.
constexpr uint32_t kRockKeyFrame = 20;
constexpr uint32_t kWallKeyFrame = 7;

inline KeyTable RockKeys()
{
    // Puts the node in front of a name. The pulled and crab variables bypass it because their
    // constants are already full paths in the global context.
    const auto at = [](const char* name) { return In(kRock, name); };
    return {{"m_h_to_w2_z02_n071", "string", at("h_to_w2_z02_n071")},
            {"m_rock_panel", "string", at("rock")},
            {Indexed("m_rock_panel_state", 0), "string", at("rock.states.slide")},
            {Indexed("m_rock_panel_state", 1), "string", at("rock.states.pulled")},
            {"m_rock_panel_state_kf", "string", at("rock_kf")},
            {"m_crab_panel_state", "string", at("crab.states.walk")},
            {"m_crab_panel", "string", at("crab")},
            {"m_rock_rail", "string", at("rock_rail")},
            {"m_rock_hotspot", "string", at("rock_hs")},
            {"m_rock_pulledVariable", "string", kRockPulled},
            {"m_crab_stateVariable", "string", kCrabState}};
}

inline void AddRockResources(ContextTable& table)
{
    // A states entry reads name:frames, so slide has 30 frames and pulled has one. The key frame
    // takes a detour: the init key holds the path of rock_kf, and that variable holds the 20 as
    // text.
    table.Add("rock", "panel", {{"states", "slide:30 pulled:1"}})
        .Add("rock_kf", "variable", {{"type", "u32"}, {"value", std::to_string(kRockKeyFrame)}})
        .Add("crab", "panel", {{"states", "walk:60"}})
        .Add("rock_rail", "rail")
        .Add("rock_hs", "geometry", {{"distance", "30"}})
        .Add("h_to_w2_z02_n071", "geometry", {{"distance", "60"}});
}

inline KeyTable PlanKeys()
{
    const auto at = [](const char* name) { return In(kPlan230, name); };
    // Panel and state share an index: 0 is the idle panel with its loop, 1 the plan panel with its
    // pull. The frame rate is written into the file as a number, not as the path of a variable.
    return {{Indexed("m_plan_panel", 0), "string", at("idle")},
            {Indexed("m_plan_panel", 1), "string", at("plan")},
            {Indexed("m_plan_panel_state", 0), "string", at("idle.states.loop")},
            {Indexed("m_plan_panel_state", 1), "string", at("plan.states.pull")},
            {"m_plan_rail", "string", at("plan_rail")},
            {"m_plan_hotspot", "string", at("plan_hs")},
            {"m_plan_fps", "u32", "60"}};
}

inline void AddPlanResources(ContextTable& table)
{
    table.Add("idle", "panel", {{"states", "loop:8"}})
        .Add("plan", "panel", {{"states", "pull:21"}})
        .Add("plan_rail", "rail")
        .Add("plan_hs", "geometry", {{"distance", "30"}});
}

// Without the hotspot its key stays in the table with an empty value, so the count and order of
// the keys do not change. AddWallResources describes the hotspot in either case.
inline KeyTable WallKeys(bool withHotspot = true)
{
    const auto at = [](const char* name) { return In(kWallNode, name); };
    return {{"m_wall_panel", "string", at("wall")},
            {"m_wall_panel_video", "string", at("wall.states.break")},
            {"m_wall_panel_video_kf", "string", at("wall_kf")},
            {"m_wall_broken_variable", "string", kWallBroken},
            {"m_h_to_w2_z02_n013", "string", withHotspot ? at("h_to_w2_z02_n013") : ""}};
}

inline void AddWallResources(ContextTable& table)
{
    table.Add("wall", "panel", {{"states", "break:12"}})
        .Add("wall_kf", "variable", {{"type", "u32"}, {"value", std::to_string(kWallKeyFrame)}})
        .Add("h_to_w2_z02_n013", "geometry", {{"distance", "60"}});
}

inline KeyTable CrackleKeys(float min = 500.0f, float max = 1000.0f)
{
    // std::to_string writes a float with six decimals, so the default minimum reaches the file as
    // 500.000000.
    return {{"m_electric_sound", "string", kCrackle},
            {"m_min_timer_length", "f32", std::to_string(min)},
            {"m_max_timer_length", "f32", std::to_string(max)}};
}

// The rock's and the wall's variables, and the crackle.
inline ContextTable RockGlobal()
{
    // The table supplies the leading "global.", so these names are the constants above without it;
    // a name changed here must change there too.
    return ContextTable("global")
        .Add("state.dremmon_general.rock_pulled", "variable", {{"type", "bool"}})
        .Add("state.dremmon_general.crab_state", "variable", {{"type", "u32"}})
        .Add("state.dremmon_general.wall_broken", "variable", {{"type", "bool"}});
}
inline ContextTable CrackleShared() { return ContextTable("shared").Add("sound.w2_z02_n010_p_col01_a_cycle", "sound"); }

} // namespace ai_bench::zone2
