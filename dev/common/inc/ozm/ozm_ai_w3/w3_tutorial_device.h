#pragma once

#include <ozm_ai_w3/OwnedFader.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The device that teaches world 3's energy: the crank charges the stone,
// the pedestal lifted passes the charge into the statuette, and a charge
// fades after its delay unless it is used or clicked away. The charges and
// the remaining delays live in state variables, so that a neighbouring node
// shows and continues them.
class w3_tutorial_device : public Ai {
public:
    enum Sound : uint32_t {
        SOUND_STATUETTE = 0,
        SOUND_TRANSFER = 1,
        SOUND_STONE = 2,
        SOUND_STONE_EMPTIED = 3,
        SOUND_STATUETTE_EMPTIED = 4,
        SOUND_COUNT = 5,
    };

    static Ai* Create();

    void OnLoadInitStruct(InitStruct& init) override;
    void OnActivate() override;
    void OnDesactivate() override;
    void ResPause() override;
    void ResResume() override;

    void OnDelayTimer(Timer& timer);
    void OnPierreClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnStatuetteClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnManivelleHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnManivelleMoved(tavik::Resource* rail, float position);
    void OnManivelleReleased(tavik::Resource* rail, float position);
    void OnSocleHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnSocleMoved(tavik::Resource* rail, float position);
    void OnSocleReleased(tavik::Resource* rail, float position);
    void OnSocleDescendEnd(tavik::Resource* video);
    void OnStatuetteFadeFinished(SequenceFader* fader);

    // Probes.
    bool IsPierreCharged() const { return m_pierreCharged; }
    uint32_t GetStatuetteCharge() const { return m_statuetteCharged; }
    uint32_t GetLastId() const { return m_lastId; }
    const Timer& GetDelayTimer(uint32_t i) const { return i == 0 ? m_delayTimer1 : m_delayTimer2; }

private:
    // The frame the crank or the pedestal shows for its rail's position,
    // and the frame at its end.
    static uint32_t LastFrame(const ResPtr& video);
    // The charge's delay on the timer not used last.
    void StartChargeDelay();
    // Stops the timer that ran the stone's delay.
    void StopLastTimer();

    ResPtr m_delay1_final;
    ResPtr m_delay2_final;
    ResPtr m_n052_pierre_charged;
    ResPtr m_n052_statuette_charged;
    ResPtr m_Last_ID;
    ResPtr m_manivelle_panel;
    ResPtr m_manivelle_panel_video;
    ResPtr m_manivelle_rail;
    ResPtr m_manivelle_h_rail;
    ResPtr m_socle_panel;
    ResPtr m_socle_panel_video_monte;
    ResPtr m_socle_panel_video_descend;
    ResPtr m_socle_rail;
    ResPtr m_socle_h_rail;
    ResPtr m_pierre_h;
    ResPtr m_statuette_h;
    ResPtr m_sounds[SOUND_COUNT];
    ResPtr m_pierre_charged;
    ResPtr m_statuette_charged_glow;
    ResPtr m_statuette_charged_lo;
    ResPtr m_energy_transfer;
    w3::OwnedFader m_pierreFader;
    w3::OwnedFader m_statuetteFader;
    uint32_t m_energy_fade_speed = 800;
    uint32_t m_energy_fade_method = 1;
    // Read in their place in the file; the device does not shake.
    float m_shake_time = 0.3f;
    float m_shakeAmplitude = 0.5f;
    float m_shakeFrequency = 10.0f;
    float m_shakeTheta = 0.1f;
    float m_shakeChaos = 4.0f;
    ResPtr m_choc_command_block;
    bool m_pierreCharged = false;
    uint32_t m_statuetteCharged = 0;
    Timer m_delayTimer1{1000};
    Timer m_delayTimer2{1000};
    uint32_t m_lastId = 0;
    uint32_t m_TimerLength = 0;
};

} // namespace ai
