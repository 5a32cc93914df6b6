#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai {

class InitStruct;

// The bathysphere's state as the zone-6 nodes around its chamber share it:
// seven global state variables, named in each node's init file in this
// order, and the values last read from them or to be written to them.
struct BathysphereState {
    // The chamber's water stands at levels 0 to 5; the nodes that show it
    // have one view per level.
    static constexpr uint8_t kHighestWaterLevel = 5;

    // Reads the seven variable names, in the init file's order.
    void ReadNames(InitStruct& init);
    // Copies the seven variables into the values.
    void Load();
    // Writes the values back into the seven variables.
    void Save() const;

    ResPtr m_bathy_state;      // bool: the bathysphere's state
    ResPtr m_bathydoor_state;  // bool: its door's state
    ResPtr m_water_level;      // u8: the chamber's water level
    ResPtr m_drain_state;      // bool: the chamber's drain is open
    ResPtr m_irrigation_z05;   // bool: a device of zone 5 draws water
    ResPtr m_irrigation_z02;   // bool: a device of zone 2 draws water
    ResPtr m_bathy_water;      // bool: water entered the bathysphere

    bool bathyState = false;
    bool bathyDoorState = false;
    uint8_t waterLevel = 0;
    bool drainOpen = false;
    bool irrigationZ05 = false;
    bool irrigationZ02 = false;
    bool bathyWater = false;
};

} // namespace ai
