#pragma once

// The zone-2 tutorial device's crystal charge and lever position as they
// travel between the device's node and its neighbour, read back from state
// variables that a damaged save may have filled with anything.

#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Variable.h>

#include <algorithm>
#include <cstdint>

namespace ai::w3 {

constexpr const char* kLeverPositionVariable = "global.state.w3_tutorial_device.n104_lever_pos";
constexpr const char* kCrystalPowerVariable = "global.state.w3_tutorial_device.n104_crystal_power";

// The charge as a share of the crystal's maximum, held to [0, 1]; NaN is
// an empty crystal.
inline float ReadCrystalCharge(ResPtr& variable)
{
    float charge = 0.0f;
    VariableGetValue(variable, charge);
    return charge > 0.0f ? std::min(charge, 1.0f) : 0.0f;
}

// The lever stands at 0 or 1; any other value is taken as 0, since both
// nodes index the lever's two states with it.
inline int8_t ReadLeverPosition(ResPtr& variable)
{
    int8_t position = 0;
    VariableGetValue(variable, position);
    return position == 1 ? 1 : 0;
}

} // namespace ai::w3
