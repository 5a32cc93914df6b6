/*
 * Builds, as tables of text, what the bench needs to run the two nodes: their init keys, the
 * global variables and sounds, and the resources in each node. The key tables name resources by
 * path, so each such name must match one that a node table or Zone2Global adds. DeviceNode is
 * handed its init text by the caller, who can thus vary the powers, while BesideNode makes its own
 * from StateKeys. The frame constants feed both the resources and the tests' expected values, so a
 * change moves both together.
 */
#pragma once

// Zone 2's tutorial device and the node beside it on the bench: their init
// files, their nodes' resources and the two variables they share. Their
// tests and fuzz program share them.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <cstdint>
#include <string>

namespace ai_bench::zone2 {

constexpr const char* kDevice = "w3_z02_n104";
constexpr const char* kBeside = "w3_z02_n100";
constexpr const char* kAway = "w3_z02_n090";
constexpr const char* kLeverPos = "global.state.w3_tutorial_device.n104_lever_pos";
// Holds a share of the maximum power, not the power itself: 0.5 with a maximum of 100 starts the
// device at 50.
constexpr const char* kCrystal = "global.state.w3_tutorial_device.n104_crystal_power";
// The rock's video (its top shown at frame 20) and the frames its sounds
// wait for: the first frame up, the top, and one the video never shows.
constexpr uint32_t kRockFrames = 21;
// The rising rock shows frames 2 and 20, so sounds 0 and 1 are each expected once. Frame 500 lies
// past the video's 21 frames, which keeps sounds 3 to 5 silent.
constexpr uint32_t kRockSoundFrames[] = {2, 20, 11, 500, 500, 500};
constexpr uint32_t kDragFrames = 21;
// Indexed by lever position: let go between the vertices while at position 1, the lever returns to
// frame 20.
constexpr uint32_t kDragKeyFrames[] = {1, 20};
constexpr uint32_t kSqueezeFrames = 10;
// The squeeze video halts here when the lever is grabbed, and is back on frame 1 when the lever
// rests.
constexpr uint32_t kSqueezed = 5;

inline std::string In(const std::string& node, const std::string& name) { return node + "." + name; }
inline std::string At(const std::string& name) { return In(kDevice, name); }
// Gives the form init files use for array entries: "m_rock_sounds" and 2 make "m_rock_sounds[2]".
inline std::string Indexed(const std::string& key, uint32_t i) { return key + "[" + std::to_string(i) + "]"; }
// The path starts with the context's name, which Zone2Global leaves off when it adds the same
// sound.
inline std::string Sound(const std::string& name) { return "global.sound.n104_" + name; }

// The order matters, as tests fill it by position: {100, 50, 50} leaves no span between high and
// low.
struct Powers {
    float maximum = 100.0f;
    float high = 80.0f;
    float low = 20.0f;
};

// The keys stand in the order the node reads them, and a test compares the node's reads with this
// table, so a new key belongs at its place in that order.
inline KeyTable DeviceKeys(const Powers& powers = {})
{
    // Rates are in power per second: a step of 100 ms drains 7 * 0.1 = 0.7 from the crystal. Half
    // a turn of the crank adds 20 * 0.5 = 10.
    KeyTable keys = {{"m_maximumPower", "f32", std::to_string(powers.maximum)},
                     {"m_powerPerTurn", "f32", "20"},
                     {"m_highPower", "f32", std::to_string(powers.high)},
                     {"m_lowPower", "f32", std::to_string(powers.low)},
                     {"m_magnetDecayRate", "f32", "20"},
                     {"m_crystalDecayRate", "f32", "7"},
                     {"m_transferRate", "f32", "70"},
                     {"m_rockSpeed", "f32", "1"}};
    // Here key and resource share a name: "wheelPanel" gives the key m_wheelPanel and the path
    // w3_z02_n104.wheelPanel.
    for (const char* name : {"wheelPanel", "wheelPanelState", "wheelRail", "wheelRailHotspot", "cylinderPanel",
                             "cylinderPanelState", "leverRail", "leverRailHotspot", "leverPanel", "leverRailState"})
        keys.push_back({std::string("m_") + name, "string", At(name)});
    for (uint32_t i = 0; i < 2; ++i)
        keys.push_back({Indexed("m_leverRailState_kf", i), "string", At("drag_kf" + std::to_string(i))});
    for (uint32_t i = 0; i < 2; ++i)
        keys.push_back({Indexed("m_leverRailState_StartStop", i), "string", At("squeeze" + std::to_string(i))});
    for (uint32_t i = 0; i < 2; ++i)
        keys.push_back({Indexed("m_leverRailState_StartStop_kf_squished", i), "string",
                        At("squeezed" + std::to_string(i))});
    // The least power is in units of power, not a share: a stored 0.002 makes 0.2, which is under
    // 0.25, so the crystal ignores a click.
    keys.insert(keys.end(), {{"m_stElmoFireGeo", "string", At("elmo")},
                             {"m_rockPanel", "string", At("rockPanel")},
                             {"m_rockState", "string", At("rockState")},
                             {"m_leverPosVariable", "string", kLeverPos},
                             {"m_crystalPowerVariable", "string", kCrystal},
                             {"m_crystal_min_power", "f32", "0.25"},
                             {"m_crystal_geo", "string", At("crystal")}});
    for (uint32_t i = 0; i < 6; ++i)
        keys.push_back({Indexed("m_rock_sound_frames", i), "u32", std::to_string(kRockSoundFrames[i])});
    for (uint32_t i = 0; i < 6; ++i)
        keys.push_back({Indexed("m_rock_sounds", i), "string", Sound("rock" + std::to_string(i))});
    keys.push_back({Indexed("m_crystal_sound", 0), "string", Sound("hum")});
    keys.push_back({Indexed("m_crystal_sound", 1), "string", Sound("touch")});
    return keys;
}

inline KeyTable StateKeys()
{
    // This rate is a share per second: 0.07 of a full charge matches the device's 7 out of 100.
    // Both nodes name the same two variables, which is how the charge passes between them.
    return {{"m_crystalDecayRate", "f32", "0.07"},
            {"m_stElmoGeometry", "string", In(kBeside, "elmo")},
            {"m_leverPanel", "string", In(kBeside, "lever")},
            {"m_leverPanelStates[0]", "string", In(kBeside, "lever.states.left")},
            {"m_leverPanelStates[1]", "string", In(kBeside, "lever.states.right")},
            {"m_leverPosVariable", "string", kLeverPos},
            {"m_crystalPowerVariable", "string", kCrystal}};
}

inline ContextTable Zone2Global()
{
    ContextTable global("global");
    // The types must fit how the tests read the variables, as int8_t and float.
    global.Add("state.w3_tutorial_device.n104_lever_pos", "variable", {{"type", "s8"}})
        .Add("state.w3_tutorial_device.n104_crystal_power", "variable", {{"type", "f32"}});
    for (uint32_t i = 0; i < 6; ++i)
        global.Add("sound.n104_rock" + std::to_string(i), "sound");
    global.Add("sound.n104_hum", "sound").Add("sound.n104_touch", "sound");
    return global;
}

// Without an init file the node holds no logic entry (the fuzz program adds
// its own).
inline ContextTable DeviceNode(const std::string& init = "")
{
    ContextTable node(kDevice);
    node.Add("wheelPanel", "panel", {{"states", "still:2"}})
        .Add("wheelPanelState", "video", {{"frames", "30"}})
        .Add("wheelRail", "rail")
        .Add("wheelRailHotspot", "geometry")
        .Add("cylinderPanel", "panel", {{"states", "still:2"}})
        .Add("cylinderPanelState", "video", {{"frames", "30"}})
        .Add("leverRail", "rail")
        .Add("leverRailHotspot", "geometry")
        .Add("leverPanel", "panel", {{"states", "still:2"}})
        .Add("leverRailState", "video", {{"frames", std::to_string(kDragFrames)}});
    // The key frames are variables rather than plain numbers because the init keys refer to them
    // by path.
    for (uint32_t i = 0; i < 2; ++i)
        node.Add("drag_kf" + std::to_string(i), "variable", {{"value", std::to_string(kDragKeyFrames[i])}})
            .Add("squeeze" + std::to_string(i), "video", {{"frames", std::to_string(kSqueezeFrames)}})
            .Add("squeezed" + std::to_string(i), "variable", {{"value", std::to_string(kSqueezed)}});
    node.Add("elmo", "geometry")
        .Add("crystal", "geometry")
        .Add("rockPanel", "panel", {{"states", "still:2"}})
        .Add("rockState", "video", {{"frames", std::to_string(kRockFrames)}});
    if (!init.empty())
        node.Add("device", "ai", {{"class", "w3_z02_n104"}, {"init", init}});
    return node;
}

inline ContextTable BesideNode(bool withLogic = true)
{
    ContextTable node(kBeside);
    // The state names left and right are the last parts of the paths in StateKeys, for positions 0
    // and 1.
    node.Add("elmo", "geometry").Add("lever", "panel", {{"states", "left:2 right:2"}});
    if (withLogic)
        node.Add("state", "ai", {{"class", "w3_z02_tutor_state"}, {"init", InitFile(StateKeys()).Text()}});
    return node;
}

} // namespace ai_bench::zone2
