#pragma once

// What the irrigation puzzle's fuzz programs share: the puzzle's state
// variables with values from the input, and a node's resources as the tests
// make them, the input's init file naming them or not.

#include "../tests/IrrigationNodes.h"

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ai_bench::irrigation_fuzz {

// The five device states and nine streams, fresh; an input's value lines
// set them in this order.
inline std::vector<FuzzVariable> PuzzleVariables()
{
    const std::string global = "global.";
    std::vector<FuzzVariable> variables;
    for (uint32_t device = 0; device < 5; ++device)
        variables.push_back({DeviceVariable(device).substr(global.size()), "u8", "0"});
    for (uint32_t stream = 1; stream <= 9; ++stream)
        variables.push_back({StreamVariable(stream).substr(global.size()), "bool", "false"});
    return variables;
}

inline FuzzScene Scene(const char* className, ContextTable node, std::vector<std::string> geometries,
                       std::vector<std::string> rails, std::vector<FuzzVariable> extra = {})
{
    FuzzScene scene;
    scene.registerClasses = &ai::InitAi_w4;
    scene.className = className;
    scene.variables = PuzzleVariables();
    for (FuzzVariable& variable : extra)
        scene.variables.push_back(std::move(variable));
    scene.node = std::move(node);
    scene.geometries = std::move(geometries);
    scene.rails = std::move(rails);
    return scene;
}

} // namespace ai_bench::irrigation_fuzz
