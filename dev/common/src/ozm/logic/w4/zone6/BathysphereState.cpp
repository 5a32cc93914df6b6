/*
 * Copies seven engine variables into plain fields and back, so that code can work on the
 * bathysphere's state as one set. ReadNames must come first, since Load and Save reach the
 * variables through the names it reads.
 */
#include <ozm_ai_w4/BathysphereState.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>

namespace ai {

void BathysphereState::ReadNames(InitStruct& init)
{
    init.ReadMember("m_bathy_state", m_bathy_state, ResPtr(""));
    init.ReadMember("m_bathydoor_state", m_bathydoor_state, ResPtr(""));
    init.ReadMember("m_water_level", m_water_level, ResPtr(""));
    init.ReadMember("m_drain_state", m_drain_state, ResPtr(""));
    init.ReadMember("m_irrigation_z05", m_irrigation_z05, ResPtr(""));
    init.ReadMember("m_irrigation_z02", m_irrigation_z02, ResPtr(""));
    init.ReadMember("m_bathy_water", m_bathy_water, ResPtr(""));
}

void BathysphereState::Load()
{
    VariableGetValue(m_bathy_state, bathyState);
    VariableGetValue(m_bathydoor_state, bathyDoorState);
    VariableGetValue(m_water_level, waterLevel);
    VariableGetValue(m_drain_state, drainOpen);
    VariableGetValue(m_irrigation_z05, irrigationZ05);
    VariableGetValue(m_irrigation_z02, irrigationZ02);
    VariableGetValue(m_bathy_water, bathyWater);
}

// Writes all seven fields, changed or not. Load should therefore precede it: a change made to a
// variable since the last Load is overwritten with the older field value.
void BathysphereState::Save() const
{
    VariableSetValue(m_bathy_state, bathyState);
    VariableSetValue(m_bathydoor_state, bathyDoorState);
    VariableSetValue(m_water_level, waterLevel);
    VariableSetValue(m_drain_state, drainOpen);
    VariableSetValue(m_irrigation_z05, irrigationZ05);
    VariableSetValue(m_irrigation_z02, irrigationZ02);
    VariableSetValue(m_bathy_water, bathyWater);
}

} // namespace ai
