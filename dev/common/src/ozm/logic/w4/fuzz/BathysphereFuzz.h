#pragma once

// What the bathysphere's fuzz programs share: the chamber's seven state
// variables with values from the input, and a node's resources as the tests
// make them, the input's init file naming them or not.

#include "../tests/BathysphereScene.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <string>
#include <utility>
#include <vector>

namespace ai_bench::bathysphere_fuzz {

// An input's value lines set them in the init file's order.
inline std::vector<FuzzVariable> ChamberVariables()
{
    const std::string global = "global.";
    std::vector<FuzzVariable> variables;
    for (const char* name : {bathysphere::kBathyState, bathysphere::kDoorState})
        variables.push_back({std::string(name).substr(global.size()), "bool", "true"});
    variables.push_back({std::string(bathysphere::kWaterLevel).substr(global.size()), "u8", "3"});
    for (const char* name : {bathysphere::kDrainState, bathysphere::kIrrigationZ05, bathysphere::kIrrigationZ02,
                             bathysphere::kBathyWater})
        variables.push_back({std::string(name).substr(global.size()), "bool", "false"});
    return variables;
}

inline FuzzScene Scene(const char* className, ContextTable node, std::vector<std::string> geometries,
                       std::vector<std::string> rails)
{
    FuzzScene scene;
    scene.registerClasses = &ai::InitAi_w4;
    scene.className = className;
    scene.variables = ChamberVariables();
    scene.node = std::move(node);
    scene.geometries = std::move(geometries);
    scene.rails = std::move(rails);
    return scene;
}

} // namespace ai_bench::bathysphere_fuzz
