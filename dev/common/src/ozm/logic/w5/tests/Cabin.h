#pragma once
// The cabin's init keys and context, shared by the cabin and journey tests.
#include "Landings.h"

#include <ozm_ai_testbench/CabinBench.h>
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <string>

namespace ai_bench::w5 {

inline constexpr const char* kCabin = "w5_z01_n290";
inline constexpr uint32_t kRideFrames = 60;
// The frames of panel 0's ride videos at which the light set switches.
inline constexpr uint32_t kForwardLights[2] = {10, 20};
inline constexpr uint32_t kBackwardLights[2] = {30, 40};
// The node reached by leaving at each stop.
inline constexpr uint32_t kExits[2][3] = {{5, 2, 130}, {5, 1, 40}};

inline CabinLayout Layout()
{
    return {.cabin = kCabin,
            .elevatorAtN040 = kElevatorAtN040,
            .elevatorAtN190 = kElevatorAtN190,
            .lastNode = kLastNode,
            .exits = {{kExits[0][0], kExits[0][1], kExits[0][2]}, {kExits[1][0], kExits[1][1], kExits[1][2]}},
            .rideFrames = kRideFrames,
            .forwardLights = {kForwardLights[0], kForwardLights[1]},
            .backwardLights = {kBackwardLights[0], kBackwardLights[1]},
            .rideKeyFrames = false};
}

inline KeyTable CabinKeys() { return ai_bench::CabinKeys(Layout()); }

inline ContextTable CabinTable(const std::string& init = InitFile(CabinKeys()).Text())
{
    ContextTable table = CabinRows(Layout());
    table.Add("logic", "ai", {{"class", kCabin}, {"init", init}});
    return table;
}

} // namespace ai_bench::w5
