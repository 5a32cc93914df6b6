/*
 * Builds the two nodes on either side of a prison door for the test bench, each as a table of
 * resources plus the init text its logic reads. The key functions name resources through the
 * node's prefix and the node functions describe the same resources by bare name, so a rename has
 * to be made in both. CellNode and OutsideNode turn the matching key table into text and store it
 * in the init of their logic resource. The two sides meet in one door variable, which both init
 * texts name.
 */
#pragma once

// The prison door's two sides on the bench: their init files and their
// nodes' resources. Their tests and fuzz programs share them.

#include "VantrelScene.h"

#include <string>

namespace ai_bench::vantrel {

constexpr const char* kCell = "w3_z05_n050";
constexpr const char* kOutside = "w3_z05_n030";
// Both sides get this same path as m_door_opened_variable, so they share one door state. Neither
// node table below declares the variable.
constexpr const char* kDoorOpen = "global.state.vantrel.prison_open";
constexpr const char* kBreakerOn = "global.state.vantrel.breaker_ok";

inline std::string Cell(const std::string& name) { return In(kCell, name); }
inline std::string Out(const std::string& name) { return In(kOutside, name); }
// Has to agree with the names CellNode gives its door videos: DoorVideo(1, 2) is door1_2 in the
// cell.
inline std::string DoorVideo(uint32_t door, uint32_t video)
{
    return Cell("door" + std::to_string(door) + "_" + std::to_string(video));
}

inline KeyTable CellKeys()
{
    KeyTable keys = VantrelFlagKeys();
    // A key frame is named as its video plus the name in that video's keyframes list:
    // breaker_video.start matches start:1 in CellNode.
    keys.insert(keys.end(), {{"m_rail_panel", "string", Cell("breaker")},
                             {"m_rail_panel_state", "string", Cell("breaker_video")},
                             {"m_rail_panel_state_kf[0]", "string", Cell("breaker_video.start")},
                             {"m_rail_panel_state_kf[1]", "string", Cell("breaker_video.end")},
                             {"m_rail", "string", Cell("breaker_rail")},
                             {"m_hotspotRail", "string", Cell("breaker_hs")},
                             {"m_lever_panel", "string", Cell("lever")},
                             {"m_lever_panel_state", "string", Cell("lever_video")},
                             {"m_lever_rail", "string", Cell("lever_rail")},
                             {"m_lever_hotspot", "string", Cell("lever_hs")}});
    for (uint32_t k = 0; k < 2; ++k)
        keys.push_back({Indexed("m_prison_door_panel", k), "string", Cell("door" + std::to_string(k))});
    // Two doors with three videos each make six keys, from door0_0 to door1_2.
    for (uint32_t k = 0; k < 2; ++k)
        for (uint32_t v = 0; v < 3; ++v)
            keys.push_back({Indexed("m_prison_door_panel_state", k, v), "string", DoorVideo(k, v)});
    // CellNode gives all six door videos an open key frame, but the init names just the one of
    // door 0's last video.
    keys.insert(keys.end(), {{"m_prison_door_panel_state_kf", "string", Cell("door0_2.open")},
                             {"m_mecanisme_panel", "string", Cell("mech")},
                             {"m_mecanisme_panel_state", "string", Cell("mech_video")},
                             {"m_mecanisme_panel_state_kf_lock", "string", Cell("mech_video.lock")},
                             {"m_mecanisme_panel_state_kf_unlock", "string", Cell("mech_video.unlock")},
                             {"m_door_opened_variable", "string", kDoorOpen},
                             {"m_breakerOkVariable", "string", kBreakerOn},
                             {"m_h_to_w3_z05_n030", "string", Cell("to_030")},
                             {"m_rail_sensitivity", "f32", "0.3"}});
    return keys;
}

// Seen from outside, the door is three panels with one video each, against two panels with three
// videos each in the cell, so the loops differ.
inline KeyTable OutsideKeys()
{
    KeyTable keys;
    for (uint32_t k = 0; k < 3; ++k)
        keys.push_back({Indexed("m_prisondoor_panel", k), "string", Out("door" + std::to_string(k))});
    for (uint32_t k = 0; k < 3; ++k)
        keys.push_back({Indexed("m_prisondoor_panel_state", k), "string", Out("door_video" + std::to_string(k))});
    keys.push_back({"m_h_to_w3_z05_n040", "string", Out("to_040")});
    keys.push_back({"m_door_opened_variable", "string", kDoorOpen});
    return keys;
}

// Without logic the node holds the same resources and no logic entry; as the table is returned by
// value, a caller can then add a logic with an init of its own.
inline ContextTable CellNode(bool withLogic = true)
{
    ContextTable cell(kCell);
    cell.Add("breaker", "panel", {{"states", "still:2"}})
        .Add("breaker_video", "video", {{"frames", "30"}, {"keyframes", "start:1 end:21"}})
        .Add("breaker_rail", "rail")
        .Add("breaker_hs", "geometry")
        .Add("lever", "panel", {{"states", "still:2"}})
        .Add("lever_video", "video", {{"frames", "21"}})
        .Add("lever_rail", "rail")
        .Add("lever_hs", "geometry")
        .Add("mech", "panel", {{"states", "still:2"}})
        .Add("mech_video", "video", {{"frames", "20"}, {"keyframes", "lock:2 unlock:12"}})
        .Add("to_030", "geometry");
    for (uint32_t k = 0; k < 2; ++k) {
        cell.Add("door" + std::to_string(k), "panel", {{"states", "still:2"}});
        for (uint32_t v = 0; v < 3; ++v)
            cell.Add("door" + std::to_string(k) + "_" + std::to_string(v), "video",
                     {{"frames", "8"}, {"keyframes", "open:1"}});
    }
    if (withLogic)
        cell.Add("logic", "ai", {{"class", "w3_z05_n050"}, {"init", InitFile(CellKeys()).Text()}});
    return cell;
}

inline ContextTable OutsideNode(bool withLogic = true)
{
    ContextTable outside(kOutside);
    for (uint32_t k = 0; k < 3; ++k)
        outside.Add("door" + std::to_string(k), "panel", {{"states", "still:2"}})
            .Add("door_video" + std::to_string(k), "video", {{"frames", "6"}});
    outside.Add("to_040", "geometry");
    if (withLogic)
        outside.Add("logic", "ai", {{"class", "w3_z05_n030"}, {"init", InitFile(OutsideKeys()).Text()}});
    return outside;
}

} // namespace ai_bench::vantrel
