#pragma once

// The vantrel puzzle room on the bench: the power consoles' levels, the
// puzzle's flags and the transitions' resources in the global context, and
// helpers that name a node's resources and drive their signals. The room's
// tests and fuzz programs share them.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <cstdint>
#include <string>

namespace ai_bench::vantrel {

constexpr const char* kRoom = "w3_z05_n090";
constexpr const char* kElsewhere = "w3_z05_n100";
constexpr const char* kPowers[] = {"global.state.rockship_puzzle.n070_power",
                                   "global.state.rockship_puzzle.n230_power",
                                   "global.state.rockship_puzzle.z04n130_power"};
// The puzzle's flags, in the order the vantrel nodes read them.
constexpr const char* kFlags[] = {"velth", "selecteur", "bac_statuette", "statue_velth",
                                  "statue_roc", "elevator_n070", "tuned"};

inline std::string In(const std::string& node, const std::string& name) { return node + "." + name; }
inline std::string Indexed(const std::string& key, uint32_t i) { return key + "[" + std::to_string(i) + "]"; }
inline std::string Indexed(const std::string& key, uint32_t i, uint32_t j) { return Indexed(Indexed(key, i), j); }
inline std::string Flag(const std::string& name) { return "global.state.vantrel." + name; }

// The console levels, signed as the consoles keep them.
inline void SetPower(int8_t top, int8_t bottom = 0, int8_t zone4 = 0)
{
    const int8_t levels[] = {top, bottom, zone4};
    for (uint32_t i = 0; i < 3; ++i)
        ai::VariableSetValue(ai::ResPtr(kPowers[i]), levels[i]);
}
inline void SetFlag(const std::string& path, bool value) { ai::VariableSetValue(ai::ResPtr(path.c_str()), value); }
inline bool GetFlag(const std::string& path)
{
    bool value = false;
    ai::VariableGetValue(ai::ResPtr(path.c_str()), value);
    return value;
}

inline ContextTable VantrelGlobal()
{
    ContextTable global("global");
    for (const char* power : {"n070_power", "n230_power", "z04n130_power"})
        global.Add(std::string("state.rockship_puzzle.") + power, "variable", {{"type", "u8"}});
    for (const char* flag : kFlags)
        global.Add(std::string("state.vantrel.") + flag, "variable", {{"type", "bool"}});
    global.Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
        .Add("transition_interpolator", "interpolator", {{"duration", "50"}})
        .Add("transition_end_interpolator", "interpolator", {{"duration", "50"}});
    return global;
}

// Signals of a node's resources, sent directly.
inline void EndVideo(const std::string& path)
{
    ai::ResPtr video(path.c_str());
    ai::VideoGetSignalLastFrame(video).Emit(video.GetPtr());
}
inline bool Playing(const std::string& path) { return ai::VideoIsPlaying(ai::ResPtr(path.c_str())); }
inline uint32_t VideoFrame(const std::string& path) { return ai::VideoGetCurrentFrame(ai::ResPtr(path.c_str())); }
inline bool Enabled(const std::string& path)
{
    ai::ResPtr handle(path.c_str());
    return ai::GeometryIsEnable(handle);
}
inline bool Visible(const std::string& path)
{
    ai::ResPtr handle(path.c_str());
    return ai::GeometryIsVisible(handle);
}
// Whether the panel shows that state (a video or texture resource).
inline bool Shows(const std::string& panel, const std::string& state)
{
    ai::ResPtr handle(panel.c_str());
    ai::ResPtr wanted(state.c_str());
    return handle.Cast<tavik::PanelResource>()->GetCurrentState() == wanted.GetPtr();
}
inline void MoveRail(const std::string& rail, float position)
{
    ai::ResPtr handle(rail.c_str());
    ai::CursorRailSetControlPointPosition(handle, position);
}
inline void ReleaseRail(const std::string& rail, float position)
{
    ai::ResPtr handle(rail.c_str());
    ai::CursorGetSignalRailReleased(handle).Emit(handle.GetPtr(), position);
}

} // namespace ai_bench::vantrel
