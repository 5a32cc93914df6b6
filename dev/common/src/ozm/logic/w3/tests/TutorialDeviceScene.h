/*
 * Builds the fixture of the energy tutorial device as tables: the init keys, the global variables
 * and sounds, and the node that holds the resources. DeviceNode turns DeviceKeys into the init
 * text of its logic, and those keys lead by path to entries of DeviceNode and DeviceGlobal. A name
 * changed in one table therefore has to change in the others. Describe both tables before the node
 * is entered.
 */
#pragma once

// The energy tutorial device on the bench: its init file, its node's
// resources and the variables of its charges and delays. Its tests and fuzz
// program share them.

#include "VantrelScene.h"

#include <string>

namespace ai_bench::tutorial {

using vantrel::In;
using vantrel::Indexed;

constexpr const char* kNode = "w3_z06_n052";
constexpr const char* kAway = "w3_z06_n053";
constexpr uint32_t kTimerLength = 10000;

inline std::string At(const std::string& name) { return In(kNode, name); }
inline std::string State(const std::string& name) { return "state.tutorial." + name; }
// Full path of a variable: Var("delay1") is "global.state.tutorial.delay1", while DeviceGlobal
// declares the same variable without the "global." prefix because its table already carries that
// name.
inline std::string Var(const std::string& name) { return "global." + State(name); }

inline KeyTable DeviceKeys()
{
    // The order of the rows counts, since a test compares it with the order in which the logic
    // reads its keys.
    KeyTable keys = {{"m_delay1_final", "string", Var("delay1")},
                     {"m_delay2_final", "string", Var("delay2")},
                     {"m_n052_pierre_charged", "string", Var("stone")},
                     {"m_n052_statuette_charged", "string", Var("statuette")},
                     {"m_Last_ID", "string", Var("last")}};
    // One name serves as both key and resource: "pierre_h" gives the key m_pierre_h with the path
    // of pierre_h in the node. DeviceNode has to describe each name listed here.
    for (const char* name : {"manivelle_panel", "manivelle_panel_video", "manivelle_rail", "manivelle_h_rail",
                             "socle_panel", "socle_panel_video_monte", "socle_panel_video_descend", "socle_rail",
                             "socle_h_rail", "pierre_h", "statuette_h", "pierre_charged", "statuette_charged_glow",
                             "statuette_charged_lo", "energy_transfer"})
        keys.push_back({std::string("m_") + name, "string", At(name)});
    keys.insert(keys.end(), {{"m_energy_fade_speed", "u32", "100"},
                             {"m_energy_fade_method", "u32", "1"},
                             {"m_shake_time", "f32", "0.3"},
                             {"m_shakeAmplitude", "f32", "0.5"},
                             {"m_shakeFrequency", "f32", "10"},
                             {"m_shakeTheta", "f32", "0.1"},
                             {"m_shakeChaos", "f32", "4"}});
    // Five entries, matching the five sounds that DeviceGlobal adds.
    for (uint32_t i = 0; i < 5; ++i)
        keys.push_back({Indexed("m_sounds", i), "string", "global.sound.device" + std::to_string(i)});
    keys.push_back({"m_choc_command_block", "string", "?"});
    // Written from the constant the tests count with, so a new length reaches both.
    keys.push_back({"m_TimerLength", "u32", std::to_string(kTimerLength)});
    return keys;
}

inline ContextTable DeviceGlobal()
{
    ContextTable global("global");
    global.Add("state.tutorial.delay1", "variable", {{"type", "u32"}})
        .Add("state.tutorial.delay2", "variable", {{"type", "u32"}})
        .Add("state.tutorial.stone", "variable", {{"type", "bool"}})
        .Add("state.tutorial.statuette", "variable", {{"type", "u32"}})
        .Add("state.tutorial.last", "variable", {{"type", "u32"}});
    for (uint32_t i = 0; i < 5; ++i)
        global.Add("sound.device" + std::to_string(i), "sound");
    return global;
}

// Pass false to get the resources alone, without the logic that acts on them.
inline ContextTable DeviceNode(bool withLogic = true)
{
    ContextTable node(kNode);
    node.Add("manivelle_panel", "panel", {{"states", "still:2"}})
        .Add("manivelle_panel_video", "video", {{"frames", "21"}})
        .Add("manivelle_rail", "rail")
        .Add("manivelle_h_rail", "geometry")
        .Add("socle_panel", "panel", {{"states", "still:2"}})
        .Add("socle_panel_video_monte", "video", {{"frames", "21"}})
        .Add("socle_panel_video_descend", "video", {{"frames", "6"}})
        .Add("socle_rail", "rail")
        .Add("socle_h_rail", "geometry");
    for (const char* name : {"pierre_h", "statuette_h", "pierre_charged", "statuette_charged_glow",
                             "statuette_charged_lo", "energy_transfer"})
        node.Add(name, "geometry");
    if (withLogic)
        node.Add("device", "ai", {{"class", "w3_tutorial_device"}, {"init", InitFile(DeviceKeys()).Text()}});
    return node;
}

} // namespace ai_bench::tutorial
