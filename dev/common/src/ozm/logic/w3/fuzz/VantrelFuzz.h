#pragma once

// What the vantrel room's fuzz programs share: the room's variables as the
// harness makes them, and the resources it cannot describe (the light
// chain's animated reference, the transitions' interpolators, the consoles'
// signed power levels), placed once for the run.

#include "../tests/VantrelScene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w3/Init.h>

#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/VariableResource.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ai_bench::vantrel {

// The variables of a global table, for the harness to make and fill.
inline std::vector<FuzzVariable> FuzzVariables(const ContextTable& global)
{
    std::vector<FuzzVariable> variables;
    for (const Row& row : global.Rows())
        if (row.kind == "variable")
            variables.push_back({row.name, row.Get("type", "u32"), row.Get("value", "0")});
    return variables;
}

// The world's classes, then what the harness's tables cannot give.
inline void RegisterVantrelWorld(int8_t top, int8_t bottom, int8_t zone4)
{
    ai::InitAi_w3();
    tavik::Context& global = *tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext();
    const int8_t levels[] = {top, bottom, zone4};
    for (uint32_t i = 0; i < 3; ++i) {
        auto* level = new tavik::VariableResource();
        level->InitValue(ozm_base::Any(levels[i]));
        Bench::Place(global, std::string(kPowers[i]).substr(std::string("global.").size()), level);
    }
    PlaceLightCurves();
    for (const char* name : {"transition_interpolator", "transition_end_interpolator"}) {
        auto* interpolator = new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 50);
        Bench::Place(global, name, interpolator);
    }
}

// The room's variables but the power levels, which stay fixed.
inline ContextTable VantrelFuzzGlobal()
{
    ContextTable global("global");
    for (const char* flag : kFlags)
        global.Add(std::string("state.vantrel.") + flag, "variable", {{"type", "bool"}});
    global.Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}});
    return global;
}

} // namespace ai_bench::vantrel
