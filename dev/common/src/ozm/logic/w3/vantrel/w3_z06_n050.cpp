// The node beside the energy tutorial device, where the charges brought
// from it keep fading.
#include <ozm_ai_w3/w3_z06_n050.h>

#include "../world/ChargeDelay.h"

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>

#include <algorithm>

namespace ai {

namespace {

// The device's node, the only one the charges come from.
constexpr uint32_t kZ06N050DeviceWorld = 3;
constexpr uint32_t kZ06N050DeviceZone = 6;
constexpr uint32_t kZ06N050DeviceNode = 52;

} // namespace

Ai* w3_z06_n050::Create() { return CreateLogic<w3_z06_n050>(); }

void w3_z06_n050::OnLoadInitStruct(InitStruct& init)
{
    w3_vantrel::OnLoadInitStruct(init);
    LoadPanelMembers(init);
    LoadLayerMembers(init);
    // The delay variables carry the time left on each timer from one node to the other: read on
    // arrival from the device, written again on leaving.
    init.ReadMember("m_delay1_final", m_delay1_final, ResPtr(""));
    init.ReadMember("m_delay2_final", m_delay2_final, ResPtr(""));
    init.ReadMember("m_n052_pierre_charged", m_n052_pierre_charged, ResPtr(""));
    init.ReadMember("m_n052_statuette_charged", m_n052_statuette_charged, ResPtr(""));
    init.ReadMember("m_Last_ID", m_Last_ID, ResPtr(""));
    init.ReadMember("m_energy_fade_speed", m_energy_fade_speed, 800u);
    init.ReadMember("m_energy_fade_method", m_energy_fade_method, 1u);
    init.ReadMember("m_pierre_charged", m_pierre_charged, ResPtr(""));
    init.ReadMember("m_statuette_charged_glow", m_statuette_charged_glow, ResPtr(""));
    init.ReadMember("m_statuette_charged_lo", m_statuette_charged_lo, ResPtr(""));
}

void w3_z06_n050::OnActivate()
{
    w3_vantrel::OnActivate();
    ApplyPanelStates();
    ApplyLayerState();

    uint32_t world = 0, zone = 0, node = 0;
    ContextGetLastNode(world, zone, node);
    uint32_t delay1 = 0;
    uint32_t delay2 = 0;
    // Cleared on each activation, so charges from an earlier visit do not survive an arrival from
    // elsewhere.
    m_pierre_charge = false;
    m_statuette_charge = 0;
    m_last_id = 0;
    // World, zone and node must all match. On any other arrival the zeros above stand, both faders
    // start empty and no timer starts.
    if (world == kZ06N050DeviceWorld && zone == kZ06N050DeviceZone && node == kZ06N050DeviceNode) {
        VariableGetValue(m_delay1_final, delay1);
        VariableGetValue(m_delay2_final, delay2);
        VariableGetValue(m_n052_pierre_charged, m_pierre_charge);
        VariableGetValue(m_n052_statuette_charged, m_statuette_charge);
        VariableGetValue(m_Last_ID, m_last_id);
        // The statuette holds one charge: more, read back, would fade it
        // past its two geometries.
        m_statuette_charge = std::min(m_statuette_charge, 1u);
    }
    m_delay1_timer.SetTick(delay1);
    m_delay2_timer.SetTick(delay2);
    // Both timers share one handler, which uses m_last_id to tell which of them is concerned.
    Connect(m_delay1_timer, this, &w3_z06_n050::OnChargeTimer);
    Connect(m_delay2_timer, this, &w3_z06_n050::OnChargeTimer);

    SequenceFader& statuette = m_statuette_fader.Make(m_energy_fade_method);
    statuette.AddGeometry(m_statuette_charged_glow);
    statuette.AddGeometry(m_statuette_charged_lo);
    statuette.SetGeometryFadingSpeed(m_energy_fade_speed);
    // One charge lights both geometries, so a charge of 1 sets the fader to 2 and a charge of 0
    // sets it to 0.
    statuette.SetTo(m_statuette_charge != 0 ? m_statuette_charge + 1 : 0);

    SequenceFader& stone = m_pierre_fader.Make(m_energy_fade_method);
    stone.AddGeometry(m_pierre_charged);
    stone.SetGeometryFadingSpeed(m_energy_fade_speed);
    // The stone has a single geometry, so its fader runs between 0 and 1.
    stone.SetTo(m_pierre_charge ? 1 : 0);

    if (m_pierre_charge || m_statuette_charge != 0) {
        // A delay of 0 means that timer has nothing left to count, so it is not started.
        if (delay1 != 0)
            m_delay1_timer.Start();
        if (delay2 != 0)
            m_delay2_timer.Start();
    }
}

void w3_z06_n050::OnChargeTimer(Timer&)
{
    // A charged statuette takes precedence: the stone fades here only once the statuette's charge
    // is 0. Its fade is a single step, after which the timer named by m_last_id stops; an id other
    // than 1 or 2 stops neither.
    if (m_pierre_charge && m_statuette_charge == 0) {
        m_pierre_fader.FadeTo(0);
        m_pierre_charge = false;
        if (m_last_id == 1)
            m_delay1_timer.Stop();
        else if (m_last_id == 2)
            m_delay2_timer.Stop();
        return;
    }
    w3::RunStatuetteDown(m_last_id, m_delay1_timer, m_delay2_timer, m_statuette_fader, m_statuette_charge);
}

void w3_z06_n050::OnDesactivate()
{
    w3_vantrel::OnDesactivate();
    // Written on every departure, whatever the arrival was. After a visit that did not come from
    // the device, this resets the charge variables and the last id to zero.
    VariableSetValue(m_delay1_final, w3::RemainingDelay(m_delay1_timer));
    VariableSetValue(m_delay2_final, w3::RemainingDelay(m_delay2_timer));
    VariableSetValue(m_n052_pierre_charged, m_pierre_charge);
    VariableSetValue(m_n052_statuette_charged, m_statuette_charge);
    VariableSetValue(m_Last_ID, m_last_id);
    // The fades come before Clear, while the faders still hold their geometries.
    m_statuette_fader.FadeTo(0);
    m_pierre_fader.FadeTo(0);
    m_statuette_fader.Clear();
    m_pierre_fader.Clear();
}

} // namespace ai
