/*
 * Runs the shaman's ceremony as a chain in which the end of one step, be it a video, a timer or a
 * camera turn, starts the next. The explanation video leads to the ball, a click sends the ball
 * off, the personality test or a forced value picks a guide, and the camera goes from statue to
 * sky to the living guide before the finale reopens the exits. OnActivate sets up the whole chain
 * only if the shaman is here and the test has begun. m_personalityType, set when the ball leaves,
 * selects the guide's views, particles, sound and video from then on. OnDesactivate gives back the
 * hand and the game mode wherever the chain stands.
 */
#include <ozm_ai_w4/w4_z03_n050.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/VideoMarker.h>
#include <ozm_aisdk/Warning.h>
#include <ozm_aisdk/Widget.h>

#include <cstring>

namespace ai {

namespace {

constexpr uint32_t kZ03N050FrameLevel = 5;
constexpr uint32_t kBallCursorState = 10;
constexpr uint32_t kGuidePanelOptimisation = 3;
constexpr uint32_t kGuideLookTick = 1700;
constexpr float kFadeSeconds = 3.0f;
constexpr float kJournalFlashPeriod = 0.5f;
// A flash that goes on until it is stopped.
constexpr float kJournalFlashForever = -1.0f;
constexpr int32_t kJournalFlashFirst = 2;
constexpr int32_t kJournalFlashSecond = 0;

// AddMarker puts these names on the videos and OnMarker compares against them, so both sides have
// to use the same constants.
constexpr const char* kMarkerBallLook = "ballLook";
constexpr const char* kMarkerFireFx = "firefx";
constexpr const char* kMarkerWindFx = "windfx";
constexpr const char* kMarkerWallVanish = "wallvanish";
constexpr const char* kMarkerGivenCloth = "GivenClothMarker";
constexpr const char* kMarkerLookAtFireGuide = "lookatFireGuideMarker";
constexpr const char* kMarkerUnlockFireGuide = "unlockFireGuideMarker";
constexpr const char* kMarkerLookAtSphere = "lookatSphereMarker";

// A turn of the camera is started under one of these names, and OnLookAtEnded picks the next step
// by it. The door's turn is the exception: it is not started here.
constexpr const char* kLookAtBallBeforeMove = "lookAtBall_BeforeMove";
constexpr const char* kLookAtBallSky = "lookAtBall_Sky";
constexpr const char* kLookAtBallClick = "lookatBallClick";
constexpr const char* kLookAtDoor = "lookatDoor";
constexpr const char* kLookAtStatue = "lookatStatue";
constexpr const char* kLookAtSky = "lookatSky";
constexpr const char* kLookAtFinal = "FINAL_lookAt";
constexpr const char* kLookAtFireGuide = "lookat_fireguide";

// Where the camera finds each guide, by personality type: its statue, and
// the guide itself once alive.
struct GuideView {
    // The name given to the turn towards the living guide; the turn towards the statue uses
    // kLookAtStatue for all three.
    const char* lookAt;
    float statueYaw, statuePitch;
    float guideYaw, guidePitch;
};
// Indexed by m_personalityType, in the order wind, water, fire, the same as the sounds in
// OnBallLeft.
constexpr GuideView kGuideViews[w4_z03_n050::GUIDE_COUNT] = {
    {"lookatWind", 67.0f, 36.0f, 79.3f, 2.2f},
    {"lookatWater", 296.0f, 41.0f, 272.8f, 2.7f},
    {"lookatFire", 358.0f, 38.0f, 356.0f, 1.0f},
};

bool Named(const oxa::BasicString& name, const char* expected) { return std::strcmp(name.c_str(), expected) == 0; }

// The ceremony's props are optional in a node's data: one that is missing
// is skipped, so the ceremony still reaches its end.
void Show(ResPtr& geometry, bool visible)
{
    if (geometry.Exist())
        GeometrySetVisibility(geometry, visible);
}

void StartSystem(ResPtr* system)
{
    // The pointer itself may be null: ParticlesOf leaves the second slot empty for a guide with a
    // single system.
    if (system && system->Exist())
        ParticleSystemStart(*system);
}

// Hidden as well as stopped, so that nothing of the system stays in view. HideSystem, in contrast,
// leaves its running state alone.
void StopSystem(ResPtr* system)
{
    if (system && system->Exist()) {
        GeometrySetVisibility(*system, false);
        ParticleSystemStop(*system);
    }
}

void HideSystem(ResPtr* system)
{
    if (system)
        Show(*system, false);
}

void SetLayerState(ResPtr& layer, const oxa::BasicString& state)
{
    if (layer.Exist())
        LayerSetState(layer, state);
}

AiUserControls::GameMode CurrentMode()
{
    AiUserControls* const controls = FindUserControls();
    // With no user controls to ask, plain free look is taken as the mode to return to.
    return controls ? controls->GetMode() : AiUserControls::GAME_MODE_FREE_LOOK;
}

} // namespace

Ai* w4_z03_n050::Create() { return CreateLogic<w4_z03_n050>(); }

void w4_z03_n050::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_wind_guide_panel", m_guidePanel[GUIDE_WIND], ResPtr(""));
    init.ReadMember("m_water_guide_panel", m_guidePanel[GUIDE_WATER], ResPtr(""));
    init.ReadMember("m_fire_guide_panel", m_guidePanel[GUIDE_FIRE], ResPtr(""));
    init.ReadMember("m_fire_guide_explanation_panel", m_fire_guide_explanation_panel, ResPtr(""));
    // Of each guide's videos, entry 0 is shown before the test has begun and entry 1 afterwards.
    InitReadArray(init, "m_wind_guide_panel_video", m_guidePanelVideo[GUIDE_WIND], "");
    InitReadArray(init, "m_water_guide_panel_video", m_guidePanelVideo[GUIDE_WATER], "");
    InitReadArray(init, "m_fire_guide_panel_video", m_guidePanelVideo[GUIDE_FIRE], "");
    init.ReadMember("m_fire_guide_explanation_video", m_fire_guide_explanation_video, ResPtr(""));
    init.ReadMember("m_wind_guide_cine_panel", m_guideCinePanel[GUIDE_WIND], ResPtr(""));
    init.ReadMember("m_water_guide_cine_panel", m_guideCinePanel[GUIDE_WATER], ResPtr(""));
    init.ReadMember("m_fire_guide_cine_panel", m_guideCinePanel[GUIDE_FIRE], ResPtr(""));
    init.ReadMember("m_wind_guide_cine_video", m_guideCineVideo[GUIDE_WIND], ResPtr(""));
    init.ReadMember("m_water_guide_cine_video", m_guideCineVideo[GUIDE_WATER], ResPtr(""));
    init.ReadMember("m_fire_guide_cine_video", m_guideCineVideo[GUIDE_FIRE], ResPtr(""));
    init.ReadMember("m_firefx_blow_panel", m_firefx_blow_panel, ResPtr(""));
    init.ReadMember("m_windfx_blow_panel", m_windfx_blow_panel, ResPtr(""));
    init.ReadMember("m_firefx_blow_video", m_firefx_blow_video, ResPtr(""));
    init.ReadMember("m_windfx_blow_video", m_windfx_blow_video, ResPtr(""));
    init.ReadMember("m_isShamanHotel", m_isShamanHotel, ResPtr("global.state.mainage_general.is_shaman_hotel_n50"));
    init.ReadMember("m_isTestPersonalityBegin", m_isTestPersonalityBegin,
                    ResPtr("global.state.mainage_general.is_test_personality_begin_n50"));
    init.ReadMember("m_tissu_panel", m_tissu_panel, ResPtr(""));
    init.ReadMember("m_tissu_video", m_tissu_video, ResPtr(""));
    init.ReadMember("m_h_to_w4_z03_n040", m_exits[EXIT_N040], ResPtr(""));
    init.ReadMember("m_h_to_w4_z03_n051", m_exits[EXIT_N051], ResPtr(""));
    init.ReadMember("m_h_to_w4_z03_n060", m_exits[EXIT_N060], ResPtr(""));
    init.ReadMember("m_h_to_w4_z03_n070", m_exits[EXIT_N070], ResPtr(""));
    init.ReadMember("m_h_to_w4_z03_n080", m_exits[EXIT_N080], ResPtr(""));
    init.ReadMember("m_h_boule", m_h_boule, ResPtr("w4_z03_n050.h_boule"));
    init.ReadMember("m_fireWaterBallPanel", m_fireWaterBallPanel, ResPtr(""));
    InitReadArray(init, "m_fireWaterBallVideo", m_fireWaterBallVideo, "");
    init.ReadMember("m_ombreArrivalPanel", m_ombreArrivalPanel, ResPtr(""));
    init.ReadMember("m_ombreArrivalVideo", m_ombreArrivalVideo, ResPtr(""));
    init.ReadMember("m_sky", m_sky, ResPtr("shared.w5_skybox_jour"));
    init.ReadMember("m_lsDreamworld", m_lsDreamworld, ResPtr("global.ls_dreamworld"));
    init.ReadMember("m_layer_default", m_layer_default, ResPtr("w4_z03_n050.layer_default"));
    // These three are names of layer states, not resources, and go to SetLayerState as they are.
    init.ReadMember("m_podium_high", m_podium_high, oxa::BasicString("state_w4_z03_podium_high"));
    init.ReadMember("m_dreamworld", m_dreamworld, oxa::BasicString("state_dreamworld_show"));
    init.ReadMember("m_default", m_default, oxa::BasicString("state_ls_default"));
    init.ReadMember("m_timerBeforeBallStart", m_timerBeforeBallStart, 3000u);
    init.ReadMember("m_liveActionMinPitch", m_liveActionMinPitch, -11.0f);
    init.ReadMember("m_timeWaitStatue", m_timeWaitStatue, 3000u);
    init.ReadMember("m_timeWaitSky", m_timeWaitSky, 3000u);
    init.ReadMember("m_waterpitch_frame", m_waterpitch_frame, 3000u);
    init.ReadMember("m_firefx_frame", m_firefx_frame, 317u);
    init.ReadMember("m_windfx_frame", m_windfx_frame, 237u);
    init.ReadMember("m_ball_frame", m_ball_frame, 231u);
    init.ReadMember("m_wallvanish_frame", m_wallvanish_frame, 300u);
    init.ReadMember("m_wind_givenCloth_frame", m_givenClothFrame[GUIDE_WIND], 500u);
    init.ReadMember("m_water_givenCloth_frame", m_givenClothFrame[GUIDE_WATER], 500u);
    init.ReadMember("m_fire_givenCloth_frame", m_givenClothFrame[GUIDE_FIRE], 500u);
    init.ReadMember("m_lookatFireGuide_frame", m_lookatFireGuide_frame, 310u);
    init.ReadMember("m_unlockFireGuide_frame", m_unlockFireGuide_frame, 1000u);
    init.ReadMember("m_lookatSphere_frame", m_lookatSphere_frame, 3160u);
    init.ReadMember("m_dreamSphere", m_dreamSphere, ResPtr(""));
    init.ReadMember("m_insense_bubble", m_insense_bubble, ResPtr(""));
    init.ReadMember("m_insense_fire", m_insense_fire, ResPtr(""));
    init.ReadMember("m_insense_polen", m_insense_polen, ResPtr(""));
    init.ReadMember("m_bubble_ps", m_bubble_ps, ResPtr(""));
    init.ReadMember("m_fire_ps", m_fire_ps, ResPtr(""));
    init.ReadMember("m_polen_ps", m_polen_ps, ResPtr(""));
    init.ReadMember("m_polen2_ps", m_polen2_ps, ResPtr(""));
    init.ReadMember("m_bubble_ps_low_quality", m_bubble_ps_low_quality, ResPtr(""));
    init.ReadMember("m_fire_ps_low_quality", m_fire_ps_low_quality, ResPtr(""));
    init.ReadMember("m_polen_ps_low_quality", m_polen_ps_low_quality, ResPtr(""));
    init.ReadMember("m_polen2_ps_low_quality", m_polen2_ps_low_quality, ResPtr(""));
    init.ReadMember("m_emit_bubble", m_emit_bubble, ResPtr(""));
    init.ReadMember("m_emit_fire", m_emit_fire, ResPtr(""));
    init.ReadMember("m_emit_polen", m_emit_polen, ResPtr(""));
    init.ReadMember("m_volumetricLight01", m_volumetricLight[0], ResPtr(""));
    init.ReadMember("m_volumetricLight02", m_volumetricLight[1], ResPtr(""));
    init.ReadMember("m_journalWidget", m_journalWidget, ResPtr(""));
    init.ReadMember("m_journalWidgetInterpolator", m_journalWidgetInterpolator, ResPtr(""));
    // The test has no init data of its own: its keys stand among this node's.
    m_test.ReadInit(init);
    // -1 means that no guide is forced. The cast gives the default the signed byte type that
    // ChooseGuide compares in.
    init.ReadMember("m_force_associated_guide_type", m_force_associated_guide_type, static_cast<int8_t>(-1));
    init.ReadMember("m_sound_Waterblow", m_sound_Waterblow, ResPtr(""));
    init.ReadMember("m_sound_Fireblow", m_sound_Fireblow, ResPtr(""));
    init.ReadMember("m_sound_Airblow", m_sound_Airblow, ResPtr(""));
}

void w4_z03_n050::OnActivate()
{
    m_wallVanished = false;
    ReadSavedValue(m_isShamanHotel, m_shamanHere, false);
    // Mode and camera limits are taken before the ceremony changes either. OnSphereFaded and
    // OnDesactivate go back to this mode, and the unlock marker to this minimum pitch.
    m_savedMode = CurrentMode();
    m_savedLimits.Save();
    m_markers.Clear();
    m_ballClicked = false;
    // The ball cannot be clicked until OnBallRisen enables it.
    HotspotEnable(m_h_boule, false);
    Show(m_dreamSphere, false);

    // Without the shaman the node is an ordinary place: default layer, no incense, and no step of
    // the ceremony connected.
    if (!m_shamanHere) {
        SetLayerState(m_layer_default, m_default);
        for (ResPtr* insense : {&m_insense_bubble, &m_insense_fire, &m_insense_polen})
            Show(*insense, false);
        return;
    }

    SetLayerState(m_layer_default, m_podium_high);
    for (ResPtr* insense : {&m_insense_bubble, &m_insense_fire, &m_insense_polen})
        Show(*insense, true);
    // The exit to n040 is left alone here, so it stays as it was while the test has not begun; it
    // is closed further down once the ceremony starts.
    for (const Exit exit : {EXIT_N051, EXIT_N060, EXIT_N070, EXIT_N080})
        HotspotEnable(m_exits[exit], false);
    for (auto& videos : m_guidePanelVideo)
        for (ResPtr& video : videos) {
            VideoSetLooping(video, true);
            VideoSetOptimizationType(video, kGuidePanelOptimisation);
        }
    // Only the waiting times are set here; OnLookAtEnded starts each timer when its camera turn is
    // over.
    m_statueTimer.SetTick(m_timeWaitStatue);
    m_skyTimer.SetTick(m_timeWaitSky);

    bool begun = false;
    ReadSavedValue(m_isTestPersonalityBegin, begun, false);
    // Fire is left out: once the test has begun, that guide appears in the explanation video
    // first, and OnExplanationEnded gives its panel the second video.
    for (const Guide guide : {GUIDE_WIND, GUIDE_WATER})
        PanelSetState(m_guidePanel[guide], m_guidePanelVideo[guide][begun ? 1 : 0]);
    if (!begun) {
        PanelSetState(m_guidePanel[GUIDE_FIRE], m_guidePanelVideo[GUIDE_FIRE][0]);
        VideoPlay(m_guidePanelVideo[GUIDE_FIRE][0]);
        // Before the test has begun the guides are only shown; no markers, timers or signals are
        // set up.
        return;
    }

    // The ball gets its first picture now but is not played until OnBallStart.
    PanelSetState(m_fireWaterBallPanel, m_fireWaterBallVideo[BALL_RISE]);
    // The frames come from the init data, so the moments of the ceremony can be moved without
    // touching the code. The given cloth marker goes on all three guide videos, as the guide is
    // not chosen yet.
    AddMarker(m_fireWaterBallVideo[BALL_RISE], m_ball_frame, kMarkerBallLook);
    AddMarker(m_guideCineVideo[GUIDE_FIRE], m_firefx_frame, kMarkerFireFx);
    AddMarker(m_guideCineVideo[GUIDE_WIND], m_windfx_frame, kMarkerWindFx);
    AddMarker(m_fire_guide_explanation_video, m_wallvanish_frame, kMarkerWallVanish);
    for (uint32_t guide = 0; guide < GUIDE_COUNT; ++guide)
        AddMarker(m_guideCineVideo[guide], m_givenClothFrame[guide], kMarkerGivenCloth);
    AddMarker(m_fire_guide_explanation_video, m_lookatFireGuide_frame, kMarkerLookAtFireGuide);
    AddMarker(m_fire_guide_explanation_video, m_unlockFireGuide_frame, kMarkerUnlockFireGuide);
    AddMarker(m_fire_guide_explanation_video, m_lookatSphere_frame, kMarkerLookAtSphere);

    // One handler serves all five videos and tells the moments apart by marker name alone.
    for (ResPtr* video : {&m_fireWaterBallVideo[BALL_RISE], &m_guideCineVideo[GUIDE_WATER],
                          &m_guideCineVideo[GUIDE_FIRE], &m_guideCineVideo[GUIDE_WIND],
                          &m_fire_guide_explanation_video})
        Connect(VideoGetSignalMarker(*video), this, &w4_z03_n050::OnMarker);
    Connect(VideoGetSignalLastFrame(m_fire_guide_explanation_video), this, &w4_z03_n050::OnExplanationEnded);
    Connect(m_ballStartTimer, this, &w4_z03_n050::OnBallStart);
    Connect(m_skyTimer, this, &w4_z03_n050::OnShowGuide);
    Connect(m_statueTimer, this, &w4_z03_n050::OnLookSky);
    Connect(VideoGetSignalLastFrame(m_fireWaterBallVideo[BALL_RISE]), this, &w4_z03_n050::OnBallRisen);
    Connect(VideoGetSignalLastFrame(m_fireWaterBallVideo[BALL_HOVER]), this, &w4_z03_n050::OnBallHovered);
    Connect(VideoGetSignalLastFrame(m_fireWaterBallVideo[BALL_LEAVE]), this, &w4_z03_n050::OnBallLeft);
    // This signal is not tied to one node: turns started elsewhere end here too, which is why
    // OnLookAtEnded checks the name.
    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_z03_n050::OnLookAtEnded);
    for (ResPtr& video : m_guideCineVideo)
        Connect(VideoGetSignalLastFrame(video), this, &w4_z03_n050::OnGuideCineEnded);
    // The mode is changed on the first frame and not during activation; OnFirstFrame does it.
    m_firstFrame.Arm<&w4_z03_n050::OnFirstFrame>(*this, kZ03N050FrameLevel);

    // Giving a panel its state shows it: the cine panels are hidden after,
    // until their guide comes alive.
    for (uint32_t guide = 0; guide < GUIDE_COUNT; ++guide) {
        PanelSetState(m_guideCinePanel[guide], m_guideCineVideo[guide]);
        Show(m_guideCinePanel[guide], false);
    }
    if (m_tissu_panel.Exist())
        PanelSetState(m_tissu_panel, m_tissu_video);
    // Where a panel is missing its video is skipped with it. The others stay hidden until their
    // marker in OnMarker shows them, and OnBlowEnded hides them again.
    for (auto [panel, video] : {std::pair{&m_firefx_blow_panel, &m_firefx_blow_video},
                                std::pair{&m_windfx_blow_panel, &m_windfx_blow_video}}) {
        if (!panel->Exist())
            continue;
        PanelSetState(*panel, *video);
        Show(*panel, false);
        Connect(VideoGetSignalLastFrame(*video), this, &w4_z03_n050::OnBlowEnded);
    }
    if (m_journalWidgetInterpolator.Exist()) {
        Connect(InterpolatorGetSignalValueChanged(m_journalWidgetInterpolator), this, &w4_z03_n050::OnJournalAlpha);
        Connect(InterpolatorGetSignalFinished(m_journalWidgetInterpolator), this, &w4_z03_n050::OnJournalFadeEnded);
    }

    // Played after the markers and signals are in place, so that none of its moments can pass
    // unheard.
    PanelSetState(m_fire_guide_explanation_panel, m_fire_guide_explanation_video);
    VideoPlay(m_fire_guide_explanation_video);
    HotspotEnable(m_exits[EXIT_N040], false);
    FadeHand(false);
    RemoveLookAt();
}

void w4_z03_n050::AddMarker(ResPtr& video, uint32_t frame, const char* name)
{
    if (video.Exist())
        m_markers.Add(video, frame, name, true, this);
}

void w4_z03_n050::OnFirstFrame() { w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL); }

void w4_z03_n050::OnMarker(tavik::Resource*, tavik::VideoMarker* marker)
{
    // Only the markers this node put on its videos.
    if (!marker || marker->m_UserData != this)
        return;
    const char* const name = marker->m_Name;
    if (std::strcmp(name, kMarkerFireFx) == 0 || std::strcmp(name, kMarkerWindFx) == 0) {
        const bool fire = std::strcmp(name, kMarkerFireFx) == 0;
        // Fire and wind have such a panel; water has none, and its video carries only the given
        // cloth marker.
        ResPtr& panel = fire ? m_firefx_blow_panel : m_windfx_blow_panel;
        if (panel.Exist()) {
            Show(panel, true);
            VideoPlay(fire ? m_firefx_blow_video : m_windfx_blow_video);
        }
    } else if (std::strcmp(name, kMarkerWallVanish) == 0) {
        if (m_dreamSphere.Exist()) {
            // Made fully transparent before it is made visible, or the sphere could show at full
            // strength before the fade begins.
            GeometrySetBlendAlpha(m_dreamSphere, 0.0f);
            GeometrySetVisibility(m_dreamSphere, true);
            m_sphereFader.Fade(m_dreamSphere, kFadeSeconds, 0.0f, 1.0f);
        }
        // The lights go out over the same three seconds in which the sphere comes in; Finale runs
        // both the other way.
        for (uint32_t i = 0; i < 2; ++i)
            if (m_volumetricLight[i].Exist())
                m_lightFader[i].Fade(m_volumetricLight[i], kFadeSeconds, 1.0f, 0.0f);
        // Tells OnSphereFaded that the fade now running is the opening one, after which nothing is
        // to be wound up.
        m_wallVanished = true;
        Connect(m_sphereFader.m_signalFadeEnd, this, &w4_z03_n050::OnSphereFaded);
    } else if (std::strcmp(name, kMarkerBallLook) == 0) {
        ReplaceLookAt(kLookAtBallBeforeMove, m_fireWaterBallPanel, 0.1f);
    } else if (std::strcmp(name, kMarkerGivenCloth) == 0) {
        StopGuideParticles();
    } else if (std::strcmp(name, kMarkerLookAtFireGuide) == 0) {
        // The yaw follows the panel's own placement, while the pitch is the lower limit that
        // OnLookAtEnded then sets for the camera.
        ReplaceLookAt(kLookAtFireGuide, PanelGetYaw(m_guideCinePanel[GUIDE_FIRE]), m_liveActionMinPitch, 0.5f);
    } else if (std::strcmp(name, kMarkerUnlockFireGuide) == 0) {
        // Ends the pitch limit that was set when the turn to the fire guide ended.
        CameraSetMinPitch(m_savedLimits.GetMinPitch());
    } else if (std::strcmp(name, kMarkerLookAtSphere) == 0) {
        // Turns no camera, whatever its name says: it takes the hand away and starts the wait,
        // 3000 ticks by default, before the ball rises.
        FadeHand(false);
        w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
        m_ballStartTimer.SetTick(m_timerBeforeBallStart);
        m_ballStartTimer.Reset();
        m_ballStartTimer.Start();
    }
}

void w4_z03_n050::OnExplanationEnded(tavik::Resource*)
{
    Show(m_fire_guide_explanation_panel, false);
    // The explanation panel is gone, so the fire guide moves to its own panel, already in the
    // state the other two guides were given on activation.
    PanelSetState(m_guidePanel[GUIDE_FIRE], m_guidePanelVideo[GUIDE_FIRE][1]);
    VideoPlay(m_guidePanelVideo[GUIDE_FIRE][1]);
}

void w4_z03_n050::OnBallStart(Timer&)
{
    // Stopped by hand, so that the ball starts once and not at each further tick.
    m_ballStartTimer.Stop();
    PanelSetState(m_fireWaterBallPanel, m_fireWaterBallVideo[BALL_RISE]);
    VideoPlay(m_fireWaterBallVideo[BALL_RISE]);
    if (m_ombreArrivalPanel.Exist()) {
        PanelSetState(m_ombreArrivalPanel, m_ombreArrivalVideo);
        VideoPlay(m_ombreArrivalVideo);
    }
    ReplaceLookAt(kLookAtBallSky, 0.0f, 72.0f, 0.5f);
}

void w4_z03_n050::OnBallRisen(tavik::Resource*)
{
    PanelSetState(m_fireWaterBallPanel, m_fireWaterBallVideo[BALL_HOVER]);
    VideoPlay(m_fireWaterBallVideo[BALL_HOVER]);
    // The click is connected and the mode made clickable before the hotspot is enabled, so the
    // ball is ready the moment it can be hit.
    ConnectCursorClick(*this, m_h_boule, &w4_z03_n050::OnBallClick, kBallCursorState);
    FadeHand(true);
    w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE);
    HotspotEnable(m_h_boule, true);
    // Lets go of the ball, which the camera had been following, so the player can look around
    // while it hovers.
    RemoveLookAt();
}

// The ball goes on hovering until it is clicked, then leaves.
void w4_z03_n050::OnBallHovered(tavik::Resource*)
{
    // A click takes effect at the end of the running loop: clicked halfway, the ball finishes its
    // hover, then the leaving video plays, and its last frame calls OnBallLeft.
    ResPtr& next = m_fireWaterBallVideo[m_ballClicked ? BALL_LEAVE : BALL_HOVER];
    PanelSetState(m_fireWaterBallPanel, next);
    VideoPlay(next);
}

void w4_z03_n050::OnBallClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    m_ballClicked = true;
    // Off at once, so that a second click cannot restart the camera turn.
    HotspotEnable(m_h_boule, false);
    FadeHand(false);
    ChangeCursorState(AiUserControls::CURSOR_STATE_DEFAULT);
    w4::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    ReplaceLookAt(kLookAtBallClick, m_fireWaterBallPanel, 0.5f);
}

void w4_z03_n050::OnBallLeft(tavik::Resource*)
{
    // Has to come first: the view, the particles and the sound below are all picked by the type it
    // sets.
    ChooseGuide();
    const GuideView& view = kGuideViews[m_personalityType];
    ReplaceLookAt(kLookAtStatue, view.statueYaw, view.statuePitch, 0.2f);
    const GuideParticles particles = ParticlesOf(m_personalityType);
    const bool fullQuality = EngineGetQualityLevel() == 0;
    for (uint32_t i = 0; i < 2; ++i) {
        // At full quality both sets of particles run; at lower levels only the low quality set
        // does.
        if (fullQuality)
            StartSystem(particles.full[i]);
        StartSystem(particles.low[i]);
    }
    ResPtr* const sounds[GUIDE_COUNT] = {&m_sound_Airblow, &m_sound_Waterblow, &m_sound_Fireblow};
    if (sounds[m_personalityType]->Exist())
        SoundPlay(*sounds[m_personalityType]);
}

// A forced type outside the three guides would choose none: it is
// reported and the test decides.
void w4_z03_n050::ChooseGuide()
{
    const int8_t forced = m_force_associated_guide_type;
    if (forced >= 0 && forced < static_cast<int8_t>(GUIDE_COUNT)) {
        // A forced guide skips Score altogether, so no line, type or done variable is written and
        // Score asks for no save point.
        m_personalityType = static_cast<uint32_t>(forced);
        return;
    }
    // -1 is the normal case and passes without a warning. A value such as 5 is reported, and the
    // test is then scored just as for -1.
    if (forced != -1)
        AI_WARNING("The forced guide type %d of \"w4_z03_n050\" names no guide; the personality test is scored.",
                   static_cast<int>(forced));
    m_personalityType = m_test.Score();
}

w4_z03_n050::GuideParticles w4_z03_n050::ParticlesOf(uint32_t guide)
{
    GuideParticles particles;
    switch (guide) {
    case GUIDE_WIND:
        // The entries point at the node's own handles. Wind is the one guide with two systems in
        // each set; the others leave the second slot null.
        particles = {{&m_polen_ps, &m_polen2_ps}, {&m_polen_ps_low_quality, &m_polen2_ps_low_quality}, &m_emit_polen};
        break;
    case GUIDE_WATER:
        particles = {{&m_bubble_ps, nullptr}, {&m_bubble_ps_low_quality, nullptr}, &m_emit_bubble};
        break;
    case GUIDE_FIRE:
        particles = {{&m_fire_ps, nullptr}, {&m_fire_ps_low_quality, nullptr}, &m_emit_fire};
        break;
    default:
        break;
    }
    return particles;
}

// Called from the given cloth marker in the guide's video, and the counterpart of the start in
// OnBallLeft. The full quality systems are stopped only at the level that starts them and are
// merely hidden otherwise; the emitter is hidden in both cases.
void w4_z03_n050::StopGuideParticles()
{
    const GuideParticles particles = ParticlesOf(m_personalityType);
    const bool fullQuality = EngineGetQualityLevel() == 0;
    for (uint32_t i = 0; i < 2; ++i) {
        if (fullQuality)
            StopSystem(particles.full[i]);
        else
            HideSystem(particles.full[i]);
        StopSystem(particles.low[i]);
    }
    HideSystem(particles.emitter);
    // Flashes with no end of its own; OnDesactivate stops it.
    if (m_journalWidget.Exist())
        WidgetButtonFlashi(m_journalWidget, kJournalFlashPeriod, kJournalFlashForever, kJournalFlashFirst,
                           kJournalFlashSecond);
}

void w4_z03_n050::OnLookAtEnded(const oxa::BasicString& name)
{
    // Another node turns the camera to the door; its end gives the player
    // back the hand.
    if (Named(name, kLookAtDoor)) {
        // Tested ahead of m_lookAts, which knows only the turns started by this node.
        FadeHand(true);
        w4::SetGameMode(m_savedMode);
        return;
    }
    if (!m_lookAts.TakeEnd(name))
        return;
    // With the camera on the sky, the view is held still while the ball rises; OnBallRisen gives
    // free look back.
    if (Named(name, kLookAtBallSky)) {
        w4::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    } else if (Named(name, kLookAtBallBeforeMove) || Named(name, kLookAtBallClick)) {
        // The camera stays on the ball as it moves.
        RemoveLookAt();
        // The finished turn is removed first, then its id is replaced by that of the lasting hold
        // on the ball, so a later RemoveLookAt ends the hold.
        m_lookAtId = OrientationTargetAnimFixed(m_fireWaterBallPanel);
    } else if (Named(name, kLookAtStatue)) {
        w4::SetGameMode(AiUserControls::GAME_MODE_STATIC);
        // Reset before the start so that the full wait is counted. When it runs out, OnLookSky
        // turns the camera up; the sky turn below leads to OnShowGuide in the same way.
        m_statueTimer.Reset();
        m_statueTimer.Start();
    } else if (Named(name, kLookAtSky)) {
        w4::SetGameMode(AiUserControls::GAME_MODE_STATIC);
        m_skyTimer.Reset();
        m_skyTimer.Start();
    } else if (Named(name, kLookAtFinal)) {
        Finale();
    } else if (Named(name, kLookAtFireGuide)) {
        w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
        // Keeps the camera from looking below the filmed guide until the unlock marker restores
        // the saved limit.
        CameraSetMinPitch(m_liveActionMinPitch);
    }
}

void w4_z03_n050::OnLookSky(Timer&)
{
    m_statueTimer.Stop();
    ReplaceLookAt(kLookAtSky, 0.0f, 79.0f, 0.1f);
}

void w4_z03_n050::OnShowGuide(Timer&)
{
    m_skyTimer.Stop();
    RemoveLookAt();
    // The looping panel makes way for the guide's film in one step, while the camera is still
    // turned to the sky. The film's last frame carries the chain on.
    Show(m_guidePanel[m_personalityType], false);
    Show(m_guideCinePanel[m_personalityType], true);
    VideoPlay(m_guideCineVideo[m_personalityType]);
    // The camera follows a little later, kGuideLookTick after the film has started.
    Connect(m_guideLookTimer, this, &w4_z03_n050::OnLookGuide);
    m_guideLookTimer.SetTick(kGuideLookTick);
    m_guideLookTimer.Reset();
    m_guideLookTimer.Start();
}

void w4_z03_n050::OnLookGuide(Timer&)
{
    m_guideLookTimer.Stop();
    m_guideLookTimer.Reset();
    const GuideView& view = kGuideViews[m_personalityType];
    // No branch in OnLookAtEnded answers to this name, so the end of this turn starts nothing; the
    // chain waits for the film instead.
    ReplaceLookAt(view.lookAt, view.guideYaw, view.guidePitch, 4.0f);
}

void w4_z03_n050::OnGuideCineEnded(tavik::Resource*)
{
    // Stopped before the alpha is set, so that a fade still running cannot overwrite the full
    // value and leave the journal half visible.
    if (m_journalWidgetInterpolator.Exist())
        InterpolatorStop(m_journalWidgetInterpolator);
    if (m_journalWidget.Exist())
        WidgetSetAlpha(m_journalWidget, 1.0f);
    ReplaceLookAt(kLookAtFinal, 0.0f, 72.0f, 0.5f);
}

void w4_z03_n050::OnJournalAlpha(tavik::Resource*, ozm_base::Any& value)
{
    // A value that holds no float is ignored, and the journal keeps its alpha.
    if (const float* alpha = value.Get<float>(); alpha && m_journalWidget.Exist())
        WidgetSetAlpha(m_journalWidget, *alpha);
}

void w4_z03_n050::OnJournalFadeEnded(tavik::Resource*)
{
    // Needs no check for the interpolator: the signal is connected only where it exists.
    InterpolatorStop(m_journalWidgetInterpolator);
    if (m_journalWidget.Exist())
        WidgetSetAlpha(m_journalWidget, 1.0f);
}

void w4_z03_n050::OnBlowEnded(tavik::Resource*)
{
    // Hides both without asking which one ended, as only the chosen guide's film is played.
    Show(m_firefx_blow_panel, false);
    Show(m_windfx_blow_panel, false);
}

void w4_z03_n050::Finale()
{
    if (m_dreamSphere.Exist())
        m_sphereFader.Fade(m_dreamSphere, kFadeSeconds, 1.0f, 0.0f);
    for (uint32_t i = 0; i < 2; ++i)
        if (m_volumetricLight[i].Exist())
            m_lightFader[i].Fade(m_volumetricLight[i], kFadeSeconds, 0.0f, 1.0f);
    // Cleared so that OnSphereFaded takes the coming fade for the closing one and winds the
    // ceremony up.
    m_wallVanished = false;
    // Connected anew, because OnSphereFaded drops its connection each time it runs.
    Connect(m_sphereFader.m_signalFadeEnd, this, &w4_z03_n050::OnSphereFaded);
}

void w4_z03_n050::OnSphereFaded(ResPtr&)
{
    // Dropped before the branch, in both cases. Otherwise the connection from the opening fade
    // would still stand when Finale adds its own.
    DisableConnection(m_sphereFader.m_signalFadeEnd, this, &w4_z03_n050::OnSphereFaded);
    // The fade-in after the wall vanished: the ceremony goes on.
    if (m_wallVanished)
        return;
    SetLayerState(m_layer_default, m_default);
    // All five exits open again, including the one to n040 that was closed last.
    for (ResPtr& exit : m_exits)
        HotspotEnable(exit, true);
    for (ResPtr& panel : m_guidePanel)
        Show(panel, false);
    Show(m_fireWaterBallPanel, false);
    Show(m_tissu_panel, false);
    for (ResPtr& panel : m_guideCinePanel)
        Show(panel, false);
    for (ResPtr* insense : {&m_insense_bubble, &m_insense_fire, &m_insense_polen})
        Show(*insense, false);
    FadeHand(true);
    w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
    w4::SetGameMode(m_savedMode);
    // Ends the shaman's stay: the next OnActivate reads false and takes its short branch. The save
    // point follows, so that it is asked for with the change made.
    VariableSetValue(m_isShamanHotel, false);
    TakeSavePoint();
}

void w4_z03_n050::ReplaceLookAt(const char* name, float yaw, float pitch, float speed)
{
    // m_lookAtId holds a single id. Starting a new turn without removing the old one would lose
    // that id, and the old turn could no longer be removed.
    RemoveLookAt();
    m_lookAtId = m_lookAts.Start(name, yaw, pitch, speed);
}

void w4_z03_n050::ReplaceLookAt(const char* name, const ResPtr& target, float speed)
{
    // As above, but aimed at a resource instead of fixed angles.
    RemoveLookAt();
    m_lookAtId = m_lookAts.Start(name, target, speed);
}

void w4_z03_n050::RemoveLookAt()
{
    // An id of 0 stands for no turn at all; resetting to it makes repeated calls harmless.
    if (m_lookAtId != 0)
        OrientationRemoveModifier(m_lookAtId);
    m_lookAtId = 0;
}

// Also runs when the player leaves in mid-ceremony or when there was none, so it relies on nothing
// beyond what OnActivate saves and clears at its start.
void w4_z03_n050::OnDesactivate()
{
    FadeHand(true);
    w4::SetGameMode(m_savedMode);
    m_markers.Clear();
    RemoveLookAt();
    m_lookAts.Clear();
    if (m_journalWidget.Exist())
        WidgetButtonStopFlash(m_journalWidget);
}

void w4_z03_n050::ResPause() { PauseWithSavePoint(*this); }

} // namespace ai
