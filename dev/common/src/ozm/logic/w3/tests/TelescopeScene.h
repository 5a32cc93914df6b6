/*
 * Describes node w3_z04_n200 from two sides: TelescopeKeys lists the init keys in the order the
 * logic is expected to read them, and TelescopeNode creates the widgets, panels, variables and
 * interpolators that those keys name. The two have to agree on the names after kTelescopeAt.
 * Frames that tests check come from kPressedFrame and TensionFrame, so keys, node and tests share
 * one source. The sounds and the tension variable lie outside the node and must be described
 * before it is entered.
 */
#pragma once

// The zone-4 telescope close-up as its tests describe it: the eyepiece's
// widgets, five button videos, a background and a zoom panel, the two pairs
// of field-of-view interpolators and the tension gauge.

#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <string>

namespace ai_bench::w3 {

// Ends in a dot so that a resource name can be appended directly: with "gauge" it gives
// w3_z04_n200.gauge.
inline const std::string kTelescopeAt = "w3_z04_n200.";

// Targets 0, 1 and 2 seen around these directions.
constexpr float kTargetYaw[3] = {36.0f, 39.0f, 36.5f};
// All three pitches are equal, so the yaw alone tells the targets apart. Targets 0 and 2 are half
// a degree apart and can be in view together, while target 1 is 2.5 degrees from the nearer of
// them.
constexpr float kTargetPitch[3] = {31.0f, 31.0f, 31.0f};
// Each arrow video's pressed key frame, and the gauge's frame per tension.
constexpr uint32_t kPressedFrame = 8;
// Tension 0 gives frame 2, 4 gives 10 and 8 gives 18, which stays within the gauge's "slide:20"
// state.
inline uint32_t TensionFrame(uint32_t tension) { return 2 + 2 * tension; }

inline KeyTable TelescopeKeys()
{
    const std::string& at = kTelescopeAt;
    KeyTable keys = {{"m_minYaw", "f32", "23"}, {"m_maxYaw", "f32", "41.3"}};
    // Adds one row per target. The array is taken by reference so that its length of 3 is part of
    // the type, and a shorter array would not compile. The third yaw becomes key m_yawZoomObj[2]
    // with the value 36.500000.
    const auto targets = [&](const char* key, const float (&values)[3]) {
        for (int i = 0; i < 3; ++i)
            keys.push_back({std::string(key) + "[" + std::to_string(i) + "]", "f32", std::to_string(values[i])});
    };
    // The look-at directions and the target directions are separate keys. They get the same values
    // here, so a zoom ends on the centre of the target's window.
    targets("m_yawZoomObjLookAt", kTargetYaw);
    targets("m_pitchZoomObjLookAt", kTargetPitch);
    targets("m_yawZoomObj", kTargetYaw);
    targets("m_pitchZoomObj", kTargetPitch);
    // The minimum pitch of 30 leaves room for views just below a target, such as 31 - 0.701 =
    // 30.299 in the window test.
    for (const InitKey& row : KeyTable{{"m_minPitch", "f32", "30"},
                                      {"m_maxPitch", "f32", "90"},
                                      {"m_sensitivity", "f32", "0.5"},
                                      {"m_yawForceMultiplier", "f32", "150"},
                                      {"m_pitchForceMultiplier", "f32", "125"},
                                      {"m_inertiaLevel", "f32", "7"},
                                      {"m_background_wdg", "string", at + "ui.telescope"},
                                      {"m_black_wdg", "string", at + "ui.black"}})
        keys.push_back(row);
    const char* arrows[] = {"Up", "Left", "Down", "Right", "Center"};
    const char* names[] = {"up", "left", "down", "right", "center"};
    // Widgets, videos and key frames get a loop each, so all five rows of one kind stand together.
    // One loop over the buttons would interleave them and break the key order.
    for (int i = 0; i < 5; ++i)
        keys.push_back({std::string("m_button") + arrows[i] + "_wdg", "string", at + "ui.button_" + names[i]});
    for (int i = 0; i < 5; ++i)
        keys.push_back({std::string("m_button") + arrows[i] + "_video", "string", at + names[i] + ".states.push"});
    // The five keys share one variable, "pushed", which holds kPressedFrame.
    for (int i = 0; i < 5; ++i)
        keys.push_back({std::string("m_button") + arrows[i] + "_video_pressed_kf", "string", at + "pushed"});
    // All eight entries name the same panel, and the zoom entries below do likewise, so the node
    // needs one of each.
    for (int i = 0; i < 8; ++i)
        keys.push_back({"m_telescopeBackground_panel[" + std::to_string(i) + "]", "string", at + "view"});
    for (int i = 0; i < 8; ++i)
        keys.push_back({"m_telescopeBackground_panel_state[" + std::to_string(i) + "]", "string",
                        at + "view.states.sky"});
    for (int i = 0; i < 3; ++i)
        keys.push_back({"m_zoom_panel[" + std::to_string(i) + "]", "string", at + "zoom"});
    for (int i = 0; i < 3; ++i)
        keys.push_back({"m_zoom_panel_state[" + std::to_string(i) + "]", "string", at + "zoom.states.near"});
    // Keys are compared as text, so their spelling, as in m_zooomIn_sound, has to stay as it is.
    for (const InitKey& row : KeyTable{{"m_zooomIn_sound", "string", "shared.sound.zoom_in"},
                                      {"m_zooomOut_sound", "string", "shared.sound.zoom_out"},
                                      {"geometryToHide[0]", "string", at + "clouds"},
                                      {"geometryToHide[1]", "string", at + "haze"},
                                      {"m_fovinterpolator[0]", "string", at + "in0"},
                                      {"m_fovinterpolator[1]", "string", at + "in1"},
                                      {"m_fovinterpolatorR[0]", "string", at + "out0"},
                                      {"m_fovinterpolatorR[1]", "string", at + "out1"},
                                      {"m_tensiometre_slide", "string", at + "gauge"},
                                      {"m_tensiometre_slide_video", "string", at + "gauge.states.slide"}})
        keys.push_back(row);
    // Nine variables serve the tensions 0 to 8. A higher tension has no row of its own and is
    // shown with the last one.
    for (int i = 0; i < 9; ++i)
        keys.push_back({"m_tensiometre_slide_video_KF[" + std::to_string(i) + "]", "string",
                        at + "tension" + std::to_string(i)});
    keys.push_back({"m_tension", "string", "global.state.corvath_general.tension"});
    return keys;
}

// The logic's name sorts after the panels, which a context shows as it
// activates them by name.
inline ContextTable TelescopeNode(const std::string& init = InitFile(TelescopeKeys()).Text())
{
    std::string widgets = "{telescope:widget2d position(vector2, 0, 0) width(f32, 1) height(f32, 1)}\n"
                          "{black:widget2d position(vector2, 0, 0) width(f32, 1) height(f32, 1)}\n";
    const char* buttons[] = {"up", "left", "down", "right", "center"};
    // The buttons stand at x 0, 0.1, 0.2, 0.3 and 0.4 and are 0.05 wide, so no two overlap.
    for (int i = 0; i < 5; ++i)
        widgets += std::string("{button_") + buttons[i] + ":button position(vector2, " + std::to_string(0.1 * i) +
                   ", 0.8) width(f32, 0.05) height(f32, 0.05)}\n";
    ContextTable table("w3_z04_n200");
    table.Add("ui", "widgets", {{"file", widgets}});
    // The push state has to reach beyond the pressed key frame 8, since a release plays on from
    // there.
    for (const char* button : buttons)
        table.Add(button, "panel", {{"states", "push:20"}});
    // Each out interpolator runs its in partner backwards: 75 to 20 and back for pair 0, 75 to 30
    // and back for pair 1. 75 is also the field of view that the test's SetUp gives the camera, so
    // a zoom out ends where the zoom in began.
    table.Add("pushed", "variable", {{"value", std::to_string(kPressedFrame)}})
        .Add("view", "panel", {{"states", "sky:1"}})
        .Add("zoom", "panel", {{"states", "near:1"}})
        .Add("clouds", "geometry")
        .Add("haze", "geometry")
        .Add("in0", "interpolator", {{"duration", "100"}, {"start", "75"}, {"end", "20"}})
        .Add("in1", "interpolator", {{"duration", "100"}, {"start", "75"}, {"end", "30"}})
        .Add("out0", "interpolator", {{"duration", "100"}, {"start", "20"}, {"end", "75"}})
        .Add("out1", "interpolator", {{"duration", "100"}, {"start", "30"}, {"end", "75"}})
        .Add("gauge", "panel", {{"states", "slide:20"}});
    for (uint32_t i = 0; i < 9; ++i)
        table.Add("tension" + std::to_string(i), "variable", {{"value", std::to_string(TensionFrame(i))}});
    return table.Add("zlogic", "ai", {{"class", "w3_z04_n200"}, {"init", init}});
}

} // namespace ai_bench::w3
