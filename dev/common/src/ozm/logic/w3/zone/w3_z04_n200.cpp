/*
 * Runs a telescope view that is steered with four arrow buttons and zooms onto targets with a
 * centre button. Mouse and widget signals set the pressed and over flags; the frame handler turns
 * them into impulses, moves the camera with drag, and checks whether a target lies in the window,
 * which lights the centre button. Pressing that button stops the steering and starts a look-at
 * together with a field of view interpolator, and the zoom state flips when the interpolator
 * finishes. Activation narrows the camera's limits and deactivation restores them, so the two must
 * stay paired. Flashbacks and the picture device hide the eyepiece and silence the mouse
 * meanwhile.
 */
#include <ozm_ai_w3/w3_z04_n200.h>

#include "../core/Controls.h"
#include "../core/Tensiometer.h"

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/LogicClass.h>
#include <ozm_ai_tavik/PictureDeviceHandler.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/InputEvents.h>

#include <cmath>
#include <limits>

namespace ai {

namespace {

constexpr uint32_t kZ04N200FrameLevel = 5;
constexpr uint32_t kButtonCursor = 7;
// Scales the force multipliers down to one frame's push: with the default yaw multiplier of 150, a
// held arrow adds 1.5 to the velocity per frame, and with the pitch multiplier of 125 it adds
// 1.25.
constexpr float kStartForceScale = 0.01f;
constexpr float kStartYaw = 32.8f;
constexpr float kStartPitch = 0.0f;
constexpr float kFlashbackFov = 75.0f;
// Half the side of the window around a target's direction, in degrees.
constexpr float kTargetWindow = 0.7f;
// Below this on every axis a frame's displacement leaves the camera alone.
constexpr float kRestDisplacement = 0.000001f;
constexpr float kZ04N200LookAtSpeed = 13.5f;
// The same name is used for zooming in and out, so OnEndOfLookAt answers both.
constexpr const char* kZoomLookAt = "toZoom";
// The centre button's video lights over frames 1 to 5 and presses after.
constexpr uint32_t kCenterLitFirst = 1;
constexpr uint32_t kCenterLitLast = 5;
// Right clicks go back to the telescope's node.
constexpr uint32_t kZ04N200World = 3;
constexpr uint32_t kZ04N200Zone = 4;
constexpr uint32_t kTelescopeNode = 190;

// The field of view in whole degrees; a value no unsigned number holds
// (negative, not a number, too large) is held to the nearest one that does.
uint32_t WholeDegrees(float fov)
{
    // Written as a negated test so that a value that is not a number lands here too, since every
    // comparison with it is false.
    if (!(fov > 0.0f))
        return 0;
    // As a float the largest unsigned value rounds up to 4294967296, so the test must include
    // equality. Converting a float beyond the range would be undefined behaviour.
    if (fov >= static_cast<float>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    // The fraction is cut off, not rounded: 47.9 becomes 47.
    return static_cast<uint32_t>(fov);
}

// Registers a widget button's press with the user controls, which then give
// the hand its state over it; without them the press is still taken.
template <class Node>
void ConnectButtonPress(Node& node, ResPtr& button, void (Node::*handler)(tavik::Resource*, bool&, bool&))
{
    if (AiUserControls* const controls = FindUserControls())
        controls->ConnectContextualClick(WidgetButtonGetSignalPress(button), &node, handler, button,
                                         static_cast<AiUserControls::CursorState>(kButtonCursor));
    else
        node.Connect(WidgetButtonGetSignalPress(button), &node, handler, kZ04N200FrameLevel);
}

// Without user controls the answer is no, so a right click in OnMouse then leaves the node as
// usual.
bool InPictureDeviceMode()
{
    const AiUserControls* const controls = FindUserControls();
    if (!controls)
        return false;
    const AiUserControls::GameMode mode = controls->GetMode();
    return mode == AiUserControls::GAME_MODE_PICTURE_DEVICE || mode == AiUserControls::GAME_MODE_PICTURE_DEVICE_STATIC;
}

} // namespace

Ai* w3_z04_n200::Create() { return CreateLogic<w3_z04_n200>(); }

void w3_z04_n200::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_minYaw", m_minYaw, 23.0f);
    init.ReadMember("m_maxYaw", m_maxYaw, 41.3f);
    InitReadArray(init, "m_yawZoomObjLookAt", m_yawZoomObjLookAt, -3.3f);
    InitReadArray(init, "m_pitchZoomObjLookAt", m_pitchZoomObjLookAt, 35.4f);
    InitReadArray(init, "m_yawZoomObj", m_yawZoomObj, -3.3f);
    InitReadArray(init, "m_pitchZoomObj", m_pitchZoomObj, 35.4f);
    init.ReadMember("m_minPitch", m_minPitch, 30.0f);
    init.ReadMember("m_maxPitch", m_maxPitch, 90.0f);
    init.ReadMember("m_sensitivity", m_sensitivity, 0.5f);
    init.ReadMember("m_yawForceMultiplier", m_yawForceMultiplier, 150.0f);
    init.ReadMember("m_pitchForceMultiplier", m_pitchForceMultiplier, 125.0f);
    init.ReadMember("m_inertiaLevel", m_inertiaLevel, 7.0f);
    init.ReadMember("m_background_wdg", m_background_wdg, ResPtr("w3_z04_n200.telescope.telescope"));
    init.ReadMember("m_black_wdg", m_black_wdg, ResPtr("w3_z04_n200.black"));
    init.ReadMember("m_buttonUp_wdg", m_buttonUp_wdg, ResPtr("w3_z04_n200.telescope.button_up"));
    init.ReadMember("m_buttonLeft_wdg", m_buttonLeft_wdg, ResPtr("w3_z04_n200.telescope.button_left"));
    init.ReadMember("m_buttonDown_wdg", m_buttonDown_wdg, ResPtr("w3_z04_n200.telescope.button_down"));
    init.ReadMember("m_buttonRight_wdg", m_buttonRight_wdg, ResPtr("w3_z04_n200.telescope.button_right"));
    init.ReadMember("m_buttonCenter_wdg", m_buttonCenter_wdg, ResPtr("w3_z04_n200.telescope.button_center"));
    init.ReadMember("m_buttonUp_video", m_buttonUp_video, ResPtr("w3_z04_n200.p_bouton1.components.p_bouton1_push_f"));
    init.ReadMember("m_buttonLeft_video", m_buttonLeft_video,
                    ResPtr("w3_z04_n200.p_bouton2.components.p_bouton2_push_f"));
    init.ReadMember("m_buttonDown_video", m_buttonDown_video,
                    ResPtr("w3_z04_n200.p_bouton3.components.p_bouton3_push_f"));
    init.ReadMember("m_buttonRight_video", m_buttonRight_video,
                    ResPtr("w3_z04_n200.p_bouton4.components.p_bouton4_push_f"));
    init.ReadMember("m_buttonCenter_video", m_buttonCenter_video,
                    ResPtr("w3_z04_n200.p_boutoncentre.components.p_boutoncentre_push_f"));
    init.ReadMember("m_buttonUp_video_pressed_kf", m_buttonUp_video_pressed_kf,
                    ResPtr("w3_z04_n200.p_bouton1.components.p_bouton1_push_f.keyframe.pushed"));
    init.ReadMember("m_buttonLeft_video_pressed_kf", m_buttonLeft_video_pressed_kf,
                    ResPtr("w3_z04_n200.p_bouton2.components.p_bouton2_push_f.keyframe.pushed"));
    init.ReadMember("m_buttonDown_video_pressed_kf", m_buttonDown_video_pressed_kf,
                    ResPtr("w3_z04_n200.p_bouton3.components.p_bouton3_push_f.keyframe.pushed"));
    init.ReadMember("m_buttonRight_video_pressed_kf", m_buttonRight_video_pressed_kf,
                    ResPtr("w3_z04_n200.p_bouton4.components.p_bouton4_push_f.keyframe.pushed"));
    init.ReadMember("m_buttonCenter_video_pressed_kf", m_buttonCenter_video_pressed_kf,
                    ResPtr("w3_z04_n200.p_boutoncentre.components.p_boutoncentre_push_f.keyframe.pushed"));
    InitReadArray(init, "m_telescopeBackground_panel", m_telescopeBackground_panel, "w3_z04_n200.p_telescope_01");
    InitReadArray(init, "m_telescopeBackground_panel_state", m_telescopeBackground_panel_state,
                  "w3_z04_n200.p_telescope_01.states.p_telescope_01_background");
    InitReadArray(init, "m_zoom_panel", m_zoom_panel, "w3_z04_n200.p_zoombomb01");
    InitReadArray(init, "m_zoom_panel_state", m_zoom_panel_state,
                  "w3_z04_n200.p_zoombomb01.states.p_zoombomb01_background");
    init.ReadMember("m_zooomIn_sound", m_zooomIn_sound, ResPtr("shared.sound.w3_z04_n200_viewer_zoom_in"));
    init.ReadMember("m_zooomOut_sound", m_zooomOut_sound, ResPtr("shared.sound.w3_z04_n200_viewer_zoom_out"));
    InitReadArray(init, "geometryToHide", geometryToHide, "w3_z04_n200.clouds_01");
    InitReadArray(init, "m_fovinterpolator", m_fovinterpolator, "w3_z04_n200.i_telescope");
    InitReadArray(init, "m_fovinterpolatorR", m_fovinterpolatorR, "w3_z04_n200.i_rtelescope");
    init.ReadMember("m_tensiometre_slide", m_tensiometre_slide, ResPtr(""));
    init.ReadMember("m_tensiometre_slide_video", m_tensiometre_slide_video, ResPtr(""));
    InitReadArray(init, "m_tensiometre_slide_video_KF", m_tensiometre_slide_video_KF, "");
    init.ReadMember("m_tension", m_tension, ResPtr(""));
}

void w3_z04_n200::OnActivate()
{
    m_forceScale = kStartForceScale;
    m_overLeft = m_overUp = m_overDown = m_overRight = m_pressed = false;

    // The three frame handlers share a level, but only the steering lasts: the other two switch
    // themselves off once their work is done.
    Connect(EngineGetSignalDoFrame(), this, &w3_z04_n200::OnSteeringFrame, kZ04N200FrameLevel);
    Connect(EngineGetSignalDoFrame(), this, &w3_z04_n200::OnSetModeFrame, kZ04N200FrameLevel);
    Connect(EngineGetSignalDoFrame(), this, &w3_z04_n200::OnDepthOfFieldOffFrame, kZ04N200FrameLevel);
    m_startFrameCounter = 0;

    ConnectButtonPress(*this, m_buttonUp_wdg, &w3_z04_n200::OnUpButtonPress);
    ConnectButtonPress(*this, m_buttonLeft_wdg, &w3_z04_n200::OnLeftButtonPress);
    ConnectButtonPress(*this, m_buttonDown_wdg, &w3_z04_n200::OnDownButtonPress);
    ConnectButtonPress(*this, m_buttonRight_wdg, &w3_z04_n200::OnRightButtonPress);
    ConnectButtonPress(*this, m_buttonCenter_wdg, &w3_z04_n200::OnCenterButtonPress);
    // Stays off until TrackTargets finds a target in the window, so the player cannot zoom at the
    // start.
    WidgetEnable(m_buttonCenter_wdg, false);

    Connect(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w3_z04_n200::OnMouse);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w3_z04_n200::OnEndOfLookAt);
    Connect(WidgetGetSignalEnter(m_buttonUp_wdg), this, &w3_z04_n200::OnUpButtonEnter);
    Connect(WidgetGetSignalEnter(m_buttonLeft_wdg), this, &w3_z04_n200::OnLeftButtonEnter);
    Connect(WidgetGetSignalEnter(m_buttonDown_wdg), this, &w3_z04_n200::OnDownButtonEnter);
    Connect(WidgetGetSignalEnter(m_buttonRight_wdg), this, &w3_z04_n200::OnRightButtonEnter);
    Connect(WidgetGetSignalLeave(m_buttonUp_wdg), this, &w3_z04_n200::OnUpButtonLeave);
    Connect(WidgetGetSignalLeave(m_buttonLeft_wdg), this, &w3_z04_n200::OnLeftButtonLeave);
    Connect(WidgetGetSignalLeave(m_buttonDown_wdg), this, &w3_z04_n200::OnDownButtonLeave);
    Connect(WidgetGetSignalLeave(m_buttonRight_wdg), this, &w3_z04_n200::OnRightButtonLeave);
    // The first array drives zooming in and the second zooming out. Their values go to separate
    // handlers, while all the ends go to one handler that reads m_zoomed to tell the direction.
    for (uint32_t i = 0; i < 2; ++i) {
        Connect(InterpolatorGetSignalValueChanged(m_fovinterpolator[i]), this, &w3_z04_n200::OnZoomInValueChanged);
        Connect(InterpolatorGetSignalValueChanged(m_fovinterpolatorR[i]), this, &w3_z04_n200::OnZoomOutValueChanged);
    }
    for (uint32_t i = 0; i < 2; ++i) {
        Connect(InterpolatorGetSignalFinished(m_fovinterpolator[i]), this, &w3_z04_n200::OnZoomFinished);
        Connect(InterpolatorGetSignalFinished(m_fovinterpolatorR[i]), this, &w3_z04_n200::OnZoomFinished);
    }
    // The manager may be absent, and GetInstance is reached only after the check; flashbacks then
    // simply go unheard.
    if (AiAmuletManager::HasInstance()) {
        AiAmuletManager& amulet = AiAmuletManager::GetInstance();
        Connect(amulet.m_signalFlashback, this, &w3_z04_n200::OnFlashbackStart);
        Connect(amulet.m_signalEndFlashback, this, &w3_z04_n200::OnFlashbackEnd);
    }
    if (AiGameInterfaceBar::HasInstance()) {
        PictureDeviceHandler& device = *AiGameInterfaceBar::GetInstance().GetPictureDeviceHandler();
        Connect(device.m_signalDeviceOpen, this, &w3_z04_n200::OnPictureDeviceOpened);
        Connect(device.m_signalDeviceCancel, this, &w3_z04_n200::OnPictureDeviceClosed);
    }
    m_zoomed = false;

    // Frame 1 is the rest picture of all five buttons.
    for (ResPtr* video : {&m_buttonUp_video, &m_buttonLeft_video, &m_buttonDown_video, &m_buttonRight_video,
                          &m_buttonCenter_video})
        VideoGoto(*video, 1);
    for (ResPtr* video : {&m_buttonUp_video, &m_buttonLeft_video, &m_buttonDown_video, &m_buttonRight_video,
                          &m_buttonCenter_video})
        VideoSetOptimizationType(*video, 0);

    for (uint32_t i = 0; i < kBackgrounds; ++i)
        PanelSetState(m_telescopeBackground_panel[i], m_telescopeBackground_panel_state[i]);
    AfxDepthOfFieldModifyFocusBegin(m_telescopeBackground_panel[0]);
    for (uint32_t i = 0; i < kTargets; ++i) {
        PanelSetState(m_zoom_panel[i], m_zoom_panel_state[i]);
        // Starts each target as out of view, so one that already lies in the window counts as
        // entering on the first steering frame and lights the button.
        m_targetInView[i] = 0;
    }

    CameraSetYaw(kStartYaw);
    CameraSetPitch(kStartPitch);
    // The old limits must be read before the node's own are set; the other way round,
    // OnDesactivate would restore this telescope's limits and leave them on the camera.
    m_savedStartYaw = CameraGetStartYaw();
    m_savedEndYaw = CameraGetEndYaw();
    CameraSetStartYaw(m_minYaw);
    CameraSetEndYaw(m_maxYaw);
    m_savedMinPitch = CameraGetMinPitch();
    m_savedMaxPitch = CameraGetMaxPitch();
    CameraSetMinPitch(m_minPitch);
    CameraSetMaxPitch(m_maxPitch);
    // Read back from the camera instead of copied from the constants, so the members hold the
    // direction it has after the limits were set.
    m_viewYaw = CameraGetYaw();
    m_viewPitch = CameraGetPitch();
    m_impulse = oxa::Vector3(0.0f, 0.0f, 0.0f);

    w3::ShowTension(m_tensiometre_slide, m_tensiometre_slide_video, m_tensiometre_slide_video_KF, m_tension);

    // Paired with the call in OnDesactivate that passes false.
    if (AiGameInterfaceBar::HasInstance())
        AiGameInterfaceBar::GetInstance().ForceEnableExitSubnodeZone(true);
}

// Undoes what activation changed outside the node: the camera's limits, the depth of field focus
// and the forced exit zone of the interface bar.
void w3_z04_n200::OnDesactivate()
{
    CameraSetMinPitch(m_savedMinPitch);
    CameraSetMaxPitch(m_savedMaxPitch);
    CameraSetStartYaw(m_savedStartYaw);
    CameraSetEndYaw(m_savedEndYaw);
    AfxDepthOfFieldModifyFocusEnd();
    if (AiGameInterfaceBar::HasInstance())
        AiGameInterfaceBar::GetInstance().ForceEnableExitSubnodeZone(false);
}

// Keeps the field of view in whole degrees across the pause, so 47.9 comes back as 47. The member
// is shared with the flashback handlers.
void w3_z04_n200::ResPause()
{
    Ai::ResPause();
    m_savedFov = WholeDegrees(CameraGetFOV());
}

void w3_z04_n200::ResResume()
{
    Ai::ResResume();
    CameraSetFOV(static_cast<float>(m_savedFov));
    // The button may have been let go, and the cursor moved, while the node was paused. The push
    // is therefore dropped and the over flags are read afresh instead of waiting for enter and
    // leave signals.
    m_pressed = false;
    m_overUp = WidgetIsCursorOver(m_buttonUp_wdg);
    m_overDown = WidgetIsCursorOver(m_buttonDown_wdg);
    m_overRight = WidgetIsCursorOver(m_buttonRight_wdg);
    m_overLeft = WidgetIsCursorOver(m_buttonLeft_wdg);
    // Puts the arrows back to their rest picture, to match the dropped push.
    VideoGoto(m_buttonUp_video, 1);
    VideoGoto(m_buttonDown_video, 1);
    VideoGoto(m_buttonRight_video, 1);
    VideoGoto(m_buttonLeft_video, 1);
}

void w3_z04_n200::OnSetModeFrame(uint32_t, uint32_t)
{
    // Acts on the first frame after activation and then switches itself off, so the mode is set
    // once.
    DisableConnection(EngineGetSignalDoFrame(), this, &w3_z04_n200::OnSetModeFrame);
    w3::SetGameMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
}

void w3_z04_n200::OnDepthOfFieldOffFrame(uint32_t, uint32_t)
{
    // The counter is 0 on the first frame, which only raises it; on the second frame it is 1, so
    // the handler switches itself off and the depth of field goes out.
    if (m_startFrameCounter != 0) {
        DisableConnection(EngineGetSignalDoFrame(), this, &w3_z04_n200::OnDepthOfFieldOffFrame);
        AfxDepthOfFieldDisable();
    }
    ++m_startFrameCounter;
}

void w3_z04_n200::OnMouse(const tavik::MouseEvent& event)
{
    // The release is taken from the mouse itself and not from a button, so letting go anywhere
    // ends the push. The arrow's video then runs on from its pressed key frame to the end.
    if (event.m_Button == tavik::MouseEvent::BUTTON_LEFT && event.m_State == tavik::MouseEvent::STATE_RELEASED) {
        m_pressed = false;
        // One release video, the first over-flag in this order.
        if (m_overLeft)
            VideoPlay(m_buttonLeft_video, m_buttonLeft_video_pressed_kf, VideoGetLastFrame(m_buttonLeft_video));
        else if (m_overRight)
            VideoPlay(m_buttonRight_video, m_buttonRight_video_pressed_kf, VideoGetLastFrame(m_buttonRight_video));
        else if (m_overUp)
            VideoPlay(m_buttonUp_video, m_buttonUp_video_pressed_kf, VideoGetLastFrame(m_buttonUp_video));
        else if (m_overDown)
            VideoPlay(m_buttonDown_video, m_buttonDown_video_pressed_kf, VideoGetLastFrame(m_buttonDown_video));
    }
    // The picture device keeps the right click for itself: in its two modes the telescope is not
    // left.
    if (event.m_Button == tavik::MouseEvent::BUTTON_RIGHT && event.m_State == tavik::MouseEvent::STATE_PRESSED &&
        !InPictureDeviceMode()) {
        // Silenced before the context change, so that a second right click cannot ask for the
        // change again while the first is under way.
        SuspendMouse(true);
        CursorMoveToCenter(0.5f);
        ContextChange(kZ04N200World, kZ04N200Zone, kTelescopeNode);
    }
}

// Switches the existing connection off and on instead of making a new one, so OnMouse is never
// connected twice.
void w3_z04_n200::SuspendMouse(bool suspend)
{
    if (suspend)
        DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w3_z04_n200::OnMouse);
    else
        EnableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w3_z04_n200::OnMouse);
}

void w3_z04_n200::ShowEyepiece(bool show)
{
    WidgetVisible(m_background_wdg, show);
    WidgetVisible(m_black_wdg, show);
}

// Clears the telescope's picture for the flashback: eyepiece, mouse and focus are given up, and
// the field of view is saved before it is widened to 75. OnFlashbackEnd takes back each of these.
void w3_z04_n200::OnFlashbackStart()
{
    ShowEyepiece(false);
    SuspendMouse(true);
    AfxDepthOfFieldModifyFocusEnd();
    m_savedFov = WholeDegrees(CameraGetFOV());
    CameraSetFOV(kFlashbackFov);
}

void w3_z04_n200::OnFlashbackEnd()
{
    ShowEyepiece(true);
    SuspendMouse(false);
    AfxDepthOfFieldModifyFocusBegin(m_telescopeBackground_panel[0]);
    CameraSetFOV(static_cast<float>(m_savedFov));
}

// Hides the eyepiece and two pieces of geometry while the device is open; the field of view is
// left alone, so the device sees the current zoom. OnPictureDeviceClosed reverses each step.
void w3_z04_n200::OnPictureDeviceOpened()
{
    ShowEyepiece(false);
    GeometrySetVisibility(geometryToHide[0], false);
    GeometrySetVisibility(geometryToHide[1], false);
    SuspendMouse(true);
}

void w3_z04_n200::OnPictureDeviceClosed()
{
    ShowEyepiece(true);
    GeometrySetVisibility(geometryToHide[0], true);
    GeometrySetVisibility(geometryToHide[1], true);
    SuspendMouse(false);
}

// Steering and zoom.

void w3_z04_n200::OnSteeringFrame(uint32_t ms, uint32_t)
{
    // The camera is asked again on each frame, so moves made elsewhere, such as a look-at, are
    // built upon and not overwritten by old values.
    m_viewYaw = CameraGetYaw();
    m_viewPitch = CameraGetPitch();
    const float dt = static_cast<float>(ms) / 1000.0f;
    // Drag that grows with speed: at the default level of 7, a velocity of 1.5 gives an
    // acceleration of -10.5. This is what lets the view glide to rest after an arrow is released.
    m_acceleration.x -= m_inertiaLevel * m_previousVelocity.x;
    m_acceleration.y -= m_inertiaLevel * m_previousVelocity.y;
    m_acceleration.z -= m_inertiaLevel * m_previousVelocity.z;
    const oxa::Vector3 moved = IntegrateMotion(dt);
    if (std::fabs(moved.x) > kRestDisplacement || std::fabs(moved.y) > kRestDisplacement ||
        std::fabs(moved.z) > kRestDisplacement) {
        // The displacement is halved and subtracted, so a negative push raises the angle: moved.x
        // of -0.03 adds 0.015 to the yaw. The left and up arrows push negative for this reason.
        m_viewPitch -= 0.5f * moved.y;
        m_viewYaw -= 0.5f * moved.x;
        CameraSetPitch(m_viewPitch);
        CameraSetYaw(m_viewYaw);
    }
    // The push is added after the motion was worked out, so it moves the view from the next frame
    // on.
    if (m_pressed) {
        // Once per frame, whatever the frame's length.
        bool pushed = true;
        // The first flag set wins and the other axis is cleared, so the view is never pushed
        // diagonally. Pressed with no arrow under the cursor adds nothing.
        if (m_overLeft) {
            m_impulse.x = -m_yawForceMultiplier * m_forceScale;
            m_impulse.y = 0.0f;
        } else if (m_overRight) {
            m_impulse.x = m_yawForceMultiplier * m_forceScale;
            m_impulse.y = 0.0f;
        } else if (m_overUp) {
            m_impulse.y = -m_pitchForceMultiplier * m_forceScale;
            m_impulse.x = 0.0f;
        } else if (m_overDown) {
            m_impulse.y = m_pitchForceMultiplier * m_forceScale;
            m_impulse.x = 0.0f;
        } else {
            pushed = false;
        }
        if (pushed) {
            m_pendingVelocity.x += m_impulse.x;
            m_pendingVelocity.y += m_impulse.y;
            m_pendingVelocity.z += m_impulse.z;
        }
    }
    // Comes last so that the targets are tested against the direction reached in this frame.
    TrackTargets();
}

// Advances one time step by averaging the old and new acceleration for the velocity, and the old
// and new velocity for the displacement. From rest, with dt 0.02 and a pending push of 1.5, the
// velocity becomes 1.5 and the displacement (0 + 1.5) * 0.01 = 0.015. In the next frame a drag of
// -10.5 gives 1.5 - 0.105 = 1.395.
oxa::Vector3 w3_z04_n200::IntegrateMotion(float dt)
{
    const float h = 0.5f * dt;
    const oxa::Vector3 velocity(
        m_pendingVelocity.x + m_previousVelocity.x + (m_previousAcceleration.x + m_acceleration.x) * h,
        m_pendingVelocity.y + m_previousVelocity.y + (m_previousAcceleration.y + m_acceleration.y) * h,
        m_pendingVelocity.z + m_previousVelocity.z + (m_previousAcceleration.z + m_acceleration.z) * h);
    const oxa::Vector3 moved((m_previousVelocity.x + velocity.x) * h, (m_previousVelocity.y + velocity.y) * h,
                             (m_previousVelocity.z + velocity.z) * h);
    m_previousVelocity = velocity;
    // A push is used up in one step and the acceleration is built anew each frame; kept over, both
    // would add up and the view would run away.
    m_pendingVelocity = oxa::Vector3(0.0f, 0.0f, 0.0f);
    m_previousAcceleration = m_acceleration;
    m_acceleration = oxa::Vector3(0.0f, 0.0f, 0.0f);
    return moved;
}

void w3_z04_n200::TrackTargets()
{
    // One change a frame: the first target whose state changes ends it.
    for (uint32_t i = 0; i < kTargets; ++i) {
        // The window is open at its edges: a target at yaw 30 counts as in view between 29.3 and
        // 30.7, and the pitch must pass the same test.
        const bool inside = m_viewYaw > m_yawZoomObj[i] - kTargetWindow && m_viewYaw < m_yawZoomObj[i] + kTargetWindow &&
                            m_viewPitch > m_pitchZoomObj[i] - kTargetWindow &&
                            m_viewPitch < m_pitchZoomObj[i] + kTargetWindow;
        if (m_targetInView[i] == 0 && inside) {
            m_targetInView[i] = 1;
            m_currentTarget = i;
            WidgetEnable(m_buttonCenter_wdg, true);
            // A fading video may still be running backwards, so it is stopped before the button
            // lights up.
            VideoStop(m_buttonCenter_video);
            VideoPlay(m_buttonCenter_video, kCenterLitFirst, kCenterLitLast);
            return;
        }
        if (m_targetInView[i] != 0 && !inside) {
            m_targetInView[i] = 0;
            // Clearing the index keeps a later press from zooming onto a target that has left the
            // window.
            m_currentTarget = kNoTarget;
            WidgetEnable(m_buttonCenter_wdg, false);
            VideoStop(m_buttonCenter_video);
            VideoPlayReverse(m_buttonCenter_video, kCenterLitLast, kCenterLitFirst);
            return;
        }
    }
}

// Common to the four arrows. The video runs from rest to the pressed key frame and waits there
// while the button is held; OnMouse or LeaveArrow plays the remainder. The movement itself comes
// from OnSteeringFrame, which needs both m_pressed and the arrow's over flag.
void w3_z04_n200::PressArrow(ResPtr& video, ResPtr& pressedKeyFrame, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(w3::kActionButton);
    m_pressed = true;
    VideoPlay(video, 1, pressedKeyFrame);
}

void w3_z04_n200::OnUpButtonPress(tavik::Resource*, bool& handled, bool& stop)
{
    PressArrow(m_buttonUp_video, m_buttonUp_video_pressed_kf, handled, stop);
}

void w3_z04_n200::OnLeftButtonPress(tavik::Resource*, bool& handled, bool& stop)
{
    PressArrow(m_buttonLeft_video, m_buttonLeft_video_pressed_kf, handled, stop);
}

void w3_z04_n200::OnDownButtonPress(tavik::Resource*, bool& handled, bool& stop)
{
    PressArrow(m_buttonDown_video, m_buttonDown_video_pressed_kf, handled, stop);
}

void w3_z04_n200::OnRightButtonPress(tavik::Resource*, bool& handled, bool& stop)
{
    PressArrow(m_buttonRight_video, m_buttonRight_video_pressed_kf, handled, stop);
}

// Hovering alone does not steer: the flag counts once PressArrow has set m_pressed.
void w3_z04_n200::OnUpButtonEnter(tavik::Resource*) { m_overUp = true; }
void w3_z04_n200::OnLeftButtonEnter(tavik::Resource*) { m_overLeft = true; }
void w3_z04_n200::OnDownButtonEnter(tavik::Resource*) { m_overDown = true; }
void w3_z04_n200::OnRightButtonEnter(tavik::Resource*) { m_overRight = true; }

void w3_z04_n200::LeaveArrow(bool& over, ResPtr& video, ResPtr& pressedKeyFrame)
{
    over = false;
    if (!m_pressed)
        return;
    // Sliding off a held arrow lets it go: the push ends at once.
    VideoPlay(video, pressedKeyFrame, VideoGetLastFrame(video));
    // With the press dropped, sliding on to another arrow with the mouse still down does not
    // steer; that arrow needs a press of its own.
    m_pressed = false;
}

void w3_z04_n200::OnUpButtonLeave(tavik::Resource*)
{
    LeaveArrow(m_overUp, m_buttonUp_video, m_buttonUp_video_pressed_kf);
}

void w3_z04_n200::OnLeftButtonLeave(tavik::Resource*)
{
    LeaveArrow(m_overLeft, m_buttonLeft_video, m_buttonLeft_video_pressed_kf);
}

void w3_z04_n200::OnDownButtonLeave(tavik::Resource*)
{
    LeaveArrow(m_overDown, m_buttonDown_video, m_buttonDown_video_pressed_kf);
}

void w3_z04_n200::OnRightButtonLeave(tavik::Resource*)
{
    LeaveArrow(m_overRight, m_buttonRight_video, m_buttonRight_video_pressed_kf);
}

// One button for both directions: m_zoomed decides whether this press goes in to the target or
// back out to the view saved before. The flag does not change here but in OnZoomFinished, so it
// still names the starting state while the zoom runs.
void w3_z04_n200::OnCenterButtonPress(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(w3::kActionButton);
    VideoPlay(m_buttonCenter_video, kCenterLitLast, VideoGetLastFrame(m_buttonCenter_video));
    // Off for the length of the zoom, so a second press cannot restart it halfway; OnZoomFinished
    // switches it on again.
    WidgetEnable(m_buttonCenter_wdg, false);
    // The button lights only once a target entered the view, but the end of
    // a zoom lights it too: with no target in view there is nothing to zoom
    // onto, and the index would run past the targets.
    if (!m_zoomed && m_currentTarget >= kTargets)
        return;
    // While zoomed in the steering is off and TrackTargets does not run, so the index still names
    // the target chosen on the way in and zooming out uses the same pair. Without a target the
    // last index stands in, which keeps the value in range.
    const uint32_t target = m_currentTarget < kTargets ? m_currentTarget : kTargets - 1;
    // Target 2 zooms with the first interpolator of each pair.
    const uint32_t pair = target == 2 ? 0 : 1;
    if (!m_zoomed) {
        // Remembers where the player was looking, so that zooming out turns back to that direction
        // and not to the target's centre.
        m_savedViewYaw = CameraGetYaw();
        m_savedViewPitch = CameraGetPitch();
        // Steering would otherwise set the camera's angles against the look-at. It stays off for
        // the whole time zoomed in, until OnZoomFinished ends the way out.
        DisableConnection(EngineGetSignalDoFrame(), this, &w3_z04_n200::OnSteeringFrame);
        OrientationLookAt(kZoomLookAt, m_yawZoomObjLookAt[target], m_pitchZoomObjLookAt[target], kZ04N200LookAtSpeed,
                          nullptr);
        SoundPlay(m_zooomIn_sound);
        // Stopped and reset first, so the interpolation starts from its beginning even if it has
        // run before.
        InterpolatorStop(m_fovinterpolator[pair]);
        InterpolatorReset(m_fovinterpolator[pair]);
        InterpolatorPlay(m_fovinterpolator[pair]);
    } else {
        OrientationLookAt(kZoomLookAt, m_savedViewYaw, m_savedViewPitch, kZ04N200LookAtSpeed, nullptr);
        SoundPlay(m_zooomOut_sound);
        InterpolatorStop(m_fovinterpolatorR[pair]);
        InterpolatorReset(m_fovinterpolatorR[pair]);
        InterpolatorPlay(m_fovinterpolatorR[pair]);
    }
}

// Sets the screen-fixed mode again after the telescope's own turn; turns under other names are
// left alone.
void w3_z04_n200::OnEndOfLookAt(const oxa::BasicString& name)
{
    if (name == kZoomLookAt)
        w3::SetGameMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
}

void w3_z04_n200::OnZoomInValueChanged(tavik::Resource*, ozm_base::Any& value)
{
    float fov = 0.0f;
    // The zoom state must match the direction, and the value must convert to a float; otherwise
    // the camera keeps its field of view. OnZoomOutValueChanged makes the opposite test.
    if (!m_zoomed && InterpolatedFloat(value, fov))
        CameraSetFOV(fov);
}

void w3_z04_n200::OnZoomOutValueChanged(tavik::Resource*, ozm_base::Any& value)
{
    float fov = 0.0f;
    if (m_zoomed && InterpolatedFloat(value, fov))
        CameraSetFOV(fov);
}

void w3_z04_n200::OnZoomFinished(tavik::Resource*)
{
    // Switched on in both directions, because the zoomed view needs the button to get back out.
    WidgetEnable(m_buttonCenter_wdg, true);
    // All four interpolators are brought back to their start, whichever one has finished, so the
    // next press finds them in the same condition.
    for (uint32_t i = 0; i < 2; ++i) {
        InterpolatorStop(m_fovinterpolator[i]);
        InterpolatorStop(m_fovinterpolatorR[i]);
        InterpolatorReset(m_fovinterpolator[i]);
        InterpolatorReset(m_fovinterpolatorR[i]);
    }
    if (m_zoomed) {
        m_zoomed = false;
        // The zoom is over: arrows get their force back, the focus returns to the background, and
        // the steering that the press had switched off runs again.
        m_forceScale = kStartForceScale;
        AfxDepthOfFieldModifyFocusBegin(m_telescopeBackground_panel[0]);
        EnableConnection(EngineGetSignalDoFrame(), this, &w3_z04_n200::OnSteeringFrame);
    } else {
        m_zoomed = true;
        // A scale of zero makes an arrow's impulse zero while zoomed in, since 150 * 0 = 0; the
        // way out sets it back to 0.01.
        m_forceScale = 0.0f;
        AfxDepthOfFieldModifyFocusBegin(m_zoom_panel[0]);
    }
}

} // namespace ai
