#pragma once

#include <ozm_ai_w4/w4_irrigation.h>

#include <ozm_ai_worldkit/NamedLookAt.h>
#include <ozm_ai_worldkit/OwnedTransition.h>

#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_aisdk/ResPtr.h>

#include <ozm_base/Any.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Node 120 of zone 5: the great wheel that lets the water out of a basin
// and back in, irrigation device 4 (0 full, 1 emptied). It turns only once
// the key puzzle of node 121 has been won: the first time the key then
// flies off, and the wheel's eight grips take the hand. A whole turn plays
// the wheel, the water and the mist, changes the basin's layer and stops or
// starts the waterfall, with the hand away until the water has settled.
class w4_z05_n120 : public w4_irrigation_roue {
public:
    static constexpr uint32_t kGripRows = 4;
    static constexpr uint32_t kGripColumns = 2;
    static constexpr uint32_t kGrips = kGripRows * kGripColumns;
    // The wheel videos follow the grip's rail over their frames 1 to 23, and
    // play on from there at the end of a turn.
    static constexpr uint32_t kTurnFrame = 23;
    static constexpr uint32_t kFillingFrame = 70;
    static constexpr const char* kEmptyLookAt = "Vide";
    static constexpr const char* kFullLookAt = "Rempli";

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void ApplyWheelPosition(uint32_t position);

    void OnGripClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailReleased(tavik::Resource* rail, float value);
    void OnWheelTurned(tavik::Resource* rail, uint32_t vertex, float position);
    void OnWheelVideoEnd(tavik::Resource* video);
    void OnFillingFrame(tavik::Resource* video, uint32_t frame);
    void OnWaterEnded(tavik::Resource* video);
    void OnLookAtEnded(const oxa::BasicString& name);
    void OnWaterAlpha(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnFadeOutEnded(tavik::Resource* interpolator);
    void OnFirstFrame(uint32_t delta, uint32_t frame);
    void OnKeyVideoFrame(tavik::Resource* video, uint32_t frame);
    void OnKeyFlown(tavik::Resource* video);

    uint32_t GetWheelPosition() const { return m_wheelPos; }
    bool IsIrrigationClosed() const { return m_irrigClosed; }
    const AiRailBindVideo& GetRailBinder(uint32_t grip) const { return m_railBinder[grip]; }

private:
    void BindGrips(float sensitivity);
    void EnableGrips(uint32_t column, bool enable);
    void ShowEffects(bool show);
    void PlayWheelsOn(uint32_t column);
    void SetWaterfall(bool enable);
    void SetIrrigationClosed(bool closed);
    void RestartInterpolator(ResPtr& interpolator);

    ResPtr m_roue_panel;
    ResPtr m_roue_panel_d;
    ResPtr m_roue_panel_g;
    ResPtr m_dremmon_key_panel;
    ResPtr m_roue_panel_video[kGripColumns];
    ResPtr m_roue_panel_video_d[kGripColumns];
    ResPtr m_roue_panel_video_g[kGripColumns];
    ResPtr m_dremmon_key_panel_texture;
    ResPtr m_dremmon_key_panel_texture_fin;
    ResPtr m_water_panel;
    ResPtr m_water_video[3];
    ResPtr m_h_quad[kGripRows][kGripColumns];
    ResPtr m_r_wheel[kGripRows][kGripColumns];
    ResPtr m_ai_chute;
    ResPtr m_AgeKeyGoneState;
    ResPtr m_is_age_key_success_variable;
    ResPtr m_irrigClosed_variable;
    ResPtr m_h_w4_z05_n121;
    ResPtr m_transitionagekey_panel;
    ResPtr m_transitionagekey_panel_state;
    oxa::BasicString m_gateCloseState;
    oxa::BasicString m_gateOpenState;
    ResPtr m_interpolatorFadeIn;
    ResPtr m_interpolatorFadeOut;
    ResPtr m_water_sfx;
    ResPtr m_mist_sfx;
    ResPtr m_sunGlare;
    ResPtr m_layer_default;

    uint32_t m_wheelPos = 0;
    bool m_irrigClosed = false;
    bool m_keySuccess = false;
    bool m_keyGone = false;
    bool m_railFinished = false;
    bool m_gripsBound = false;
    OwnedTransition m_transition;
    AiRailBindVideo m_railBinder[kGrips];
    NamedLookAt m_lookAts;
};

} // namespace ai
