#pragma once

#include <ozm_ai_w3/w3_vantrel.h>
#include <ozm_ai_w3/w3_vantrel_lights.h>

#include <ozm_ai_worldkit/CameraLimits.h>
#include <ozm_ai_worldkit/NamedLookAt.h>
#include <ozm_ai_worldkit/OneShotFrame.h>

#include <base/String.h>

#include <cstdint>

namespace ai {

// The flap station of the vantrel puzzle. The seat button lowers or raises
// the flap through a transition that comes back to this node; with the flap
// down the light chain lights up to the total power and the lever leads to
// node 080. More than 36 units overload the room: the lights flash, the
// camera turns to the breaker and it blows, for good.
class w3_z05_n070 : public w3_vantrel {
public:
    static constexpr int kOverload = 36;
    static constexpr int kLeverPower = 4;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    // Not the base's: the connections go on; an overload in view blows the
    // breaker as the game pauses.
    void ResPause() override;
    void OnRailMoved(tavik::Resource* rail, float position) override;
    void OnRailReleased(tavik::Resource* rail, float position) override;

    // Probes.
    bool IsFlapDown() const { return m_bavettePosition; }
    bool IsBreakerOk() const { return m_breakerOk; }

    void OnLookAtEnd(const oxa::BasicString& name);
    void OnFlapVideoPlay(tavik::Resource* video);
    void OnFlapVideoLastFrame(tavik::Resource* video);
    void OnSeatButtonClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnLeverHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnLeverAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnLeverVideoLastFrame(tavik::Resource* video);
    void OnLightAction(w3_vantrel_lights::light_action action);
    void OnFlashPeak();

private:
    void OnFirstFrame();
    void ApplyLeverRange();
    void ShowContainerLights();
    void HideContainerLights();
    void ApplyYawRange();
    void ApplyPrisonPanels();
    // The lever and the seat button as the flap leaves them.
    void ApplyFlapControls();
    void StartFlapTransition(uint32_t video);
    bool PowerLightsTheRoom() const;

    ResPtr m_bavette_position_variable;
    bool m_bavettePosition = false;
    ResPtr m_breaker_ok_variable;
    bool m_breakerOk = false;
    ResPtr m_prison_door_opened_variable;
    bool m_prisonDoorOpened = false;
    ResPtr m_slider_panel;
    ResPtr m_slider_panel_state;
    bool m_leverAtEnd = false;
    ResPtr m_bouton_siege_panel;
    // [0] with the flap up, [1] with it down.
    ResPtr m_bouton_siege_panel_state[2];
    ResPtr m_bavette_panel;
    // [0] lowering, [1] raising.
    ResPtr m_bavette_panel_state[2];
    ResPtr m_transition_panel;
    ResPtr m_transition_panel_state;
    ResPtr m_breaker_panel;
    ResPtr m_breaker_panel_state;
    ResPtr m_breaker_panel_state_kf;
    ResPtr m_prison_door_panel[2];
    // [view][0] open, [view][1] closed.
    ResPtr m_prison_door_panel_state[2][2];
    ResPtr m_prison_lock_panel[2];
    ResPtr m_prison_lock_panel_state[2][2];
    oxa::BasicString m_lights_string;
    w3_vantrel_lights* m_lights = nullptr;
    float m_InitPitch = 0.0f;
    float m_InitYaw = 190.0f;
    float m_InitPitchBackFrom70_90 = 43.8f;
    float m_InitYawBackFrom70_90 = 211.4f;
    float m_MinPitch = -43.0f;
    float m_MaxPitch = 80.0f;
    float m_MinYaw = 85.0f;
    float m_MaxYaw = 290.0f;
    float m_MinYawBavetteBasse = 38.0f;
    float m_MaxYawBavetteBasse = 243.0f;
    CameraLimits m_savedCamera;
    // The station's own lever and layer; the base's keys stay unread here.
    ResPtr m_rail;
    ResPtr m_hotspotRail;
    ResPtr m_layer_default;
    oxa::BasicString m_layerBavetteHaute;
    oxa::BasicString m_layerBavetteBasse;
    oxa::BasicString m_layerAnim;
    ResPtr m_h_to_w3_z05_n050;
    ResPtr m_bac_light[3];
    ResPtr m_fig_bac_light[3];
    ResPtr m_bavette_sound[2];
    NamedLookAt m_lookAts;
    OneShotFrame m_firstFrame;
};

} // namespace ai
