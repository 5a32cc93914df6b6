#pragma once

// World 1, zone 4: the power panel of node 110, the microscope and its
// close-up, the barred door of node 120 and the projector lamp.

#include <ozm_ai_worldkit/OwnedVideoMarkers.h>
#include <ozm_ai_worldkit/SwingAim.h>

#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <ozm_tavik/InputEvents.h>

#include <base/Matrix44.h>
#include <base/String.h>
#include <base/Vector2.h>

#include <cstdint>

namespace ai {

// The power panel: six rows hold power levels that pour into one another
// like water between jugs, until rows 3 and 4 stand at their targets. A door
// slid open on a rail uncovers the buttons; closing it, the second mouse
// button or a solved panel sends the player back to the return node.
class w1_z04_n110 : public Ai {
public:
    static constexpr uint32_t kRows = 6;
    static constexpr uint32_t kLevels = 11; // 0 to 10

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    // The row's capacity (maximum level); 0 for a number outside 1 to 6.
    static uint32_t Capacity(uint32_t row);
    static uint32_t Target(uint32_t row) { return Capacity(row) - 1; }

    // Observation for tests.
    uint32_t GetSelectedSource() const { return m_source; }
    uint32_t GetSelectedDestination() const { return m_destination; }
    uint8_t GetLevel(uint32_t row) const { return row >= 1 && row <= kRows ? m_levels[row - 1] : 0; }
    bool IsDoorClosed() const { return m_doorClosed; }
    // The video frame of a level; frame 1 for a level outside 0 to 10.
    uint32_t LevelFrame(uint32_t level) const { return level < kLevels ? m_levelFrame[level] : 1; }

private:
    // Which of the six buttons a clicked resource is: 1 to 5 by comparison,
    // anything else counts as 6.
    static uint32_t ButtonOf(ResPtr (&buttons)[kRows], tavik::Resource* clicked);

    void EnableButtons(ResPtr (&buttons)[kRows], bool enable);
    void PressDown(ResPtr& pressVideo);
    void Release(ResPtr& pressVideo);
    void ShowLight(uint32_t row, ResPtr& keyframe);
    void EvaluateLights();
    void WriteLevel(uint32_t row, uint32_t level);
    void WriteRowFlag(uint32_t row, bool on);
    void Reset();
    void CloseDoor();
    void ReturnToNode();
    bool RowsThreeAndFourSolved() const;

    // Handlers.
    void OnSourceClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnDestinationClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnEnterClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnResetHotspotClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnDoorOpenHotspotClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnDoorCloseHotspotClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnResetReleased(tavik::Resource* rail, float position);
    void OnResetMoveFinished(tavik::Resource* rail);
    void OnDoorOpenReleased(tavik::Resource* rail, float position);
    void OnDoorCloseReleased(tavik::Resource* rail, float position);
    void OnDoorMoveFinished(tavik::Resource* rail);
    void OnDoorOpenFrame(tavik::Resource* video, uint32_t frame);
    void OnDoorCloseFrame(tavik::Resource* video, uint32_t frame);
    void OnDoorVideoEnd(tavik::Resource* video);
    void OnRowUpFrame(tavik::Resource* video, uint32_t frame, uint32_t row);
    void OnRowDownFrame(tavik::Resource* video, uint32_t frame, uint32_t row);
    void OnRowVideoEnd(tavik::Resource* video, uint32_t row);
    void OnWarningBlink(Timer& timer);
    void OnSuccessBlink(Timer& timer);
    void OnDoorTimer(Timer& timer);
    void OnMouse(const tavik::MouseEvent& event);
    void OnExitSubnode(uint32_t& world, uint32_t& zone, uint32_t& node, uint32_t& refusals);
    void OnFlashbackExecuted();
    void OnFlashbackEnded();

    void Blink(uint32_t frame);

    bool m_isDay = true;
    uint32_t m_goBackWorld = 5;
    uint32_t m_goBackZone = 4;
    uint32_t m_goBackNode = 110;
    // "m_bta0N_panel" names a destination button and "m_btd0N_panel" a
    // source button: the stored names are swapped against their roles.
    ResPtr m_destinationButtons[kRows];
    ResPtr m_sourceButtons[kRows];
    ResPtr m_rowPanels[kRows];
    ResPtr m_enter_panel;
    ResPtr m_lights_panel[kRows];
    ResPtr m_destinationPress[kRows];
    ResPtr m_sourcePress[kRows];
    ResPtr m_enter_panel_state_action;
    ResPtr m_rowUp[kRows];
    ResPtr m_rowDown[kRows];
    ResPtr m_lights_panel_state[kRows];
    // Per row: [0] partial, [1] full, [2] on target.
    ResPtr m_lights_panel_state_kf[kRows][3];
    ResPtr m_row_panel_state_down_kf[kLevels];
    ResPtr m_bta_panel_state_action_kf;
    ResPtr m_levelVariables[kRows];
    ResPtr m_buttonWaterWheel_variable;
    ResPtr m_reset_rail;
    ResPtr m_reset_hotspot;
    ResPtr m_reset_panel;
    ResPtr m_reset_panel_video;
    ResPtr m_door_panel;
    ResPtr m_door_close_rail;
    ResPtr m_door_close_hotspot;
    ResPtr m_door_close_video;
    ResPtr m_door_open_rail;
    ResPtr m_door_open_hotspot;
    ResPtr m_door_open_video;
    ResPtr m_incubator_sound;
    ResPtr m_tone_up_sound[10];
    ResPtr m_tone_down_sound[10];

    uint32_t m_source = 0;
    uint32_t m_destination = 0;
    uint8_t m_levels[kRows] = {};
    uint32_t m_levelFrame[kLevels] = {};
    bool m_doorClosed = true;
    bool m_waterWheelOn = false;
    bool m_activating = false;
    bool m_flashbackStarted = false;
    bool m_blinkPhase = false;
    // The last frame each row's rising [0] and falling [1] video showed.
    uint32_t m_previousFrame[kRows][2] = {};

    AiRailBindVideo m_resetBinder;
    AiRailBindVideo m_doorOpenBinder;
    AiRailBindVideo m_doorCloseBinder;
    Timer m_warningTimer{1000};
    Timer m_successTimer{1000};
    Timer m_doorTimer{1000};
};

// The microscope: a full pull of its lever along a rail turns the turret to
// the next of three lenses, and the lens in place decides which close-up
// node may be entered.
class w1_z04_n110a : public Ai {
public:
    static constexpr uint32_t kLenses = 3;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    uint8_t GetLensState() const { return m_lensState; }

private:
    void UpdateNodeHotspots();
    void OnClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnAnyRailGrab(tavik::Resource* rail);
    void OnDrag(tavik::Resource* rail, float position);
    void OnVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnRelease(tavik::Resource* rail, float position);
    void OnTurretEnd(tavik::Resource* video);
    void OnLeverEnd(tavik::Resource* video);

    ResPtr m_microscope_panel;
    ResPtr m_microscope_panel_state;
    ResPtr m_microscope_panel_state_kf[kLenses];
    ResPtr m_lever_panel;
    ResPtr m_lever_panel_state;
    ResPtr m_lever_panel_state_kf;
    ResPtr m_microscopeRail;
    ResPtr m_microscopeHotspot;
    ResPtr m_lensState_variable;
    oxa::BasicString m_microscopeSubnode;
    uint8_t m_vertexForLensState[kLenses] = {};
    uint32_t m_railContextualState = 4;
    uint32_t m_railGrabState = 6;
    ResPtr m_hotspotTo112;
    ResPtr m_hotspotTo113;
    ResPtr m_hotspotTo114;

    uint8_t m_lensState = 0;
    uint32_t m_lensFrame[kLenses] = {};
    uint32_t m_leverEndFrame = 0;
    bool m_grabbing = false;
    bool m_leverReturn = false;
};

// The close-up under the microscope: shows the layer of the lens in place.
class w1_z04_n112 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_layer;
    ResPtr m_lensState_variable;
    oxa::BasicString m_lensLayer[w1_z04_n110a::kLenses];
    uint8_t m_lensState = 0;
};

// The double door towards node 130: while it is barred the way on is shut,
// no transition may start from here, and a click only rattles the bars.
class w1_z04_n120 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnDoorClick(tavik::Resource* clicked, bool& handled, bool& stop);

    ResPtr m_hotspotTo130;
    ResPtr m_doorOpen_variable;
    ResPtr m_doorHotspot;
    ResPtr m_door_panel[2];
    ResPtr m_door_panel_state[2];
    bool m_doorOpen = false;
};

// The per-frame beam update's matrices: the stages' texture matrices from
// their offsets, through the camera's projection. False (and nothing
// written) when the camera's user-to-engine matrix has no inverse.
struct BeamStages {
    oxa::Vector2 offset[2] = {oxa::Vector2(0.0f, 0.0f), oxa::Vector2(0.0f, 0.0f)};
    float scale = 0.6f;
    float stage0Scale = 3.0f;
    float stage0Rotation = 0.65f;
    float projectionPitch = 13.0f;
    float projectionYaw = 36.0f;

    bool Matrices(const oxa::Matrix44& userToEngine, const oxa::Matrix44& camera, const oxa::Matrix44& projection,
                  oxa::Matrix44& stage0, oxa::Matrix44& stage1) const;
};

// The beam node's local matrix for a projector at `position` (in the beam
// node's space) turned by pitch and yaw (radians): false when the projector
// stands at the node's origin or on the beam's axis, where no frame exists.
bool BeamMatrix(const oxa::Vector3& position, float pitch, float yaw, oxa::Matrix44& matrix);

// The swinging projector lamp: two handles on rails swing it, a push button
// switches its light at the button video's marker, and while it is lit a
// beam follows it and its two texture stages scroll.
class w1_z04_n130 : public Ai {
public:
    static constexpr uint32_t kHandle2LastFrame = 60;
    static constexpr uint32_t kMarkerFrame = 15;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsLightOn() const { return m_lightOn; }
    float GetPosition() const { return m_position; }
    float GetPitch() const { return m_pitch; }
    float GetYaw() const { return m_yaw; }
    const OwnedVideoMarkers& GetMarkers() const { return m_markers; }

private:
    void WriteState();
    void OrientBeam();
    // A frame of the swing as a position: 0 for a one-frame swing.
    float SwingPosition(uint32_t frame) const;
    void Swing(float position);

    void OnButtonClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnHandleClick(tavik::Resource* clicked, bool& handled, bool& stop);
    void OnAnyRailGrab(tavik::Resource* rail);
    void OnDrag1(tavik::Resource* rail, float position);
    void OnDrag2(tavik::Resource* rail, float position);
    void OnRelease(tavik::Resource* rail, float position);
    void OnButtonEnd(tavik::Resource* video);
    void OnMarker(tavik::Resource* video, tavik::VideoMarker* marker);
    void OnFrame(uint32_t step, uint32_t frame);

    ResPtr m_projector;
    ResPtr m_zbox;
    ResPtr m_lamp_panel;
    ResPtr m_lamp_panel_state;
    ResPtr m_button_panel;
    ResPtr m_button_panel_state;
    ResPtr m_lampRail;
    ResPtr m_lampHotspot;
    ResPtr m_lampRail2;
    ResPtr m_lampHotspot2;
    ResPtr m_lampPosition_variable;
    ResPtr m_lampIsOn_variable;
    ResPtr m_lampPitch_variable;
    ResPtr m_lampYaw_variable;
    ResPtr m_soundLight;
    float m_YAW_AT_1 = 312.4f;
    float m_PITCH_AT_1 = -9.0f;
    float m_YAW_AT_050_from_1 = 340.0f;
    float m_YAW_AT_050_from_0 = 130.0f;
    float m_PITCH_AT_050 = 90.0f;
    float m_YAW_AT_0 = 126.4f;
    float m_PITCH_AT_0 = -9.0f;
    ResPtr m_volumetricLight;
    ResPtr m_volumetricLightEffect;
    oxa::Vector2 m_stage0Speed{0.005f, -0.01f};
    oxa::Vector2 m_stage1Speed{-0.012f, 0.02f};

    bool m_lightOn = false;
    float m_position = 0.0f;
    float m_pitch = 0.0f;
    float m_yaw = 0.0f;
    SwingAim m_mapping;
    BeamStages m_stages;
    OwnedVideoMarkers m_markers;
};

// The neighbouring node: shows the projector as the lamp left it.
class w1_z04_n131 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_projector;
    ResPtr m_zbox;
    ResPtr m_lampIsOn_variable;
    ResPtr m_lampPitch_variable;
    ResPtr m_lampYaw_variable;
};

} // namespace ai
