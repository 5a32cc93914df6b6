#pragma once

#include <ozm_ai_w4/PersonalityTest.h>

#include <ozm_ai_worldkit/CameraLimits.h>
#include <ozm_ai_worldkit/NamedLookAt.h>
#include <ozm_ai_worldkit/OneShotFrame.h>
#include <ozm_ai_worldkit/OwnedVideoMarkers.h>

#include <ozm_ai_tavik/AiFader.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <ozm_base/Any.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
struct VideoMarker;
} // namespace tavik

namespace ai {

// The podium of the three guides (wind, water, fire). With the shaman here
// and the personality test begun, a ceremony runs on video markers, video
// ends, look-at ends and timers: the fire guide explains, the wall gives way
// to the dream sphere, the fire-and-water ball rises and is clicked, the
// test is scored, the chosen guide's statue comes alive and hands over a
// cloth, and the sphere fades to give the podium back.
class w4_z03_n050 : public Ai {
public:
    // The guides, in the personality type's numbering.
    enum Guide : uint32_t { GUIDE_WIND = 0, GUIDE_WATER = 1, GUIDE_FIRE = 2, GUIDE_COUNT = 3 };
    // The exits, in the init file's order.
    enum Exit : uint32_t { EXIT_N040 = 0, EXIT_N051, EXIT_N060, EXIT_N070, EXIT_N080, EXIT_COUNT };
    enum BallVideo : uint32_t { BALL_RISE = 0, BALL_HOVER = 1, BALL_LEAVE = 2, BALL_VIDEO_COUNT = 3 };

    // The particle systems a guide's statue lights: those of full quality
    // (started only at quality level 0, null when the guide has fewer), the
    // low-quality ones (always) and the emitter.
    struct GuideParticles {
        ResPtr* full[2] = {};
        ResPtr* low[2] = {};
        ResPtr* emitter = nullptr;
    };

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    void OnFirstFrame();
    void OnMarker(tavik::Resource* video, tavik::VideoMarker* marker);
    void OnExplanationEnded(tavik::Resource* video);
    void OnBallStart(Timer& timer);
    void OnBallRisen(tavik::Resource* video);
    void OnBallHovered(tavik::Resource* video);
    void OnBallLeft(tavik::Resource* video);
    void OnBallClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnLookAtEnded(const oxa::BasicString& name);
    void OnLookSky(Timer& timer);
    void OnShowGuide(Timer& timer);
    void OnLookGuide(Timer& timer);
    void OnGuideCineEnded(tavik::Resource* video);
    void OnBlowEnded(tavik::Resource* video);
    void OnJournalAlpha(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnJournalFadeEnded(tavik::Resource* interpolator);
    // The fader names the faded resource; the end of the fade is all that
    // counts here.
    void OnSphereFaded(ResPtr& faded);

    GuideParticles ParticlesOf(uint32_t guide);

    uint32_t GetPersonalityType() const { return m_personalityType; }
    const PersonalityTest& GetTest() const { return m_test; }
    bool IsBallClicked() const { return m_ballClicked; }
    bool IsWallVanished() const { return m_wallVanished; }
    uint32_t GetLookAtId() const { return m_lookAtId; }
    uint32_t GetMarkerCount() const { return m_markers.GetCount(); }
    const Timer& GetBallStartTimer() const { return m_ballStartTimer; }
    const Timer& GetStatueTimer() const { return m_statueTimer; }
    const Timer& GetSkyTimer() const { return m_skyTimer; }
    const Timer& GetGuideLookTimer() const { return m_guideLookTimer; }

private:
    void AddMarker(ResPtr& video, uint32_t frame, const char* name);
    void ChooseGuide();
    void StopGuideParticles();
    void Finale();
    void ReplaceLookAt(const char* name, float yaw, float pitch, float speed);
    void ReplaceLookAt(const char* name, const ResPtr& target, float speed);
    void RemoveLookAt();

    ResPtr m_guidePanel[GUIDE_COUNT];
    ResPtr m_fire_guide_explanation_panel;
    ResPtr m_guidePanelVideo[GUIDE_COUNT][2];
    ResPtr m_fire_guide_explanation_video;
    ResPtr m_guideCinePanel[GUIDE_COUNT];
    ResPtr m_guideCineVideo[GUIDE_COUNT];
    ResPtr m_firefx_blow_panel;
    ResPtr m_windfx_blow_panel;
    ResPtr m_firefx_blow_video;
    ResPtr m_windfx_blow_video;
    ResPtr m_isShamanHotel;
    ResPtr m_isTestPersonalityBegin;
    ResPtr m_tissu_panel;
    ResPtr m_tissu_video;
    ResPtr m_exits[EXIT_COUNT];
    ResPtr m_h_boule;
    ResPtr m_fireWaterBallPanel;
    ResPtr m_fireWaterBallVideo[BALL_VIDEO_COUNT];
    ResPtr m_ombreArrivalPanel;
    ResPtr m_ombreArrivalVideo;
    ResPtr m_sky;
    ResPtr m_lsDreamworld;
    ResPtr m_layer_default;
    oxa::BasicString m_podium_high;
    oxa::BasicString m_dreamworld;
    oxa::BasicString m_default;
    uint32_t m_timerBeforeBallStart = 3000;
    float m_liveActionMinPitch = -11.0f;
    uint32_t m_timeWaitStatue = 3000;
    uint32_t m_timeWaitSky = 3000;
    uint32_t m_waterpitch_frame = 3000;
    uint32_t m_firefx_frame = 317;
    uint32_t m_windfx_frame = 237;
    uint32_t m_ball_frame = 231;
    uint32_t m_wallvanish_frame = 300;
    uint32_t m_givenClothFrame[GUIDE_COUNT] = {500, 500, 500};
    uint32_t m_lookatFireGuide_frame = 310;
    uint32_t m_unlockFireGuide_frame = 1000;
    uint32_t m_lookatSphere_frame = 3160;
    ResPtr m_dreamSphere;
    ResPtr m_insense_bubble;
    ResPtr m_insense_fire;
    ResPtr m_insense_polen;
    ResPtr m_bubble_ps;
    ResPtr m_fire_ps;
    ResPtr m_polen_ps;
    ResPtr m_polen2_ps;
    ResPtr m_bubble_ps_low_quality;
    ResPtr m_fire_ps_low_quality;
    ResPtr m_polen_ps_low_quality;
    ResPtr m_polen2_ps_low_quality;
    ResPtr m_emit_bubble;
    ResPtr m_emit_fire;
    ResPtr m_emit_polen;
    ResPtr m_volumetricLight[2];
    ResPtr m_journalWidget;
    ResPtr m_journalWidgetInterpolator;
    PersonalityTest m_test;
    int8_t m_force_associated_guide_type = -1;
    ResPtr m_sound_Waterblow;
    ResPtr m_sound_Fireblow;
    ResPtr m_sound_Airblow;

    Timer m_ballStartTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    Timer m_statueTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    Timer m_skyTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    Timer m_guideLookTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    OwnedVideoMarkers m_markers;
    OneShotFrame m_firstFrame;
    NamedLookAt m_lookAts;
    CameraLimits m_savedLimits;
    AiUserControls::GameMode m_savedMode = AiUserControls::GAME_MODE_FREE_LOOK;
    uint32_t m_lookAtId = 0;
    uint32_t m_personalityType = PersonalityResult::TYPE_WIND;
    bool m_shamanHere = false;
    bool m_ballClicked = false;
    bool m_wallVanished = false;
    AiFader m_sphereFader;
    AiFader m_lightFader[2];
};

} // namespace ai
