#pragma once

// Node 170 of zone 5 on the bench: the luminous panel leading to the age
// key, the key's transition, the omnivore and the lever of the final
// joyride, with the variables they share. The node's tests and the run
// through the zone share them.

#include "Zone3Scene.h"

#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <string>

namespace ai_bench::agekey {

using zone3::In;
using zone3::Indexed;

constexpr const char* kNode = "w2_z05_n170";
constexpr const char* kRidden = "global.state.dremmon_general.final_joyride_done";
constexpr const char* kWon = "global.state.w2_z05_171.is_age_key_success";
constexpr const char* kGone = "global.state.w2_z05_171.is_age_key_gone";

inline std::string At(const std::string& name) { return In(kNode, name); }

inline KeyTable Node170Keys()
{
    KeyTable keys = {{"m_luminou_panel", "string", At("luminous")},
                     {"m_luminou_panel_texture", "string", At("luminous.states.before")},
                     {"m_luminou_panel_texture_fin", "string", At("luminous.states.after")},
                     {"m_AgeKeyWinState", "string", kWon},
                     {"m_AgeKeyGoneState", "string", kGone},
                     {"m_omni6_panel", "string", At("omni6")}};
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({Indexed("m_omni6_panel_state", i), "string", At("omni6.states.v" + std::to_string(i))});
    for (const char* key : {"m_transitionagekey_panel", "m_transitionagekey_panel_state", "m_joyride_panel",
                            "m_joyride_panel_state"})
        keys.push_back({key, "string", At(std::string(key).substr(2))});
    keys.push_back({"m_minPitch", "f32", "-43"});
    keys.push_back({"m_maxPitch", "f32", "80"});
    keys.push_back({"m_minYaw", "f32", "85"});
    keys.push_back({"m_maxYaw", "f32", "290"});
    // Inside the node's yaw limits.
    keys.push_back({"m_yaw", "f32", "120"});
    keys.push_back({"m_pitch", "f32", "20"});
    keys.push_back({"m_finalJoyRideDone_variable", "string", kRidden});
    keys.push_back({"m_lever_geo", "string", At("lever_geo")});
    return keys;
}

// The key's and the ride's variables and the key transition's closing
// interpolator, added to a table of the global context.
inline void AddAgeKeyGlobals(ContextTable& global)
{
    global.Add("state.dremmon_general.final_joyride_done", "variable", {{"type", "bool"}})
        .Add("state.w2_z05_171.is_age_key_success", "variable", {{"type", "bool"}})
        .Add("state.w2_z05_171.is_age_key_gone", "variable", {{"type", "bool"}})
        .Add("transition_end_interpolator", "interpolator", {{"duration", "50"}});
}

inline ContextTable Node170()
{
    ContextTable table(kNode);
    table.Add("luminous", "panel", {{"states", "before:2 after:2"}})
        .Add("omni6", "panel", {{"states", "v0:6 v1:6 v2:6 v3:6"}})
        .Add("transitionagekey_panel", "panel", {{"states", "still:2"}})
        .Add("transitionagekey_panel_state", "video", {{"frames", "6"}})
        .Add("joyride_panel", "panel", {{"states", "still:2"}})
        .Add("joyride_panel_state", "video", {{"frames", "6"}})
        .Add("lever_geo", "geometry")
        .Add("logic", "ai", {{"class", kNode}, {"init", InitFile(Node170Keys()).Text()}});
    return table;
}

} // namespace ai_bench::agekey
