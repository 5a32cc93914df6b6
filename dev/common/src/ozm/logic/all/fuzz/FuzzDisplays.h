#pragma once

// The sound device's two displays for a fuzz run: materials placed once in
// the bench's global context as "global.displays.front" and "...back".

#include "../tests/DisplayMaterial.h"

#include <ozm_ai_testbench/Bench.h>

#include <ozm_tavik/ResourceManager.h>

namespace ai_all_fuzz {

inline void PlaceDisplays()
{
    static const bool placed = [] {
        tavik::Context& global = *tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext();
        ai_bench::Bench::Place(global, "displays.front", new ai_all_test::DisplayMaterial(32, 16));
        ai_bench::Bench::Place(global, "displays.back", new ai_all_test::DisplayMaterial(16, 8));
        return true;
    }();
    (void)placed;
}

// The device's init file: its two state variables, short fades.
inline std::string DeviceInit()
{
    return "m_removePowerVariable(string, global.state.sound_device.power_removed)\n"
           "m_removePowerTransitionDuration(u32, 40)\n"
           "m_forceFlatLinesVariable(string, global.state.sound_device.flat_lines)\n"
           "m_forceFlatLinesTransitionDuration(u32, 40)\n";
}

} // namespace ai_all_fuzz
