#pragma once
// The cabin's init keys and context, shared by the cabin and journey tests.
#include "Landings.h"

#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <string>

namespace ai_bench::w5 {

inline constexpr const char* kCabin = "w5_z01_n290";
inline constexpr uint32_t kRideFrames = 60;
// The frames of panel 0's ride videos at which the light set switches.
inline constexpr uint32_t kForwardLights[2] = {10, 20};
inline constexpr uint32_t kBackwardLights[2] = {30, 40};
// The node reached by leaving at each stop.
inline constexpr uint32_t kExits[2][3] = {{5, 2, 130}, {5, 1, 40}};

inline KeyTable CabinKeys()
{
    const std::string at = std::string(kCabin) + ".";
    KeyTable keys = {{"m_lever_panel[0]", "string", at + "lever0"},
                     {"m_lever_panel[1]", "string", at + "lever1"},
                     {"m_lever_panel_state[0]", "string", at + "lever0.states.pull"},
                     {"m_lever_panel_state[1]", "string", at + "lever1.states.pull"},
                     {"m_lever_panel_state_kf", "string", ""},
                     {"m_rail[0]", "string", at + "rail0"},
                     {"m_rail[1]", "string", at + "rail1"},
                     {"m_railHotspot[0]", "string", at + "hot0"},
                     {"m_railHotspot[1]", "string", at + "hot1"},
                     {"m_railSensitivity", "f32", "0.5"},
                     {"m_elevator_at_n040Variable", "string", kElevatorAtN040},
                     {"m_elevator_at_n190Variable", "string", kElevatorAtN190},
                     {"m_last_node_variable", "string", kLastNode},
                     {"m_glow[0]", "string", at + "glow0"},
                     {"m_glow[1]", "string", at + "glow1"},
                     {"m_glow[2]", "string", at + "glow2"},
                     {"m_glow_interpolator", "string", ""},
                     {"m_exterior_lightset_interpolator", "string", ""},
                     {"m_exterior_lightset", "string", ""}};
    for (const char* sound : {"m_sndImpactStart", "m_sndImpactEnd", "m_sndElevator_Arrive", "m_sndElevator_n040_n130",
                              "m_sndElevator_n040_n190", "m_sndElevator_n130_n040", "m_sndElevator_n190_n040"})
        keys.push_back({sound, "string", "NULL"});
    keys.push_back({"m_time_arrive", "u32", "200"});
    for (const char* shake : {"m_shake_time", "m_shakeAmplitude", "m_shakeFrequency", "m_shakeTheta", "m_shakeChaos",
                              "m_perpetualShake_time", "m_perpetualShakeAmplitude", "m_perpetualShakeFrequency",
                              "m_perpetualShakeTheta", "m_perpetualShakeChaos"})
        keys.push_back({shake, "f32", "0.5"});
    for (int t = 0; t < 2; ++t)
        keys.push_back({"m_transition_panel[" + std::to_string(t) + "]", "string", at + "exit" + std::to_string(t)});
    for (int t = 0; t < 2; ++t)
        keys.push_back({"m_transition_panel_state[" + std::to_string(t) + "]", "string",
                        at + "exit" + std::to_string(t) + ".states.go"});
    for (int k = 0; k < 4; ++k)
        keys.push_back({"m_joyride_panel[" + std::to_string(k) + "]", "string", at + "ride" + std::to_string(k)});
    for (int d = 0; d < 2; ++d)
        for (int k = 0; k < 4; ++k)
            keys.push_back({"m_joyride_panel_state[" + std::to_string(d) + "][" + std::to_string(k) + "]", "string",
                            at + "ride" + std::to_string(k) + ".states." + (d == 0 ? "up" : "down")});
    const char* parts[] = {"m_world_to_go", "m_zone_to_go", "m_node_to_go"};
    for (int p = 0; p < 3; ++p)
        for (int t = 0; t < 2; ++t)
            keys.push_back({std::string(parts[p]) + "[" + std::to_string(t) + "]", "u32", std::to_string(kExits[t][p])});
    for (int i = 0; i < 2; ++i)
        keys.push_back({"m_forward_lightset_marker_frames_nb[" + std::to_string(i) + "]", "u32",
                        std::to_string(kForwardLights[i])});
    for (int i = 0; i < 2; ++i)
        keys.push_back({"m_backward_lightset_marker_frames_nb[" + std::to_string(i) + "]", "u32",
                        std::to_string(kBackwardLights[i])});
    return keys;
}

inline ContextTable CabinTable(const std::string& init = InitFile(CabinKeys()).Text())
{
    ContextTable table(kCabin);
    table.Add("lever0", "panel", {{"states", "pull:11"}})
        .Add("lever1", "panel", {{"states", "pull:11"}})
        .Add("rail0", "rail")
        .Add("rail1", "rail")
        .Add("hot0", "geometry")
        .Add("hot1", "geometry", {{"distance", "60"}});
    for (const char* glow : {"glow0", "glow1", "glow2"})
        table.Add(glow, "geometry", {{"distance", "300"}});
    const std::string frames = std::to_string(kRideFrames);
    for (const char* ride : {"ride0", "ride1", "ride2", "ride3"})
        table.Add(ride, "panel", {{"states", "up:" + frames + " down:" + frames}});
    for (const char* exit : {"exit0", "exit1"})
        table.Add(exit, "panel", {{"states", "go:4"}});
    table.Add("logic", "ai", {{"class", kCabin}, {"init", init}});
    return table;
}

} // namespace ai_bench::w5
