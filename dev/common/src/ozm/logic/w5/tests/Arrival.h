/*
 * Builds test data as text: ArrivalKeys lists key, type and value rows, and ArrivalTable writes
 * those rows into the logic's init entry beside the panels and geometries they name. The tests
 * compare the same rows with the keys the logic reads, so one list serves as both input and
 * expectation. MakeArrivalGlobals supplies the global.bar and global.sound entries the rows point
 * to, and ArrivalTest calls it before entering the node.
 */
#pragma once
// The waterfall arrival's init keys, its context and the interface bar it
// hints at, shared by the arrival and journey tests.
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>

#include <ozm_aisdk/AiResource.h>

#include <string>

namespace ai_bench::w5 {

inline constexpr const char* kArrival = "w5_z01_n010";
// MakeArrivalGlobals declares this variable by the same path without "global.", so a change of
// spelling has to be made in both places.
inline constexpr const char* kTookPhoto =
    "global.state.personality_test.player_personality_w5_z01_n010_TookPhotoIlvenne";
// Greater than the last marker frame (20) and the transition frame (38), so the markers all fall
// inside a 40-frame video.
inline constexpr uint32_t kIlvanneFrames = 40;
inline constexpr uint32_t kMarkerFrames[4] = {5, 10, 15, 20};
inline constexpr uint32_t kTransitionFrame = 38;

// Row order matters: ReadsItsKeysInOrder checks the logic's reads against this list.
inline KeyTable ArrivalKeys()
{
    const std::string n = std::string(kArrival) + ".";
    KeyTable keys = {{"m_ilvanne_panel", "string", n + "ilvanne"}};
    // The index comes from the table size before the push: with one row present, "first" gets 0,
    // then "pressed" 1 and "photo" 2. A row added above this loop would shift them.
    for (const char* state : {"first", "pressed", "photo"})
        keys.push_back({"m_ilvanne_panel_state[" + std::to_string(keys.size() - 1) + "]", "string",
                        n + "ilvanne.states." + state});
    // Panels and states pair up by index: 0 arrives, 1 leaves.
    keys.push_back({"m_transition_panel[0]", "string", n + "arrive"});
    keys.push_back({"m_transition_panel[1]", "string", n + "leave"});
    keys.push_back({"m_transition_panel_state[0]", "string", n + "arrive.states.go"});
    keys.push_back({"m_transition_panel_state[1]", "string", n + "leave.states.go"});
    // The picture test runs 35 steps of 100, 3500 in all, to get past this length.
    keys.push_back({"m_timer_length", "u32", "3000"});
    keys.push_back({"m_PictureDeviceWidget", "string", "global.bar.camera"});
    keys.push_back({"m_other_game_interface_bar_widgets[0]", "string", "global.bar.journal"});
    keys.push_back({"m_other_game_interface_bar_widgets[1]", "string", "global.bar.amulet"});
    for (int i = 0; i < 3; ++i)
        keys.push_back({"m_marker_start_transition_frames[" + std::to_string(i) + "]", "u32",
                        std::to_string(kTransitionFrame)});
    // Both keys get the same frames, which the tests see as outside_0@5 to outside_3@20 and
    // inside_0@5 to inside_3@20.
    for (const char* key : {"m_marker_before_enter_camera_frames", "m_marker_inside_camera_frames"})
        for (int i = 0; i < 4; ++i)
            keys.push_back({std::string(key) + "[" + std::to_string(i) + "]", "u32", std::to_string(kMarkerFrames[i])});
    keys.push_back({"m_max_pitch", "f32", "60"});
    keys.push_back({"m_min_pitch", "f32", "-30"});
    keys.push_back({"m_max_yaw", "f32", "85"});
    keys.push_back({"m_min_yaw", "f32", "260"});
    keys.push_back({"m_sound[0]", "string", "global.sound.falls"});
    keys.push_back({"m_sound[1]", "string", "global.sound.voice"});
    keys.push_back({"m_ilvannePauseTime", "u32", "500"});
    keys.push_back({"m_waterfall_panel", "string", n + "p_chute01"});
    keys.push_back({"m_waterfall_panel_state", "string", n + "p_chute01.states.p_chute01_bruine"});
    keys.push_back({"m_startIntroTime", "u32", "300"});
    // These three names must match the geometries ArrivalTable adds in its loop.
    keys.push_back({"m_geoToHide[0]", "string", n + "emit_mist"});
    keys.push_back({"m_geoToHide[1]", "string", n + "rocks"});
    keys.push_back({"m_geoToHide[2]", "string", n + "birds"});
    return keys;
}

inline ContextTable ArrivalTable(const KeyTable& keys = ArrivalKeys())
{
    const std::string frames = std::to_string(kIlvanneFrames);
    ContextTable table(kArrival);
    table.Add("layer_default", "geometry", {{"distance", "400"}})
        .Add("ilvanne", "panel", {{"states", "first:" + frames + " pressed:" + frames + " photo:" + frames}})
        .Add("arrive", "panel", {{"states", "go:4"}})
        .Add("leave", "panel", {{"states", "go:4"}})
        .Add("p_chute01", "panel", {{"states", "p_chute01_bruine:10"}});
    for (const char* geometry : {"emit_mist", "rocks", "birds"})
        table.Add(geometry, "geometry", {{"distance", "300"}});
    return table.Add("logic", "ai", {{"class", kArrival}, {"init", InitFile(keys).Text()}});
}

// The interface bar's buttons and the bar itself, read but not activated:
// its picture device is the one the arrival hints at.
inline ai::AiGameInterfaceBar& MakeArrivalGlobals(Bench& bench)
{
    // One button entry per line; the names must match the global.bar paths in ArrivalKeys.
    std::string buttons;
    for (const char* button : {"journal", "camera", "amulet"})
        buttons += std::string("{") + button + ":button position(vector2, 0.1, 0.1) width(f32, 0.1) height(f32, 0.1)}\n";
    bench.Describe(ContextTable("global")
                       .Add("bar", "widgets", {{"file", buttons}})
                       .Add("state.personality_test.player_personality_w5_z01_n010_TookPhotoIlvenne", "variable",
                            {{"type", "bool"}})
                       .Add("transition_end_interpolator", "interpolator", {{"duration", "50"}})
                       .Add("sound.falls", "sound")
                       .Add("sound.voice", "sound"));
    auto* bar = new ai::AiGameInterfaceBar();
    // The resource and the returned reference share one bar, so the caller's reference is good
    // only while that object lives.
    Bench::Place(*Bench::Manager()->GetGlobalContext(), "game_interface_bar", new ai::AiResource(bar));
    return *bar;
}

} // namespace ai_bench::w5
