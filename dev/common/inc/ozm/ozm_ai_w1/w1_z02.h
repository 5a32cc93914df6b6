#pragma once

#include <ozm_ai_w1/elevator_lever.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/String.h>
#include <base/Vector3.h>

#include <cstdint>

namespace tavik {
class Resource;
struct KeyEvent;
struct MouseEvent;
} // namespace tavik

namespace ai {

class AiTransition;
class AiUserControls;

// One crystal: shape 0 is no crystal, 1 to 8 the shapes; colour 0 to 5.
class Crystal {
public:
    virtual ~Crystal() = default;

    uint32_t shape = 0;
    uint32_t color = 0;
};

// A crystal per door, door 0 to 4.
class CrystalSolution {
public:
    static constexpr uint32_t kDoors = 5;

    virtual ~CrystalSolution() = default;
    // Door by door: the same crystal behind every door.
    bool operator==(const CrystalSolution& other) const;

    Crystal crystals[kDoors];
};

// The crystal viewer close-up. Two levers on cursor rails dial a crystal
// (the slider its shape, the rheostat its colour) that a preview screen
// shows; a door button places the dialled crystal behind its door, and the
// view button compares the five doors with five configured solutions and
// plays the picture of each that matches, or a glitch of static. The device
// is powered only once the antenna has been raised. The levers and doors
// are kept in state variables, read back only when a save taken in the node
// is restored ("none" as the last node).
class w1_z02_n041 : public Ai {
public:
    static constexpr uint32_t kDoors = CrystalSolution::kDoors;
    static constexpr uint32_t kSolutions = 5;
    static constexpr uint32_t kShapes = 8;
    static constexpr uint32_t kColors = 6;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsPowered() const { return m_Activated; }
    uint32_t GetCurrentColor() const { return m_currentColor; }
    uint32_t GetCurrentShape() const { return m_currentShape; }
    bool IsDoorOpen(uint32_t door) const { return m_doorOpen[door]; }
    const CrystalSolution& GetPlacedCrystals() const { return m_placed; }
    const CrystalSolution& GetSolution(uint32_t index) const { return m_solutions[index]; }
    uint8_t GetShownSolution() const { return m_shownSolution; }
    bool HasSeenSpecial() const { return m_seen; }

private:
    enum class Lever : uint8_t { Slider, Reostat };

    void WriteState();
    void ReadSavedState();
    void ConnectClick(ResPtr& resource, uint32_t cursorState);
    void EnableDoorButtons(bool enable);
    void SetPreviewKeyframe(uint32_t shape, uint32_t color);
    void PlayGlitch();

    Lever LeverOf(const tavik::Resource* rail);
    ResPtr& LeverRail(Lever lever) { return lever == Lever::Slider ? m_sliderRail : m_reostatRail; }
    ResPtr& LeverVideo(Lever lever) { return lever == Lever::Slider ? m_slider_panel_state : m_reostat_panel_state; }
    ResPtr& LeverPanel(Lever lever) { return lever == Lever::Slider ? m_slider_panel : m_reostat_panel; }
    ResPtr& LeverHotspot(Lever lever) { return lever == Lever::Slider ? m_sliderHotspot : m_reostatHotspot; }
    uint32_t LeverSelection(Lever lever) const { return lever == Lever::Slider ? m_currentShape : m_currentColor; }
    uint32_t DetentFrame(Lever lever, uint32_t vertex) const;

    void RunDoorAction();

    void OnLeverClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnGrabRail(tavik::Resource* rail);
    void OnLeverMoved(tavik::Resource* rail, float position);
    void OnLeverReleased(tavik::Resource* rail, float position);
    void OnLeverAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnLeverSettled(tavik::Resource* video);
    void OnButtonClick(tavik::Resource* button, bool& handled, bool& stop);
    void OnViewButton();
    void OnDoorTimer(Timer& timer);
    void OnCrystalSoundTimer(Timer& timer);
    void OnDoorClosed(tavik::Resource* video, uint32_t door);
    void OnGlitchTimer(Timer& timer);
    void OnMainScreenEnded(tavik::Resource* video);
    void OnSpecialVideoEnded(tavik::Resource* video);
    void OnMouse(const tavik::MouseEvent& event);
    void OnExitTimer(Timer& timer);
    void OnExitSubnode(uint32_t& world, uint32_t& zone, uint32_t& node, uint32_t& vetoes);

    bool m_Activated = true;
    uint32_t m_timeToWaitForCrystal = 1000;
    uint32_t m_timeToGoback = 2500;
    uint32_t m_railContextualState = 4;
    uint32_t m_railGrabState = 6;
    ResPtr m_bt_panel[kDoors + 1];
    ResPtr m_crystal_panel[kDoors];
    ResPtr m_door_panel[kDoors];
    ResPtr m_screen_panel;
    ResPtr m_reostat_panel;
    ResPtr m_slider_panel;
    ResPtr m_mainScreen_panel;
    ResPtr m_bt_panel_state[kDoors + 1];
    ResPtr m_crystal_panel_state[kDoors];
    ResPtr m_door_panel_state[kDoors];
    ResPtr m_screen_panel_state;
    ResPtr m_reostat_panel_state;
    ResPtr m_slider_panel_state;
    ResPtr m_mainScreen_panel_state[kSolutions];
    ResPtr m_crystal_panel_state_kf[kDoors][kShapes][kColors];
    ResPtr m_door_panel_state_kf_open[kDoors];
    ResPtr m_screen_panel_state_kf[kShapes][kColors];
    ResPtr m_reostat_panel_state_kf[kColors];
    ResPtr m_slider_panel_state_kf[kShapes + 1];
    ResPtr m_sliderRail;
    ResPtr m_reostatRail;
    ResPtr m_sliderHotspot;
    ResPtr m_reostatHotspot;
    ResPtr m_antennaActivated_variable;
    ResPtr m_currentCrystalColor_variable;
    ResPtr m_currentCrystalShape_variable;
    ResPtr m_doorOpen_variable[kDoors];
    ResPtr m_doorColor_variable[kDoors];
    ResPtr m_doorShape_variable[kDoors];
    ResPtr m_static_panel;
    ResPtr m_static_panel_loop_state;
    ResPtr m_static_panel_odr_state;
    uint8_t m_crystalPerSolutionForDoor[kSolutions][kDoors][2] = {};
    ResPtr m_lightsetGlitch;
    uint32_t m_TimeOfShortGlitch = 1500;
    uint32_t m_timeToWaitCrystalComing = 200;
    ResPtr m_soundWrongSequence;
    ResPtr m_soundRightScreenTurnsOn;
    ResPtr m_soundCrystalComing;
    ResPtr m_soundCrystalGoing;

    uint32_t m_currentColor = 0;
    uint32_t m_currentShape = 0;
    uint8_t m_selectedDoor = 0;
    bool m_doorOpen[kDoors] = {};
    CrystalSolution m_placed;
    CrystalSolution m_solutions[kSolutions];
    uint8_t m_shownSolution = 0;
    bool m_antennaActivated = false;
    bool m_seen = false;
    uint32_t m_reostatFrames[kColors] = {};
    uint32_t m_sliderFrames[kShapes + 1] = {};
    AiUserControls* m_userControls = nullptr;
    ResPtr m_playWhiteNoise;
    ResPtr m_stopWhiteNoise;
    Timer m_glitchTimer{1000};
    Timer m_doorTimer{1000};
    Timer m_crystalSoundTimer{1000};
    Timer m_exitTimer{1000};
};

// The observatory dome's lever. Pulled far enough, it turns the view to the
// dome, which opens or closes; the state is stored and saved, and the lever
// returns to rest.
class w1_z02_n060 : public elevator_lever {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void OnLeverPulled() override;

    bool IsDomeOpen() const { return m_domeOpen; }
    bool IsBusy() const { return m_busy; }

private:
    void OnThreshold(tavik::Resource* rail, float position);
    void OnReleased(tavik::Resource* rail, float position);
    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnDomeVideoEnded(tavik::Resource* video);
    void OnLeverRest(tavik::Resource* video);

    ResPtr m_domeDoorOpen_variable;
    ResPtr m_dome_panel;
    ResPtr m_dome_panel_state[2];
    bool m_domeOpen = false;
    bool m_busy = false;
    AiUserControls* m_userControls = nullptr;
};

// The zone-2 side of the iris door to zone 1. The lever pulled to its end
// turns the view to the iris, which opens and lets the player through for
// a set time, then closes by itself. While it is open the lever moves only
// a tenth of its travel.
class w1_z02_n010 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsIrisOpen() const { return m_irisOpen; }

private:
    void SetLeverRange();
    void OnGrab(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnFollow(tavik::Resource* rail, float position);
    void OnEnd(tavik::Resource* rail, uint32_t vertex, float position);
    void OnRelease(tavik::Resource* rail, float position);
    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnIrisVideoEnded(tavik::Resource* video);
    void OnClosing(Timer& timer);
    void OnLeverRest(tavik::Resource* video);

    ResPtr m_iris_panel[2];
    ResPtr m_iris_panel_video[2];
    ResPtr m_iris_panel_video_kf_open[2];
    ResPtr m_lever_panel;
    ResPtr m_lever_panel_video;
    ResPtr m_irisHotspot;
    ResPtr m_rail;
    ResPtr m_railHotspot;
    uint32_t m_timer_length = 5000;
    float m_railSensitivity = 0.5f;

    bool m_irisOpen = false;
    bool m_leverAtEnd = false;
    Timer m_timer{1000};
    AiUserControls* m_userControls = nullptr;
};

// Shows the sound puzzle's slider where the puzzle left it; it neither
// moves the slider nor writes its position.
class w1_z02_n030 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    // The frame of a video ending at `lastFrame` that a stored position
    // shows: the position held to [0, 1] (NaN as 0), at least frame 1.
    static uint32_t SliderFrame(float position, uint32_t lastFrame);

private:
    ResPtr m_slider_panel;
    ResPtr m_slider_panel_video;
    ResPtr m_sliderPosition_variable;
};

// The antenna's button and lever. The button raises the antenna; once it
// is up the lever opens it and sets the state that powers the crystal
// viewer and the telescope. An activated antenna takes no more clicks.
class w1_z02_n120 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsActivated() const { return m_activated; }

private:
    void OnButton(tavik::Resource* button, bool& handled, bool& stop);
    void OnLever(tavik::Resource* lever, bool& handled, bool& stop);
    void OnButtonVideoEnded(tavik::Resource* video);
    void OnAntennaVideoEnded(tavik::Resource* video);
    void PlayOpenLoop();

    ResPtr m_button_panel;
    ResPtr m_button_panel_video;
    ResPtr m_button_panel_video_kf;
    ResPtr m_lever_panel;
    ResPtr m_lever_panel_video;
    ResPtr m_antenna_panel;
    ResPtr m_antenna_panel_video[3];
    ResPtr m_antennaActivated_variable;
    bool m_activated = false;
};

// The telescope eyepiece. Two dials on cursor rails push the view, the
// right one sideways and the left one up and down, through a damped
// simulation that lets the camera coast to a stop while two needles show
// the pitch and yaw; the view is seen through the telescope after effect.
// A crystal button raises the antenna state; a right click leaves for the
// chair of node 170 one frame later.
class w1_z02_n150 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;
    void ResResume() override;

    const oxa::Vector3& GetVelocity() const { return m_velocity; }
    bool IsInFlashback() const { return m_inFlashback; }

    // The needle frames the view shows: held to [1, last - 1], also for
    // equal pitch limits, a pitch below the lowest or a turn past a full
    // circle.
    static uint32_t PitchNeedleFrame(float pitch, float minPitch, float maxPitch, uint32_t lastFrame);
    static uint32_t YawNeedleFrame(float yaw, uint32_t lastFrame);
    // The right dial's change from `last` to `position`; a change beyond
    // 0.85 crossed the seam between the rail's ends and is taken the short
    // way, keeping the direction of the turn.
    static float RightDialChange(float position, float last);

private:
    void AttachCameraNodes();
    void DetachCameraNodes();
    void StartTelescopeEffect();
    void ResetView();

    void OnKey(const tavik::KeyEvent& event);
    void OnFrame(uint32_t timeStep, uint32_t frame);
    void OnFirstFrame(uint32_t timeStep, uint32_t frame);
    void OnLeave(uint32_t timeStep, uint32_t frame);
    void OnDialClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnCrystalButton(tavik::Resource* button, bool& handled, bool& stop);
    void OnMouse(const tavik::MouseEvent& event);
    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnGrabRail(tavik::Resource* rail);
    void OnDialReleased(tavik::Resource* rail, float position);
    void OnDialMoved(tavik::Resource* rail, float position);
    void OnFlashbackStart();
    void OnFlashbackEnd();

    ResPtr m_main_panel;
    ResPtr m_main_panel_video;
    ResPtr m_vert_panel;
    ResPtr m_vert_panel_video;
    ResPtr m_horiz_panel;
    ResPtr m_horiz_panel_video;
    ResPtr m_needle_vert_panel;
    ResPtr m_needle_vert_panel_video;
    ResPtr m_needle_horiz_panel;
    ResPtr m_needle_horiz_panel_video;
    ResPtr m_hotspotRight;
    ResPtr m_railRight;
    ResPtr m_hotspotLeft;
    ResPtr m_railLeft;
    uint32_t m_railContextualState = 4;
    uint32_t m_railGrabState = 6;
    ResPtr m_crystal_button;
    ResPtr m_crystal_button_state;
    ResPtr m_crystal_button_state_pressedIn;
    ResPtr m_antennaActivated_variable;
    ResPtr m_buttonGlow;
    float m_minPitch = 30.0f;
    float m_maxPitch = 90.0f;
    float m_sensitivity = 0.5f;
    float m_yawForceMultiplier = 150.0f;
    float m_pitchForceMultiplier = 125.0f;
    float m_inertiaLevel = 7.0f;
    ResPtr m_lensGeometry;
    ResPtr m_lensGeometryHighLight;
    ResPtr m_lensGeometryMoonHighLight;
    float m_lensCameraDistance = 10.0f;

    float m_yaw = 0.0f;
    float m_pitch = 0.0f;
    float m_lastRight = 0.0f;
    float m_lastLeft = 0.0f;
    oxa::Vector3 m_dialImpulse{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_impulse{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_force{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_previousForce{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_velocity{0.0f, 0.0f, 0.0f};
    float m_savedMinPitch = 0.0f;
    float m_savedMaxPitch = 0.0f;
    AiUserControls* m_userControls = nullptr;
    bool m_inFlashback = false;
    bool m_antennaActivated = false;
};

// The observatory chair, seated in two positions (nodes 160 and 170). The
// chair actor rides with the camera, the view turns with inertia inside the
// chair's pitch limits, and two looping sounds follow the motion of the
// view. The chair button runs a short light sequence over four button
// geometries, then the transition to the other position.
class w1_z02_telescope : public Ai {
public:
    static constexpr uint32_t kButtonStages = 4;

    ~w1_z02_telescope() override;
    void OnDesactivate() override { DetachChair(); }
    void OnLoadInitStruct(InitStruct& init) override;

    virtual void OnChairButton(tavik::Resource* button, bool& handled, bool& stop) = 0;
    virtual void OnChairLightsDone() = 0;

    // Seats the player: the chair rides with the camera and its settings
    // replace the view's, which are kept to be given back.
    void AttachChair();
    // Gives the view its own settings back; nothing when not seated.
    void DetachChair();

    bool IsSeated() const { return m_seated; }
    uint32_t GetLightStep() const { return m_lightStep; }

    // The volume of a motion sound for a speed: silent below `low`, half
    // strictly between, full above `high`; at a limit exactly, or for a
    // speed that is not a number, the volume is left as it is (false).
    static bool MotionVolume(float speed, float low, float high, float& volume);
    // Degrees a second of the pitch over the frame; none for a frame
    // without time (false).
    static bool VerticalRate(float pitch, float lastPitch, uint32_t timeStep, float& rate);

    void OnMotionFrame(uint32_t timeStep, uint32_t frame);
    void OnLightTimer(Timer& timer);

protected:
    // What both positions read after the chair's own members.
    void LoadButtonMembers(InitStruct& init, const char* transitionKey, const char* transitionDefault);
    void LoadSequenceMembers(InitStruct& init);
    // The activation steps both positions share.
    void PrepareTransition();
    void ConnectButton();
    void ConnectMotionFrame();
    void ConnectLightTimer();
    void StartMotionSounds();
    // The button's press: the hand's push, the view held still while the
    // chair is to move (`holdView`), then the light sequence.
    void PressButton(bool holdView);
    void StartLights();
    void RestorePitchLimits();
    void PlayTransition();
    void SetMode(uint32_t mode);

    ResPtr m_telChair_Actor;
    float m_chairInertia = 0.6f;
    float m_chairMinPitch = -38.0f;
    float m_chairMaxPitch = 38.0f;
    float m_chairMouseSensitivity = 0.03f;
    float m_chairScrollAdjust = 1.0f;
    ResPtr m_button_Geo[kButtonStages];
    ResPtr m_buttonGlow;
    ResPtr m_transitionRes;
    uint32_t m_timeBetweenFrames = 67;
    ResPtr m_soundLeftRight;
    ResPtr m_soundUpDown;

    float m_savedInertia = 0.0f;
    float m_savedMinPitch = 0.0f;
    float m_savedMaxPitch = 0.0f;
    float m_savedSensitivity = 0.0f;
    float m_savedScrollAdjust = 0.0f;
    bool m_seated = false;

    uint32_t m_lightStep = 0;
    Timer m_timer{1000};
    AiTransition* m_transition = nullptr;
    ResPtr m_chairButtonSound;
    oxa::Vector3 m_velocity{0.0f, 0.0f, 0.0f};
    float m_lastPitch = 0.0f;
    AiUserControls* m_userControls = nullptr;
};

// The chair's first position. Its button moves the chair on only once the
// dome is open and when the player did not arrive from world 5.
class w1_z02_n160 : public w1_z02_telescope {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void OnChairButton(tavik::Resource* button, bool& handled, bool& stop) override;
    void OnChairLightsDone() override;

    bool IsTransitionAllowed() const { return m_transitionAllowed; }

private:
    void OnFirstFrame(uint32_t timeStep, uint32_t frame);

    oxa::BasicString m_lastNode;
    bool m_domeOpen = false;
    bool m_transitionAllowed = false;
};

// The chair's second position, at the eyepiece.
class w1_z02_n170 : public w1_z02_telescope {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void OnChairButton(tavik::Resource* button, bool& handled, bool& stop) override;
    void OnChairLightsDone() override;

private:
    void OnFirstFrame(uint32_t timeStep, uint32_t frame);

    float m_initPitch = 54.9f;
    float m_initYaw = 299.1f;
};

} // namespace ai
