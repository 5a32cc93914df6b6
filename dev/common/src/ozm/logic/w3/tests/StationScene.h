/*
 * Gives each of the two nodes a key table and a node description that have to agree: the table
 * hands the logic its numbers and resource names, the description creates resources under those
 * names. A resource renamed in one must be renamed in the other. Row order counts too, since a
 * test compares the slider's table with the order in which its logic reads the keys. StationNode
 * adds its logic unless told not to, while SliderNode leaves both the logic and the global rail to
 * the caller.
 */
#pragma once

// The vantrel puzzle's flap station (node 070) and slider node (node 080) on
// the bench: their init files and their nodes' resources. Their tests and
// fuzz programs share them.

#include "VantrelScene.h"

#include <string>

namespace ai_bench::vantrel {

constexpr const char* kStation = "w3_z05_n070";
constexpr const char* kFromNode = "w3_z05_n050";
// The breaker and prison variables are global, so StationNode does not create them. Whoever enters
// the station has to have described them before.
constexpr const char* kBreaker = "global.state.vantrel.breaker_ok";
constexpr const char* kPrisonOpen = "global.state.vantrel.prison_open";

// Init files name a resource together with its node, while StationNode adds it under its bare
// name. This puts the station's name in front.
inline std::string At(const std::string& name) { return In(kStation, name); }

// Builds the rows in two lists: keys collects them up to the prison panels, and ordered takes them
// over with the lock rows in their place and the remaining rows after them.
inline KeyTable StationKeys()
{
    KeyTable keys = VantrelFlagKeys();
    // m_breaker_panel_state_kf names a key frame inside a video, written as video and key frame
    // joined by a dot: breaker_video.blown is the blown:9 that StationNode gives that video.
    keys.insert(keys.end(), {{"m_InitPitch", "f32", "0"},
                             {"m_InitYaw", "f32", "190"},
                             {"m_InitPitchBackFrom70_90", "f32", "43.8"},
                             {"m_InitYawBackFrom70_90", "f32", "211.4"},
                             {"m_MinPitch", "f32", "-43"},
                             {"m_MaxPitch", "f32", "80"},
                             {"m_MinYaw", "f32", "85"},
                             {"m_MaxYaw", "f32", "290"},
                             {"m_MinYawBavetteBasse", "f32", "38"},
                             {"m_MaxYawBavetteBasse", "f32", "243"},
                             {"m_slider_panel", "string", At("lever")},
                             {"m_slider_panel_state", "string", At("lever_video")},
                             {"m_bouton_siege_panel", "string", At("seat")},
                             {"m_bouton_siege_panel_state[0]", "string", At("seat_up")},
                             {"m_bouton_siege_panel_state[1]", "string", At("seat_down")},
                             {"m_bavette_panel", "string", At("flap")},
                             {"m_bavette_panel_state[0]", "string", At("flap_lowering")},
                             {"m_bavette_panel_state[1]", "string", At("flap_raising")},
                             {"m_transition_panel", "string", At("exit")},
                             {"m_transition_panel_state", "string", At("exit_video")},
                             {"m_breaker_panel", "string", At("breaker")},
                             {"m_breaker_panel_state", "string", At("breaker_video")},
                             {"m_breaker_panel_state_kf", "string", At("breaker_video.blown")}});
    // For the doors this adds the two panels and then their four states, door0_0, door0_1, door1_0
    // and door1_1. For the locks it adds the two panels alone, and the filter below takes them out
    // again.
    for (const char* kind : {"door", "lock"}) {
        const std::string key = std::string("m_prison_") + kind + "_panel";
        for (uint32_t v = 0; v < 2; ++v)
            keys.push_back({Indexed(key, v), "string", At(std::string(kind) + std::to_string(v))});
        if (std::string(kind) == "door")
            for (uint32_t v = 0; v < 2; ++v)
                for (uint32_t s = 0; s < 2; ++s)
                    keys.push_back({Indexed(key + "_state", v, s), "string",
                                    At(std::string(kind) + std::to_string(v) + "_" + std::to_string(s))});
    }
    // The lock panels' states follow their panels in the file.
    KeyTable ordered;
    // Searching backwards from position 0 can match only at the very start of the key, so this is
    // a prefix test. The open bracket belongs to the prefix: without it, keys that begin with
    // m_prison_lock_panel_state would match as well.
    for (const InitKey& key : keys)
        if (key.key.rfind("m_prison_lock_panel[", 0) != 0)
            ordered.push_back(key);
    // The lock panels come back here, so that their states can follow directly after them.
    for (uint32_t v = 0; v < 2; ++v)
        ordered.push_back({Indexed("m_prison_lock_panel", v), "string", At("lock" + std::to_string(v))});
    // The panel index is the outer loop and the state the inner one, which gives lock0_0, lock0_1,
    // lock1_0, lock1_1. StationNode builds the same names.
    for (uint32_t v = 0; v < 2; ++v)
        for (uint32_t s = 0; s < 2; ++s)
            ordered.push_back({Indexed("m_prison_lock_panel_state", v, s), "string",
                               At("lock" + std::to_string(v) + "_" + std::to_string(s))});
    // The values are of different kinds: resources of the node through At, bare state names such
    // as "up" and "moving" for the layer, and full names of global things. global.station_layer is
    // one of the last and has to be placed outside the station.
    ordered.insert(ordered.end(), {{"m_rail", "string", At("rail")},
                                   {"m_hotspotRail", "string", At("rail_hs")},
                                   {"m_layer_default", "string", "global.station_layer"},
                                   {"m_layerBavetteHaute", "string", "up"},
                                   {"m_layerBavetteBasse", "string", "down"},
                                   {"m_layerAnim", "string", "moving"},
                                   {"m_h_to_w3_z05_n050", "string", At("to_050")},
                                   {"m_bavette_position_variable", "string", kFlapLowered},
                                   {"m_breaker_ok_variable", "string", kBreaker},
                                   {"m_prison_door_opened_variable", "string", kPrisonOpen},
                                   {"m_lights_string", "string", At("lights")}});
    for (uint32_t i = 0; i < 3; ++i)
        ordered.push_back({Indexed("m_bac_light", i), "string", At("bac" + std::to_string(i))});
    for (uint32_t i = 0; i < 3; ++i)
        ordered.push_back({Indexed("m_fig_bac_light", i), "string", At("fig" + std::to_string(i))});
    // The sound keys keep their place in the order but carry the text NULL instead of a resource
    // name, so the node describes no sound for them.
    for (uint32_t i = 0; i < 2; ++i)
        ordered.push_back({Indexed("m_bavette_sound", i), "string", "NULL"});
    return ordered;
}

// Creates the panels, videos, geometries and rail that StationKeys names through At. Unlike the
// slider's, the station's rail belongs to the node itself.
inline ContextTable StationNode(bool withLogic = true)
{
    ContextTable station(kStation);
    AddLightChain(station);
    const Attributes shortVideo = {{"frames", "6"}};
    // A panel carries just its own "still" state. The movements are separate videos, to which the
    // matching _state keys point. The key frame blown at 9 has to stay within the 10 frames of
    // breaker_video.
    station.Add("lever", "panel", {{"states", "still:2"}})
        .Add("lever_video", "video", {{"frames", "20"}})
        .Add("seat", "panel", {{"states", "still:2"}})
        .Add("seat_up", "video", shortVideo)
        .Add("seat_down", "video", shortVideo)
        .Add("flap", "panel", {{"states", "still:2"}})
        .Add("flap_lowering", "video", shortVideo)
        .Add("flap_raising", "video", shortVideo)
        .Add("exit", "panel", {{"states", "still:2"}})
        .Add("exit_video", "video", shortVideo)
        .Add("breaker", "panel", {{"states", "still:2"}})
        .Add("breaker_video", "video", {{"frames", "10"}, {"keyframes", "blown:9"}})
        .Add("rail", "rail")
        .Add("rail_hs", "geometry")
        .Add("to_050", "geometry");
    // Makes door0, door1, lock0 and lock1, each with two videos ending in _0 and _1, to match the
    // v and s indices of the keys.
    for (const char* kind : {"door", "lock"})
        for (uint32_t v = 0; v < 2; ++v) {
            station.Add(std::string(kind) + std::to_string(v), "panel", {{"states", "still:2"}});
            for (uint32_t s = 0; s < 2; ++s)
                station.Add(std::string(kind) + std::to_string(v) + "_" + std::to_string(s), "video",
                            {{"frames", "2"}});
        }
    for (uint32_t i = 0; i < 3; ++i)
        station.Add("bac" + std::to_string(i), "geometry").Add("fig" + std::to_string(i), "geometry");
    // The init text is the unchanged StationKeys table. A caller that wants other keys passes
    // false and adds a logic of its own.
    if (withLogic)
        station.Add("station", "ai", {{"class", "w3_z05_n070"}, {"init", InitFile(StationKeys()).Text()}});
    return station;
}

constexpr const char* kSliderNode = "w3_z05_n080";
// This rail lies in the global context and not in the node, so it keeps its range and position
// between visits and has to be added before the node is entered.
constexpr const char* kRail = "global.slider_rail";

inline std::string AtSlider(const std::string& name) { return In(kSliderNode, name); }

// The rail is a parameter so that a caller can have the logic look for another one. The other
// names are fixed to what SliderNode creates.
inline KeyTable SliderKeys(const std::string& rail = kRail)
{
    KeyTable keys = VantrelFlagKeys();
    // The camera test expects the yaw limits 75 and 260 and the maximum pitch 80 from these rows.
    // Index 0 of the transit keys belongs to node 070 and index 1 to node 090.
    keys.insert(keys.end(), {{"m_MinPitch", "f32", "-43"},
                             {"m_MaxPitch", "f32", "80"},
                             {"m_MinYaw", "f32", "75"},
                             {"m_MaxYaw", "f32", "260"},
                             {"m_slider_panel", "string", AtSlider("slider")},
                             {"m_slider_panel_state", "string", AtSlider("slider_video")},
                             {"m_slider_panel_state_keyframe_neutral", "string", AtSlider("slider_video.neutral")},
                             {"m_lateral_button_panel", "string", AtSlider("button")},
                             {"m_lateral_button_panel_state", "string", AtSlider("button_video")},
                             {"m_transit_panel[0]", "string", AtSlider("to_070")},
                             {"m_transit_panel[1]", "string", AtSlider("to_090")},
                             {"m_transit_panel_state[0]", "string", AtSlider("to_070_video")},
                             {"m_transit_panel_state[1]", "string", AtSlider("to_090_video")},
                             {"m_rail", "string", rail},
                             {"m_hotspotRail", "string", AtSlider("rail_hs")},
                             {"m_lights_string", "string", AtSlider("lights")}});
    // The three bac rows come before the three fig rows. A single loop pushing both would mix them
    // and change the key order.
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_bac_light", i), "string", AtSlider("bac" + std::to_string(i))});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_fig_bac_light", i), "string", AtSlider("fig" + std::to_string(i))});
    return keys;
}

// Describes the node without its logic, which the caller adds with the init text it wants. With
// withLights false the chain is missing although m_lights_string still names it, which is how a
// test gets a node that has to do without.
inline ContextTable SliderNode(bool withLights = true)
{
    ContextTable node(kSliderNode);
    if (withLights)
        AddLightChain(node);
    // The neutral key frame lies at 20 of 40 frames, so the slider can stand off neutral to either
    // side.
    node.Add("slider", "panel", {{"states", "still:2"}})
        .Add("slider_video", "video", {{"frames", "40"}, {"keyframes", "neutral:20"}})
        .Add("button", "panel", {{"states", "still:2"}})
        .Add("button_video", "video", {{"frames", "6"}})
        .Add("to_070", "panel", {{"states", "still:2"}})
        .Add("to_090", "panel", {{"states", "still:2"}})
        .Add("to_070_video", "video", {{"frames", "6"}})
        .Add("to_090_video", "video", {{"frames", "6"}})
        .Add("rail_hs", "geometry");
    // The tray lights are plain geometries, and a lit one is a visible one.
    for (uint32_t i = 0; i < 3; ++i)
        node.Add("bac" + std::to_string(i), "geometry").Add("fig" + std::to_string(i), "geometry");
    return node;
}

} // namespace ai_bench::vantrel
