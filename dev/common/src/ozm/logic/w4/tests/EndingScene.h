/*
 * Builds the bench data for one node: a key table for its init file, the black widget in the
 * global context, and the node with its resources and logic object. EndingNode turns the table
 * from EndingKeys into the init text of its "ending" object, so the values in the table must match
 * the names the builders add. The variables named by kPulled, kFirstVisit, kDead and kFinalState
 * are not made here; a test has to describe them in the global context itself.
 */
#pragma once

// The ending node of zone 6 on the bench: its init file's keys and the
// node's resources, for the ending's tests and the zone's whole run.

#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <string>

namespace ai_bench::ending_scene {

constexpr const char* kNode = "w4_z06_n210";
constexpr const char* kLogic = "w4_z06_n210.ending";
// The four state names carry no "global." prefix, because they serve both as entry names inside
// the global context table and, with the prefix put in front, as full resource names.
constexpr const char* kPulled = "state.final_puzzle.w4_z06_n210_manette_pulled";
constexpr const char* kFirstVisit = "state.live_action_main_age.firstTimeInNode_w4_z06_n210";
constexpr const char* kDead = "state.live_action_main_age.ilvanne_dead";
constexpr const char* kFinalState = "state.final_puzzle.final_puzzle_state";

inline std::string N(const std::string& name) { return std::string(kNode) + "." + name; }
// The first number picks the live panel and the second its state: LiveState(1, 5) gives
// "w4_z06_n210.live1.states.v5".
inline std::string LiveState(int k, int slot)
{
    return N("live" + std::to_string(k) + ".states.v" + std::to_string(slot));
}

inline KeyTable EndingKeys()
{
    // The order of the entries matters: ReadsItsKeysInOrder compares this table with the keys as
    // the node reads them.
    KeyTable keys = {{"m_live_panel[0]", "string", N("live0")}, {"m_live_panel[1]", "string", N("live1")}};
    // The panel is the outer index, so the six states of live0 come before the six of live1.
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 6; ++j)
            keys.push_back({"m_live_panel_state[" + std::to_string(k) + "][" + std::to_string(j) + "]", "string",
                            LiveState(k, j)});
    // The four m_rail_panel_state_kf entries share the single variable "rest", so changing its
    // value changes all of them.
    KeyTable rest = {{"m_ending_full_panel", "string", N("full")},
                     {"m_ending_full_panel_state[0]", "string", N("full.states.after_mask")},
                     {"m_ending_full_panel_state[1]", "string", N("full.states.after_final")},
                     {"m_live_mask_panel", "string", N("live_mask")},
                     {"m_live_mask_panel_state", "string", N("live_mask.states.v")},
                     {"m_mask_panel", "string", N("mask")},
                     {"m_mask_panel_state", "string", N("mask.states.v")},
                     {"m_hotSpots[0]", "string", N("exit0")},
                     {"m_hotSpots[1]", "string", N("exit1")},
                     {"m_rail_panel[0]", "string", N("lever0")},
                     {"m_rail_panel[1]", "string", N("lever1")},
                     {"m_rail_panel_state[0]", "string", N("lever0.states.throw")},
                     {"m_rail_panel_state[1]", "string", N("lever1.states.throw")},
                     {"m_rail_panel_state_kf[0][0]", "string", N("rest")},
                     {"m_rail_panel_state_kf[0][1]", "string", N("rest")},
                     {"m_rail_panel_state_kf[1][0]", "string", N("rest")},
                     {"m_rail_panel_state_kf[1][1]", "string", N("rest")},
                     {"m_rail[0]", "string", N("rail0")},
                     {"m_rail[1]", "string", N("rail1")},
                     {"m_hotspotRail[0]", "string", N("grip0")},
                     {"m_hotspotRail[1]", "string", N("grip1")},
                     {"m_timer_total_length", "u32", "3000"},
                     {"w4_z06_n210_manette_pulled", "string", std::string("global.") + kPulled},
                     {"m_firstTimeInNodeVariable", "string", std::string("global.") + kFirstVisit},
                     {"m_ilvanne_deadVariable", "string", std::string("global.") + kDead},
                     {"m_final_puzzle", "string", std::string("global.") + kFinalState},
                     {"m_fade_interpolator", "string", N("fade")},
                     {"m_black", "string", "global.ending_ui.black"},
                     {"m_memory_globe", "string", N("globe")},
                     {"m_memory_globe_i", "string", N("globe_turn")}};
    keys.insert(keys.end(), rest.begin(), rest.end());
    return keys;
}

// The full-screen black the ending fades, in the global context.
inline ContextTable EndingBlack()
{
    // With the context, entry and widget names joined, the widget is "global.ending_ui.black", the
    // name that m_black and the tests' Black() use.
    return ContextTable("global").Add(
        "ending_ui", "widgets", {{"file", "{black:widget2d position(vector2, 0, 0) width(f32, 1) height(f32, 1)}\n"}});
}

// The node's resources and its logic object "ending".
inline ContextTable EndingNode()
{
    ContextTable node(kNode);
    // Each state name here must match the slot that LiveState spells, v0 to v5 on both panels.
    for (int k = 0; k < 2; ++k)
        node.Add("live" + std::to_string(k), "panel", {{"states", "v0:5 v1:5 v2:5 v3:5 v4:5 v5:5"}});
    node.Add("full", "panel", {{"states", "after_mask:5 after_final:5"}})
        .Add("live_mask", "panel", {{"states", "v:5"}})
        .Add("mask", "panel", {{"states", "v:5"}})
        .Add("exit0", "geometry")
        .Add("exit1", "geometry")
        .Add("lever0", "panel", {{"states", "throw:20"}})
        .Add("lever1", "panel", {{"states", "throw:20"}})
        .Add("rest", "variable", {{"value", "1"}})
        .Add("rail0", "rail")
        .Add("rail1", "rail")
        .Add("grip0", "geometry")
        .Add("grip1", "geometry")
        .Add("fade", "interpolator")
        .Add("globe", "geometry")
        .Add("globe_turn", "interpolator");
    // No init key names the bulbs. The tests reach them through the logic class's own kBulbNames.
    for (int b = 1; b <= 4; ++b)
        node.Add("lightflare_bulb" + std::to_string(b), "geometry");
    // The init text comes from the same table the key order test checks, so the two cannot drift
    // apart.
    node.Add("ending", "ai", {{"class", "w4_z06_n210"}, {"init", InitFile(EndingKeys()).Text()}});
    return node;
}

} // namespace ai_bench::ending_scene
