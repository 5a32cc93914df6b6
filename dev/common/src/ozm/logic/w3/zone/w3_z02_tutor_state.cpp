// The crystal's charge running down beside zone 2's tutorial device.
#include <ozm_ai_w3/w3_z02_tutor_state.h>

#include "../world/CrystalCharge.h"

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_ai_worldkit/InitArrays.h>

namespace ai {

namespace {

constexpr uint32_t kTutorStateFrameLevel = 5;
// The device's own node: only from there does the charge come along.
constexpr uint32_t kTutorStateDeviceWorld = 3;
constexpr uint32_t kTutorStateDeviceZone = 2;
constexpr uint32_t kTutorStateDeviceNode = 104;

} // namespace

Ai* w3_z02_tutor_state::Create() { return CreateLogic<w3_z02_tutor_state>(); }

void w3_z02_tutor_state::OnLoadInitStruct(InitStruct& init)
{
    // Lost per second: at 0.07 a charge of 1.0 lasts a little over 14 seconds.
    init.ReadMember("m_crystalDecayRate", m_crystalDecayRate, 0.07f);
    init.ReadMember("m_stElmoGeometry", m_stElmoGeometry, ResPtr("w3_z02_n100.st_elmostfire_lightning11"));
    init.ReadMember("m_leverPanel", m_leverPanel, ResPtr("w3_z02_n100.p_manette"));
    InitReadArray(init, "m_leverPanelStates", m_leverPanelStates, "w3_z02_n100.p_manette.states.p_manette_droite_s");
    init.ReadMember("m_leverPosVariable", m_leverPosVariable, ResPtr(w3::kLeverPositionVariable));
    init.ReadMember("m_crystalPowerVariable", m_crystalPowerVariable, ResPtr(w3::kCrystalPowerVariable));
}

void w3_z02_tutor_state::OnActivate()
{
    uint32_t world = 0;
    uint32_t zone = 0;
    uint32_t node = 0;
    ContextGetLastNode(world, zone, node);
    // A difference in world, zone or node is enough to empty the crystal. This has to come before
    // ReadCrystalCharge below, or m_charge would keep the old value.
    if (world != kTutorStateDeviceWorld || zone != kTutorStateDeviceZone || node != kTutorStateDeviceNode)
        VariableSetValue(m_crystalPowerVariable, 0.0f);
    Connect(EngineGetSignalDoFrame(), this, &w3_z02_tutor_state::OnDoFrame, kTutorStateFrameLevel);
    // The lever position is used as an index, so it must stay below the number of lever states.
    PanelSetState(m_leverPanel, m_leverPanelStates[w3::ReadLeverPosition(m_leverPosVariable)]);
    m_charge = w3::ReadCrystalCharge(m_crystalPowerVariable);
}

// Takes elapsed as milliseconds: a 20 ms frame at the default rate costs 0.0014. The variable is
// left alone meanwhile, and m_charge holds the current value until OnDesactivate.
void w3_z02_tutor_state::OnDoFrame(uint32_t elapsed, uint32_t)
{
    const float charge = m_charge - static_cast<float>(elapsed) / 1000.0f * m_crystalDecayRate;
    // Never below 0, nor NaN from a rate that is not a number.
    m_charge = charge > 0.0f ? charge : 0.0f;
    // The charge serves directly as the alpha, so the glow fades with it.
    GeometrySetVertexDiffuseAlpha(m_stElmoGeometry, m_charge);
}

// Hands what is left of the charge to the next reader of the variable.
void w3_z02_tutor_state::OnDesactivate() { VariableSetValue(m_crystalPowerVariable, m_charge); }

} // namespace ai
