/*
 * Builds, for two nodes, the table of init keys and the context table with the resources those
 * keys name. The two are tied together by name: a key's value is the node prefix plus a resource
 * name, and the node function has a row of that name. Each node function also turns its key table
 * into the init text of the logic's row, so describing the returned table sets up panels and logic
 * together.
 */
#pragma once

// The antenna and telescope nodes as their own tests describe them, for the
// runs that pass through them from the crystal viewer and the chairs.

#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <string>

namespace ai_bench::observatory {

// The prefixes end with the dot, so a resource name is appended as it stands: kAntennaAt and lever
// give w1_z02_n120.lever.
inline const std::string kAntennaAt = "w1_z02_n120.";
inline const std::string kTelescopeAt = "w1_z02_n150.";
// Both key tables name this variable, so the two nodes share one activation state. It belongs to
// the global context and not to the rows of either node.
inline const std::string kAntennaActivated = "global.state.antenna_puzzle.is_activated";

inline KeyTable AntennaKeys()
{
    const std::string& at = kAntennaAt;
    return {{"m_button_panel", "string", at + "button"},
            {"m_button_panel_video", "string", at + "button.states.down"},
            {"m_button_panel_video_kf", "string", at + "button_kf"},
            {"m_lever_panel", "string", at + "lever"},
            {"m_lever_panel_video", "string", at + "lever.states.pull"},
            {"m_antenna_panel", "string", at + "antenna"},
            {"m_antenna_panel_video[0]", "string", at + "antenna.states.raise"},
            {"m_antenna_panel_video[1]", "string", at + "antenna.states.open"},
            {"m_antenna_panel_video[2]", "string", at + "antenna.states.loop"},
            {"m_antennaActivated_variable", "string", kAntennaActivated}};
}

// Its logic reads AntennaKeys.
inline ContextTable AntennaNode()
{
    // A states entry is written name:frames, with spaces between several, so antenna gets raise
    // and open with 20 frames each and loop with 6. The names have to match the ends of the key
    // values, such as antenna.states.raise. The value of button_kf, 5, lies within the 8 frames of
    // down.
    return ContextTable("w1_z02_n120")
        .Add("button", "panel", {{"states", "down:8"}})
        .Add("button_kf", "variable", {{"value", "5"}})
        .Add("lever", "panel", {{"states", "pull:8"}})
        .Add("antenna", "panel", {{"states", "raise:20 open:20 loop:6"}})
        .Add("zlogic", "ai", {{"class", "w1_z02_n120"}, {"init", InitFile(AntennaKeys()).Text()}});
}

inline KeyTable TelescopeKeys()
{
    // The vertical keys go to the left control and the yaw needle, the horizontal keys to the
    // right control and the pitch needle.
    const std::string& at = kTelescopeAt;
    return {{"m_main_panel", "string", at + "board"},
            {"m_main_panel_video", "string", at + "board.states.pos"},
            {"m_vert_panel", "string", at + "left"},
            {"m_vert_panel_video", "string", at + "left.states.turn"},
            {"m_horiz_panel", "string", at + "right"},
            {"m_horiz_panel_video", "string", at + "right.states.turn"},
            {"m_needle_vert_panel", "string", at + "yaw_needle"},
            {"m_needle_vert_panel_video", "string", at + "yaw_needle.states.turn"},
            {"m_needle_horiz_panel", "string", at + "pitch_needle"},
            {"m_needle_horiz_panel_video", "string", at + "pitch_needle.states.turn"},
            {"m_hotspotRight", "string", at + "right_grab"},
            {"m_railRight", "string", at + "right_rail"},
            {"m_hotspotLeft", "string", at + "left_grab"},
            {"m_railLeft", "string", at + "left_rail"},
            {"m_railContextualState", "u32", "9"},
            {"m_railGrabState", "u32", "6"},
            {"m_crystal_button", "string", at + "button"},
            {"m_crystal_button_state", "string", at + "button.states.press"},
            {"m_crystal_button_state_pressedIn", "string", at + "pressed_in"},
            {"m_antennaActivated_variable", "string", kAntennaActivated},
            {"m_buttonGlow", "string", at + "glow"},
            {"m_minPitch", "f32", "30"},
            {"m_maxPitch", "f32", "90"},
            {"m_sensitivity", "f32", "0.5"},
            {"m_yawForceMultiplier", "f32", "150"},
            {"m_pitchForceMultiplier", "f32", "125"},
            {"m_inertiaLevel", "f32", "7"},
            {"m_lensGeometry", "string", at + "lens"},
            {"m_lensGeometryHighLight", "string", at + "highlight"},
            {"m_lensGeometryMoonHighLight", "string", at + "moon"},
            {"m_lensCameraDistance", "f32", "10"}};
}

// The logic's name sorts after the panels: a context activates its
// resources by name, and a panel's activation shows it.
inline ContextTable TelescopeNode(const std::string& init = InitFile(TelescopeKeys()).Text())
{
    // The init text goes into the logic's row unchanged, so a test can pass one with an altered
    // key while panels and rails stay the same. The default is built anew on each call that leaves
    // the argument out. The value of pressed_in, 6, lies within the 10 frames of press.
    return ContextTable("w1_z02_n150")
        .Add("board", "panel", {{"states", "pos:10"}})
        .Add("left", "panel", {{"states", "turn:71"}})
        .Add("right", "panel", {{"states", "turn:101"}})
        .Add("yaw_needle", "panel", {{"states", "turn:101"}})
        .Add("pitch_needle", "panel", {{"states", "turn:61"}})
        .Add("button", "panel", {{"states", "press:10"}})
        .Add("pressed_in", "variable", {{"value", "6"}})
        .Add("right_grab", "geometry")
        .Add("left_grab", "geometry")
        .Add("right_rail", "rail")
        .Add("left_rail", "rail")
        .Add("glow", "geometry")
        .Add("lens", "geometry")
        .Add("highlight", "geometry")
        .Add("moon", "geometry")
        .Add("zlogic", "ai", {{"class", "w1_z02_n150"}, {"init", init}});
}

} // namespace ai_bench::observatory
