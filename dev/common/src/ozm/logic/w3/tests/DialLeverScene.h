#pragma once

// The lever and dial nodes on the bench: each node's lever panel and its
// 60-frame video, the dial's panel and video, the rail and its hotspot, and
// their init files. Their tests and fuzz program share them.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <cstdint>
#include <string>

namespace ai_bench::dial {

constexpr const char* kDial6 = "w3_z06_n071";
constexpr const char* kDial1 = "w3_z01_n251";
constexpr const char* kFallBack = "w3_z01_n252";
constexpr const char* kAway = "w3_z06_n070";
constexpr uint32_t kLeverFrames = 60;

inline std::string In(const std::string& node, const std::string& name) { return node + "." + name; }

inline KeyTable LeverKeys(const std::string& node)
{
    if (node == kFallBack)
        return {{"m_lever_panel", "string", In(node, "lever")},
                {"m_lever_panel_state", "string", In(node, "lever_video")},
                {"m_rail", "string", In(node, "rail")},
                {"m_railHotspot", "string", In(node, "hotspot")}};
    KeyTable keys = {{"m_lever_panel", "string", In(node, "lever")},
                     {"m_lever_panel_state", "string", In(node, "lever_video")},
                     {"m_cadran_panel", "string", In(node, "dial")},
                     {"m_cadran_panel_state", "string", In(node, "dial_video")},
                     {"m_rail", "string", In(node, "rail")},
                     {"m_railHotspot", "string", In(node, "hotspot")},
                     {"m_railSensitivity", "f32", "0.5"},
                     {"m_last_frame_before_auto", "u32", "42"}};
    if (node == kDial6)
        keys.push_back({"m_cadran_decrinque_snd", "string", "global.sound.decrinque"});
    return keys;
}

// With an empty class the node holds no logic entry.
inline ContextTable LeverNode(const std::string& node, const std::string& logicClass)
{
    ContextTable table(node);
    table.Add("lever", "panel", {{"states", "still:2"}})
        .Add("lever_video", "video", {{"frames", std::to_string(kLeverFrames)}})
        .Add("dial", "panel", {{"states", "still:2"}})
        .Add("dial_video", "video", {{"frames", "30"}})
        .Add("rail", "rail")
        .Add("hotspot", "geometry");
    if (!logicClass.empty())
        table.Add("logic", "ai", {{"class", logicClass}, {"init", InitFile(LeverKeys(node)).Text()}});
    return table;
}

} // namespace ai_bench::dial
