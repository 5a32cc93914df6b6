#pragma once

#include <ozm_ai_w5/w5_elevator_lever.h>

#include <ozm_ai_global/WelkmoorJoyride.h>

#include <ozm_ai_worldkit/CameraLimits.h>
#include <ozm_ai_worldkit/OwnedTransition.h>
#include <ozm_ai_worldkit/OwnedVideoMarkers.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/RandomUniform.h>
#include <base/String.h>

#include <cstdint>
#include <span>

namespace tavik {
class Resource;
struct VideoMarker;
} // namespace tavik

namespace ozm_base {
class Any;
}

namespace ai {

// The zone-1 landing: a full pull, when the elevator has power, turns the
// camera to the door and opens its two leaves for the set time. Without
// power the lever only moves through the first tenth of its rail and the
// power glow is hidden.
class w5_z01_n040 : public w5_elevator_door {
public:
    static Ai* Create();
    ~w5_z01_n040() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsPowerOn() const { return m_powerOn; }

protected:
    std::span<const char* const> KeptFromNodes() const override;
    ResPtr& DoorTarget() override { return m_elevator_panel[0]; }
    float LookAtSpeed() const override;
    ResPtr& OpeningVideo() override { return m_elevator_panel_state[0][0]; }
    ResPtr& ClosingVideo() override { return m_elevator_panel_state[0][1]; }
    void ShowDoorOpen() override;
    void ShowDoorClosed() override;
    void PlayDoorOpening() override;
    void PlayDoorClosing() override;
    void HoldLeverOpenOnArrival() override { m_lockLever = true; }

private:
    // Both leaves on their opening ([i][0]) or closing ([i][1]) video.
    void ShowLeaves(uint32_t video);
    void PlayLeaves(uint32_t video);

    ResPtr m_elevator_panel[2];
    ResPtr m_elevator_panel_state[2][2];
    ResPtr m_power_puzzle_row5Variable;
    ResPtr m_power_glow;
    bool m_powerOn = false;
};

// The landing out of service: its lever is always blocked, moves through
// the first tenth of its rail and springs back when let go.
class w5_z01_n190 : public w5_elevator_lever {
public:
    static Ai* Create();
    ~w5_z01_n190() override;

    void OnActivate() override;
    void OnLeverPulled() override {}

private:
    void OnRailRelease(tavik::Resource* rail, float position);
    void OnLeverLastFrame(tavik::Resource* video);
};

// A lever that rests in the middle of its rail, moves only a small delta
// either way and glides back to the middle when let go. It is set up only
// when its own node's context is activated.
class w5_z01_n200 : public Ai {
public:
    static Ai* Create();
    ~w5_z01_n200() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnContextActivate(uint32_t world, uint32_t zone, uint32_t node);
    void SetUpLever();
    void OnRailCursorClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailMove(tavik::Resource* rail, float position);
    void OnRailRelease(tavik::Resource* rail, float position);

    ResPtr m_LeverGrabGeometry;
    ResPtr m_LeverGrabHotspot;
    ResPtr m_LeverPanel;
    ResPtr m_LeverVideo;
    float m_LeverBlockedDelta = 0.15f;
};

// The elevator cabin: lever 0 rides it between its two stops (0, the
// zone-2 landing, and 1, the zone-1 landing) on four window panels, lever 1
// leaves it through the exit of the stop lever 0 stands at. At quality level
// 2 only the front window plays the ride, the view turned to it and the
// hand hidden; the side windows show the destination once the view faces
// the front.
class w5_z01_n290 : public WelkmoorJoyride {
public:
    static Ai* Create();
    ~w5_z01_n290() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnJoyrideLastFrame(tavik::Resource* video) override;
    void OnLeverMoved(uint8_t newPosition, uint8_t elevatorPosition, uint8_t lever) override;
    void StartRide(uint8_t direction) override;
    void SetRidePanels(uint8_t direction) override;
    void AddLightsetMarkers() override;
    void AddSoundMarkers() override {}
    bool IsRideSoundAllowed() override;
    void EnableLightsetMarkers(bool direction) override;
    void EnableSoundMarker(uint8_t, bool) override {}

    const OwnedVideoMarkers& ForwardMarkers() const { return m_forwardMarkers; }
    const OwnedVideoMarkers& BackwardMarkers() const { return m_backwardMarkers; }
    Transition* CurrentTransition() const { return GetTransition(); }

private:
    void OnEndOfLookAt(const oxa::BasicString& name);
    // The windows from `firstPanel` on in the state of the current stop.
    void ShowStopPanels(uint32_t firstPanel);
    void LeaveCabin();

    ResPtr m_transition_panel[2];
    ResPtr m_transition_panel_state[2];
    ResPtr m_joyride_panel[4];
    ResPtr m_joyride_panel_state[2][4];
    uint32_t m_world_to_go[2] = {};
    uint32_t m_zone_to_go[2] = {};
    uint32_t m_node_to_go[2] = {};
    uint32_t m_forward_lightset_marker_frames_nb[2] = {1, 1};
    uint32_t m_backward_lightset_marker_frames_nb[2] = {1, 1};
    OwnedVideoMarkers m_forwardMarkers;
    OwnedVideoMarkers m_backwardMarkers;
};

// The arrival in world 5 at the waterfall: a still opening shot, the
// arrival transition, then the character near the waterfall in up to three
// videos. Markers in her videos turn the camera to the waterfall, flash the
// interface bar's picture-device button as a hint, and start the transition
// to node 020. Whether the player photographed her is kept for the
// personality test. The picture-device flags last for the object's life.
class w5_z01_n010 : public Ai {
public:
    static Ai* Create();
    ~w5_z01_n010() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // 0 makes the arrival transition, 1 the one to node 020; any other
    // value leaves none.
    void MakeTransition(uint32_t which);

    Transition* CurrentTransition() const { return m_transition.Get(); }
    bool IsWidgetPressed() const { return m_widgetPressed; }
    bool IsPictureTaken() const { return m_pictureTaken; }
    bool TookPhoto() const { return m_tookPhoto; }

private:
    void SetCameraLimits();
    void AddIlvanneMarkers();
    void SetPictureWidgetState(bool off);
    void FlashPictureWidget();
    void StartPhotoTimer();

    void OnFirstFrame(uint32_t timeStep, uint32_t frame);
    void OnIntroTimer(Timer& timer);
    void OnArrivalLastFrame(tavik::Resource* video);
    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnPauseTimer(Timer& timer);
    void OnPhotoTimer(Timer& timer);
    void OnIlvanneMarker(tavik::Resource* video, tavik::VideoMarker* marker);
    void OnPictureWidgetPress(tavik::Resource* button, bool& handled, bool& stop);
    void OnPictureTaken();

    ResPtr m_ilvanne_panel;
    ResPtr m_ilvanne_panel_state[3];
    ResPtr m_transition_panel[2];
    ResPtr m_transition_panel_state[2];
    uint32_t m_timer_length = 10000;
    ResPtr m_PictureDeviceWidget;
    ResPtr m_other_game_interface_bar_widgets[2];
    uint32_t m_marker_start_transition_frames[3] = {1, 1, 1};
    uint32_t m_marker_before_enter_camera_frames[4] = {1, 1, 1, 1};
    uint32_t m_marker_inside_camera_frames[4] = {1, 1, 1, 1};
    float m_max_pitch = 80.0f;
    float m_min_pitch = -43.0f;
    float m_max_yaw = 85.0f;
    float m_min_yaw = 260.0f;
    ResPtr m_sound[2];
    uint32_t m_ilvannePauseTime = 2000;
    ResPtr m_waterfall_panel;
    ResPtr m_waterfall_panel_state;
    uint32_t m_startIntroTime = 5000;
    ResPtr m_geoToHide[3];

    // The node's default layer, hidden through the opening.
    ResPtr m_defaultLayer{"w5_z01_n010.layer_default"};
    OwnedTransition m_transition;
    Timer m_photoTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    Timer m_pauseTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    Timer m_introTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    CameraLimits m_cameraLimits;
    bool m_widgetPressed = false;
    bool m_pictureTaken = false;
    bool m_widgetFlash = false;
    bool m_tookPhoto = false;
    OwnedVideoMarkers m_transitionMarkers;
    OwnedVideoMarkers m_outsideMarkers;
    OwnedVideoMarkers m_insideMarkers;
};

// The dragonfly: resting, it flies off at a click, stays away a random
// while, comes back to rest again, and at a second click is gone for good.
// While it is away no click is heard.
class w5_z01_n050_libellule : public Ai {
public:
    static Ai* Create();
    ~w5_z01_n050_libellule() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    uint32_t GetReturnTick() const { return m_returnTimer.GetTick(); }
    bool IsReturnPending() const { return m_returnTimer.IsStarted(); }

private:
    void OnDragonflyClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnDragonflyLastFrame(tavik::Resource* video);
    void OnReturnTimer(Timer& timer);
    void ShowAndPlay(uint32_t view);

    ResPtr m_libellule_panel[5];
    ResPtr m_libellule_panel_state[5];
    uint32_t m_libellule_time_max = 12;
    uint32_t m_libellule_time_min = 7;
    uint32_t m_libellule_panel_state_opt = 3;
    Timer m_returnTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    uint8_t m_clickCount = 0;
    oxa::RandomUniform m_random{0};
};

// Four birds, each idling, fidgeting and flying away on its own: at the end
// of an idle or fidget video a bird flies away when both claps are shut,
// else by chance; it comes back after a random absence.
class w5_z01_n140_piaf : public Ai {
public:
    static constexpr uint32_t kBirds = 4;

    static Ai* Create();
    ~w5_z01_n140_piaf() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool AreClapsClosed() const { return m_clapsClosed; }
    uint32_t GetAbsenceTick(uint8_t bird) const { return m_birdTimer[bird % kBirds].GetTick(); }

private:
    void ReadClaps();
    void OnBirdLastFrame(tavik::Resource* video, uint8_t bird);
    void OnBirdTimer(Timer& timer, uint8_t bird);
    void ShowView(uint8_t bird, uint32_t view);

    ResPtr m_piaf_panel[kBirds][3];
    ResPtr m_piaf_panel_state[kBirds][3];
    ResPtr m_clap_stateVariable[2];
    uint32_t m_min_time = 15;
    uint32_t m_max_time = 25;
    uint32_t m_piaf_state_opt = 3;
    Timer m_birdTimer[kBirds];
    bool m_clapOpen[2] = {};
    bool m_clapsClosed = false;
    oxa::RandomUniform m_random{0};
};

// The gecko: present by chance at each activation, waiting in a loop; a
// click makes it flee.
class w5_z01_n160 : public Ai {
public:
    static Ai* Create();
    ~w5_z01_n160() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsGeckoHere() const { return m_geckoHere; }

private:
    void OnGeckoClick(tavik::Resource* panel, bool& handled, bool& stop);

    ResPtr m_GeckoPanel;
    ResPtr m_GeckoWaitVideo;
    ResPtr m_GeckoFuitVideo;
    float m_GeckoHereRandom = 0.5f;
    bool m_geckoHere = false;
    oxa::RandomUniform m_random{0};
};

// Node 110: the gecko, the character moved from the garden to the study,
// and, while both claps are shut, a transition to world 1 on the first
// frame when transitions are allowed.
class w5_z01_n110 : public w5_z01_n160 {
public:
    static Ai* Create();
    ~w5_z01_n110() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    Transition* CurrentTransition() const { return m_transition.Get(); }

private:
    void OnFirstFrame(uint32_t timeStep, uint32_t frame);

    ResPtr m_ilvanneInStudy_variable;
    ResPtr m_ilvanneInGarden_variable;
    ResPtr m_clap1Open_variable;
    ResPtr m_clap2Open_variable;
    ResPtr m_TransitionPanel;
    ResPtr m_TransitionVideo;
    float m_TransitionSpeed = 0.5f;
    ResPtr m_sunGlare{"shared.global_sun_glare"};
    bool m_clap1Open = false;
    bool m_clap2Open = false;
    OwnedTransition m_transition;
};

// Node 020: its default layer in one of two states, by whether Oderin has
// left.
class w5_z01_n020 : public Ai {
public:
    static Ai* Create();
    ~w5_z01_n020() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_layer_default;
    oxa::BasicString m_layer_state[2];
    ResPtr m_oderin_left_variable;
    bool m_oderinLeft = false;
};

// Node 050: arriving here moves the character from the garden to the
// study.
class w5_z01_n050 : public Ai {
public:
    static Ai* Create();
    ~w5_z01_n050() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_ilvanneInStudy_variable;
    ResPtr m_ilvanneInGarden_variable;
};

// Node 130: on the first visit while both claps are shut, the camera turns
// to the character while her video plays, the exit held off until it ends.
class w5_z01_n130 : public Ai {
public:
    static Ai* Create();
    ~w5_z01_n130() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

private:
    void OnFirstFrame(uint32_t timeStep, uint32_t frame);
    void OnIlvLastFrame(tavik::Resource* video);
    void OnEndOfLookAt(const oxa::BasicString& name);

    ResPtr m_ilv_panel;
    ResPtr m_ilv_panel_state;
    ResPtr m_firstTimeInNode_variable;
    ResPtr m_clap1Open_variable;
    ResPtr m_clap2Open_variable;
    ResPtr m_hotspots;
    bool m_firstTimeInNode = false;
    bool m_clap1Open = false;
    bool m_clap2Open = false;
};

// Node 140's lever: its first full pull fades four glows in once; pulled,
// it stays blocked to the first tenth of its rail, and later visits find
// the glows hidden.
class w5_z01_n140_manette : public Ai {
public:
    static Ai* Create();
    ~w5_z01_n140_manette() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsPulled() const { return m_pulled; }

private:
    void OnRailCursorClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailMove(tavik::Resource* rail, float position);
    void OnRailRelease(tavik::Resource* rail, float position);
    void OnLeverLastFrame(tavik::Resource* video);
    void OnRailVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnGlowValue(tavik::Resource* interpolator, ozm_base::Any& value);

    ResPtr m_lever_panel;
    ResPtr m_lever_panel_state;
    ResPtr m_lever_rail;
    ResPtr m_lever_hotspot;
    ResPtr m_lever_pulled_variable;
    ResPtr m_res_ptr_glows[4];
    ResPtr m_interpolator;
    bool m_pulled = false;
};

} // namespace ai
