#pragma once

#include <ozm_ai_worldkit/CameraLimits.h>
#include <ozm_ai_worldkit/OwnedTransition.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Zone 6's stringed instrument: three tuning wheels, each turned forward
// notch by notch along its rail while its strings follow, and each sent
// back to notch 0 by its handle. Leaving records whether every wheel stands
// on its notch of the good combination. The node's elevator button rides to
// the vantrel room.
class w3_z06_n080 : public Ai {
public:
    static constexpr uint32_t kWheels = 3;
    static constexpr uint32_t kStrings = 2;
    static constexpr uint32_t kNotches = 17;
    // The rail turns a wheel through notches 0 to 8; key frames 9 to 16 are
    // the way back, which the handle plays.
    static constexpr uint8_t kLastRailNotch = 8;

    static Ai* Create();

    void OnLoadInitStruct(InitStruct& init) override;
    void OnActivate() override;
    void OnDesactivate() override;

    void OnElevatorButtonClick(tavik::Resource* button, bool& handled, bool& stop);
    void OnManetteClick(tavik::Resource* handle, bool& handled, bool& stop, uint32_t wheel);
    void OnRouletteHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop, uint32_t wheel);
    void OnRouletteMoved(tavik::Resource* rail, float position, uint32_t wheel);
    void OnRouletteReleased(tavik::Resource* rail, float position, uint32_t wheel);
    void OnRouletteMoveFinished(tavik::Resource* rail, uint32_t wheel);
    void OnRouletteVideoEnd(tavik::Resource* video, uint32_t wheel);

    // Probes.
    uint8_t GetNotch(uint32_t wheel) const { return m_roulette_state[wheel]; }
    bool IsTuned() const { return m_is_tuned; }
    bool IsRiding() const { return static_cast<bool>(m_transition); }

private:
    // Where notch n of a wheel lies on its rail: 0 when the rail's last
    // notch has no frame to divide by.
    float NotchPosition(uint8_t notch) const;
    void SetNotch(uint32_t wheel, uint8_t notch);
    bool HasSecondString(uint32_t wheel) { return m_corde_panel[wheel][1].Exist(); }

    ResPtr m_isInstrumentTuned_variable;
    bool m_is_tuned = false;
    uint8_t m_goodCombo[kWheels] = {0, 0, 0};
    ResPtr m_rouletteState_variable[kWheels];
    uint8_t m_roulette_state[kWheels] = {0, 0, 0};
    uint32_t m_kf_frames[kNotches] = {};
    uint32_t m_kf_frames_part2[kNotches] = {};
    uint32_t m_kf_frames_corde[kNotches] = {};
    ResPtr m_manette_panel[kWheels];
    ResPtr m_manette_panel_video[kWheels];
    ResPtr m_rouletteHotspot[kWheels];
    ResPtr m_rouletteRail[kWheels];
    ResPtr m_roulette_panel[kWheels];
    ResPtr m_roulette_panel_video[kWheels];
    ResPtr m_roulette_panel_video_kf[kWheels][kNotches];
    ResPtr m_roulette_panel_part2[kWheels];
    ResPtr m_roulette_panel_video_part2[kWheels];
    ResPtr m_roulette_panel_video_kf_part2[kWheels][kNotches];
    ResPtr m_corde_panel[kWheels][kStrings];
    ResPtr m_corde_panel_video[kWheels][kStrings];
    ResPtr m_corde_panel_video_kf[kWheels][kStrings][kNotches];
    ResPtr m_bouton_ascenseur_panel;
    ResPtr m_bouton_ascenseur_panel_state;
    ResPtr m_ascenseur_panel;
    ResPtr m_ascenseur_panel_video;
    // Read in its place in the file; nothing turns it to use.
    float m_reverseMultiplier = 0.001f;
    float m_MinPitch = 0.0f;
    float m_MaxPitch = 0.0f;
    float m_MinYaw = 10.0f;
    float m_MaxYaw = 10.0f;
    CameraLimits m_savedCamera;
    OwnedTransition m_transition;
};

} // namespace ai
