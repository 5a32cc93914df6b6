#pragma once

#include <ozm_ai_w3/OwnedFader.h>
#include <ozm_ai_w3/w3_vantrel.h>

#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <cstdint>

namespace ai {

// The node beside the energy tutorial device: besides the puzzle's state it
// shows the charges the player brings from node 052, which fade after their
// delays here too. Arriving from anywhere else, nothing is charged.
class w3_z06_n050 : public w3_vantrel {
public:
    static Ai* Create();

    void OnLoadInitStruct(InitStruct& init) override;
    void OnActivate() override;
    void OnDesactivate() override;

    // Either timer's tick; it cannot tell which one fired.
    void OnChargeTimer(Timer& timer);

    // Probes.
    bool IsPierreCharged() const { return m_pierre_charge; }
    uint32_t GetStatuetteCharge() const { return m_statuette_charge; }
    // What the faders show, or fade to: geometries of the stone's (at most
    // one) and of the statuette's (at most two).
    uint32_t GetPierreGlow() const { return m_pierre_fader.GetTargetValue(); }
    uint32_t GetStatuetteGlow() const { return m_statuette_fader.GetTargetValue(); }
    const Timer& GetDelayTimer(uint32_t i) const { return i == 0 ? m_delay1_timer : m_delay2_timer; }

private:
    ResPtr m_delay1_final;
    ResPtr m_delay2_final;
    Timer m_delay1_timer{1000};
    Timer m_delay2_timer{1000};
    ResPtr m_Last_ID;
    uint32_t m_last_id = 0;
    ResPtr m_pierre_charged;
    ResPtr m_statuette_charged_glow;
    ResPtr m_statuette_charged_lo;
    w3::OwnedFader m_pierre_fader;
    w3::OwnedFader m_statuette_fader;
    uint32_t m_energy_fade_speed = 800;
    uint32_t m_energy_fade_method = 1;
    ResPtr m_n052_pierre_charged;
    ResPtr m_n052_statuette_charged;
    bool m_pierre_charge = false;
    uint32_t m_statuette_charge = 0;
};

} // namespace ai
