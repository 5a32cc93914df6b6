/*
 * Builds the cabin's bench node from two tables: the init keys the cabin's logic reads and the
 * resources those keys point at. CabinKeys writes full paths under the cabin node, while
 * CabinResources adds the same resources by their short names, so a rename has to be made in both.
 * CabinNode turns the keys into init text and attaches it to the resources as the node's logic.
 * The constants are shared with the tests' timing, so changing a length here can move what they
 * count.
 */
#pragma once

// The rock ship's cabin on the bench: four windows with their trip videos,
// the lever, the exits, and an init file with short waits and shakes told
// apart by how long they last.

#include "ConsoleScene.h"

#include <cstdint>
#include <string>
#include <utility>

namespace ai_bench::rockship {

// Long enough for the departure shake that the tests expect at frame 28 of the window video; a
// video of 28 frames or fewer would never get there.
constexpr uint32_t kOutFrames = 40;
constexpr uint32_t kWait = 200;
// The shakes told apart by how long they last, in seconds.
constexpr float kNoGo1 = 0.1f;
// The false start test runs 40 frames and takes more than 20 shaken ones as the long shake, so the
// two durations must stay well on either side of that.
constexpr float kNoGo2 = 1.5f;

// The order of the entries counts: the key order test compares what the logic reads with this same
// table.
inline KeyTable CabinKeys()
{
    const auto at = [](const std::string& name) { return In(kCabin, name); };
    KeyTable keys = {{"m_powerAtDock_variable", "string", Puzzle("n230_power")}};
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({Indexed("m_windowPanels", i), "string", at("window" + std::to_string(i))});
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({Indexed("m_windowVideoZ02ToZ04", i), "string", at("out" + std::to_string(i))});
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({Indexed("m_windowVideoZ04ToZ02", i), "string", at("back" + std::to_string(i))});
    keys.push_back({"m_leverRail", "string", at("lever_rail")});
    keys.push_back({"m_leverRailHotspot", "string", at("lever_hs")});
    keys.push_back({"m_leverPanel", "string", at("lever")});
    keys.push_back({"m_leverVideo", "string", at("lever_video")});
    keys.push_back({"m_exitZone2Hotspot", "string", at("h_to_w3_z02_n220")});
    keys.push_back({"m_exitZone4Hotspot", "string", at("h_to_w3_z04_n100")});
    const std::pair<const char*, float> shakes[] = {{"m_shakeParamsGo", 0.5f},
                                                    {"m_shakeParamsArrival", 0.5f},
                                                    {"m_shakeParamsNoGo1", kNoGo1},
                                                    {"m_shakeParamsNoGo2", kNoGo2}};
    // Five values per shake, with the duration in slot 0 and "2" in the other four:
    // m_shakeParamsNoGo2 gets "1.500000", then "2" four times.
    for (const auto& [name, duration] : shakes)
        for (uint32_t i = 0; i < 5; ++i)
            keys.push_back({Indexed(name, i), "f32", i == 0 ? std::to_string(duration) : "2"});
    keys.push_back({"m_rockshipZoneVariable", "string", Puzzle("rockship_zone")});
    // The starting yaw is the middle of the yaw range, (137 + 277) / 2 = 207; the tests check both
    // 207 and the lower limit 137.
    for (const auto& [name, value] : {std::pair{"m_MinPitch", "-40"}, std::pair{"m_MaxPitch", "70"},
                                      std::pair{"m_MinYaw", "137"}, std::pair{"m_MaxYaw", "277"},
                                      std::pair{"m_initialYaw", "207"}, std::pair{"m_initialPitch", "-16"}})
        keys.push_back({name, "f32", value});
    keys.push_back({"m_soundFalseStart", "string", Sound("w3_z02_n500_Rockship_false_Start")});
    keys.push_back({"m_soundTrueStart", "string", Sound("w3_z02_n500_Rockship_True_Start")});
    keys.push_back({"m_timeWaitZ02ToZ04", "u32", std::to_string(kWait)});
    keys.push_back({"m_timeWaitZ04ToZ02", "u32", std::to_string(kWait)});
    keys.push_back({"m_stelmosGeoToHide", "string", at("elmo")});
    keys.push_back({"m_elmo_fade_speed", "u32", "40"});
    keys.push_back({"m_elmo_fade_method", "u32", "1"});
    return keys;
}

inline ContextTable CabinResources()
{
    ContextTable table(kCabin);
    // The out videos run 40 frames and the back ones 10, so the way back is over sooner.
    for (uint32_t i = 0; i < 4; ++i)
        table.Add("window" + std::to_string(i), "panel")
            .Add("out" + std::to_string(i), "video", {{"frames", std::to_string(kOutFrames)}})
            .Add("back" + std::to_string(i), "video", {{"frames", "10"}});
    table.Add("lever_rail", "rail")
        .Add("lever_hs", "geometry", {{"distance", "20"}})
        .Add("lever", "panel")
        .Add("lever_video", "video", {{"frames", "10"}})
        .Add("h_to_w3_z02_n220", "geometry", {{"distance", "60"}})
        .Add("h_to_w3_z04_n100", "geometry", {{"distance", "61"}})
        .Add("elmo", "geometry", {{"distance", "80"}});
    return table;
}

inline ContextTable CabinNode() { return WithLogic(CabinResources(), InitFile(CabinKeys()).Text()); }

} // namespace ai_bench::rockship
