// The arrival node of world 5, at the waterfall.
#include <ozm_ai_w5/w5_z01.h>

#include "../core/Conventions.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>
#include <ozm_ai_tavik/PictureDeviceHandler.h>
#include <ozm_ai_tavik/Transition.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/VideoMarker.h>
#include <ozm_aisdk/Widget.h>

#include <cstring>
#include <string>

namespace ai {

namespace {

constexpr uint32_t kClickLevel = 5;
constexpr const char* kTookPhotoVariable =
    "global.state.personality_test.player_personality_w5_z01_n010_TookPhotoIlvenne";
constexpr const char* kTransitionInterpolator = "global.transition_interpolator";
constexpr const char* kTransitionEndInterpolator = "global.transition_end_interpolator";
// The names given to OrientationLookAt come back in OnEndOfLookAt, which uses them to tell which
// turn of the camera has finished.
constexpr const char* kGenericLookAt = "lookat_generic";
constexpr const char* kWaterfallLookAt = "lookat_waterfall";
// The sound line the waterfall look-at pauses.
constexpr uint32_t kPausedSoundLine = 4;
// At this quality level the mist emitter stays hidden.
constexpr uint32_t kNoMistQuality = 2;
constexpr uint32_t kWaterfallOptimization = 3;
// The button's flash: half-second period, for ever, between selected and
// normal.
constexpr float kFlashPeriod = 0.5f;
constexpr float kFlashForever = -1.0f;
constexpr int32_t kFlashFirst = 2;
constexpr int32_t kFlashSecond = 0;
// The end yaw while the camera faces the waterfall.
constexpr float kWaterfallEndYaw = 37.6f;
constexpr float kTransitionLookTime = 0.5f;

// Gives null when there is no interface bar, so callers test the result before using it.
PictureDeviceHandler* FindPictureDevice()
{
    return AiGameInterfaceBar::HasInstance() ? AiGameInterfaceBar::GetInstance().GetPictureDeviceHandler() : nullptr;
}

void EnablePictureClick(bool enable)
{
    if (PictureDeviceHandler* const device = FindPictureDevice())
        device->EnableClick(enable);
}

void EnableMenus(bool enable)
{
    if (AiMenuManager::HasInstance())
        AiMenuManager::GetInstance().Enabled(enable);
}

void SetControlsMode(AiUserControls::GameMode mode)
{
    if (AiUserControls* const controls = FindUserControls())
        controls->SetMode(mode);
}

// Compares the prefix's length and no more: "transit" matches "transition_0", and "inside_"
// matches "inside_3".
bool StartsWith(const char* name, const char* prefix) { return std::strncmp(name, prefix, std::strlen(prefix)) == 0; }

} // namespace

Ai* w5_z01_n010::Create() { return CreateLogic<w5_z01_n010>(); }

w5_z01_n010::~w5_z01_n010() = default;

void w5_z01_n010::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_ilvanne_panel", m_ilvanne_panel, ResPtr(""));
    InitReadArray(init, "m_ilvanne_panel_state", m_ilvanne_panel_state, "");
    InitReadArray(init, "m_transition_panel", m_transition_panel, "");
    InitReadArray(init, "m_transition_panel_state", m_transition_panel_state, "");
    init.ReadMember("m_timer_length", m_timer_length, 10000u);
    init.ReadMember("m_PictureDeviceWidget", m_PictureDeviceWidget, ResPtr(""));
    InitReadArray(init, "m_other_game_interface_bar_widgets", m_other_game_interface_bar_widgets, "");
    InitReadArray(init, "m_marker_start_transition_frames", m_marker_start_transition_frames, 1u);
    InitReadArray(init, "m_marker_before_enter_camera_frames", m_marker_before_enter_camera_frames, 1u);
    InitReadArray(init, "m_marker_inside_camera_frames", m_marker_inside_camera_frames, 1u);
    // The default minimum yaw is larger than the maximum because the range runs through 0: from
    // 260 up to 360 and on to 85, which is 185 degrees. Both look-at targets, 353.4 and 78.2, lie
    // inside it.
    init.ReadMember("m_max_pitch", m_max_pitch, 80.0f);
    init.ReadMember("m_min_pitch", m_min_pitch, -43.0f);
    init.ReadMember("m_max_yaw", m_max_yaw, 85.0f);
    init.ReadMember("m_min_yaw", m_min_yaw, 260.0f);
    InitReadArray(init, "m_sound", m_sound, "");
    init.ReadMember("m_ilvannePauseTime", m_ilvannePauseTime, 2000u);
    init.ReadMember("m_waterfall_panel", m_waterfall_panel, ResPtr("w5_z01_n010.p_chute01"));
    init.ReadMember("m_waterfall_panel_state", m_waterfall_panel_state,
                    ResPtr("w5_z01_n010.p_chute01.states.p_chute01_bruine"));
    init.ReadMember("m_startIntroTime", m_startIntroTime, 5000u);
    InitReadArray(init, "m_geoToHide", m_geoToHide, "w5_z01_n010.emit_mist");
}

void w5_z01_n010::OnActivate()
{
    // A transition left from an earlier activation is dropped before the signals are connected and
    // the arrival is made anew.
    m_transition.Clear();
    Connect(WidgetButtonGetSignalPress(m_PictureDeviceWidget), this, &w5_z01_n010::OnPictureWidgetPress, kClickLevel);
    if (PictureDeviceHandler* const device = FindPictureDevice())
        Connect(device->m_signalPictureTaken, this, &w5_z01_n010::OnPictureTaken);
    Connect(m_photoTimer, this, &w5_z01_n010::OnPhotoTimer);
    Connect(m_introTimer, this, &w5_z01_n010::OnIntroTimer);
    Connect(m_pauseTimer, this, &w5_z01_n010::OnPauseTimer);
    Connect(VideoGetSignalLastFrame(m_transition_panel_state[0]), this, &w5_z01_n010::OnArrivalLastFrame);
    Connect(EngineGetSignalDoFrame(), this, &w5_z01_n010::OnFirstFrame, w5::kFrameLevel);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w5_z01_n010::OnEndOfLookAt);
    for (ResPtr& widget : m_other_game_interface_bar_widgets)
        WidgetButtonSetStatei(widget, 1);
    SetCameraLimits();
    MakeTransition(0);
    AddIlvanneMarkers();
    WidgetButtonSetStatei(m_PictureDeviceWidget, 1);
    // The picture device stays locked until OnPictureWidgetPress opens it.
    EnablePictureClick(false);
    GeometrySetVisibility(m_defaultLayer, false);
    for (uint32_t t = 0; t < 2; ++t) {
        PanelSetState(m_transition_panel[t], m_transition_panel_state[t]);
        GeometrySetVisibility(m_transition_panel[t], false);
    }
    // The length is set here but the timer starts in OnFirstFrame, so the wait counts from the
    // first frame and not from the activation.
    m_introTimer.SetTick(m_startIntroTime);
    // The saved answer is loaded because OnDesactivate writes the member back whatever happened;
    // without this read, a visit without a picture could overwrite an earlier one.
    VariableGetValue(ResPtr(kTookPhotoVariable), m_tookPhoto);
}

// Undoes what the scene changed outside this node, however far it got: the menus that the arrival
// switched off and the camera limits. The markers are taken off the videos as well.
void w5_z01_n010::OnDesactivate()
{
    EnableMenus(true);
    m_cameraLimits.Restore();
    m_transition.Clear();
    m_transitionMarkers.Clear();
    m_outsideMarkers.Clear();
    m_insideMarkers.Clear();
    VariableSetValue(ResPtr(kTookPhotoVariable), m_tookPhoto);
}

void w5_z01_n010::SetCameraLimits()
{
    // The limits in force must be saved before the four calls below, or Restore would bring back
    // this node's own.
    m_cameraLimits.Save();
    CameraSetMaxPitch(m_max_pitch);
    CameraSetMinPitch(m_min_pitch);
    CameraSetStartYaw(m_min_yaw);
    CameraSetEndYaw(m_max_yaw);
}

// One holder serves both transitions: 0 makes the arrival and 1 the departure, which replaces it.
// Any other value leaves the holder empty.
void w5_z01_n010::MakeTransition(uint32_t which)
{
    m_transition.Clear();
    if (which == 0) {
        Transition& arrival = m_transition.Make(m_transition_panel[0], m_transition_panel_state[0],
                                                ResPtr(kTransitionInterpolator), ResPtr(kTransitionEndInterpolator),
                                                5ul, 1ul, 10ul, kTransitionLookTime, false);
        arrival.CanChangeMenuEnable(false);
        arrival.ForcePauseResources(true);
    } else if (which == 1) {
        Transition& leaving = m_transition.Make(m_transition_panel[1], m_transition_panel_state[1],
                                                ResPtr(kTransitionInterpolator), ResPtr(), 5ul, 1ul, 20ul,
                                                kTransitionLookTime, false);
        leaving.CanChangeMenuEnable(true);
    }
}

void w5_z01_n010::AddIlvanneMarkers()
{
    // Markers of an earlier activation leave their videos first.
    m_outsideMarkers.Clear();
    m_insideMarkers.Clear();
    m_transitionMarkers.Clear();
    // The four outside markers sit on the first video, which plays while the device is unused, and
    // the four inside markers on the second, which plays after the widget press. Their names carry
    // the index that OnIlvanneMarker looks for.
    for (uint32_t i = 0; i < 4; ++i) {
        m_outsideMarkers.Add(m_ilvanne_panel_state[0], m_marker_before_enter_camera_frames[i],
                             ("outside_" + std::to_string(i)).c_str(), true);
        m_insideMarkers.Add(m_ilvanne_panel_state[1], m_marker_inside_camera_frames[i],
                            ("inside_" + std::to_string(i)).c_str(), true);
    }
    // All three videos get a transition marker, so whichever one is running leads out of the node.
    // The signal is connected once per video, since one handler sorts the markers by name.
    for (uint32_t i = 0; i < 3; ++i) {
        m_transitionMarkers.Add(m_ilvanne_panel_state[i], m_marker_start_transition_frames[i],
                                ("transition_" + std::to_string(i)).c_str(), true);
        Connect(VideoGetSignalMarker(m_ilvanne_panel_state[i]), this, &w5_z01_n010::OnIlvanneMarker);
    }
}

void w5_z01_n010::SetPictureWidgetState(bool off) { WidgetButtonSetStatei(m_PictureDeviceWidget, off ? 0 : 1); }

void w5_z01_n010::FlashPictureWidget()
{
    WidgetButtonFlashi(m_PictureDeviceWidget, kFlashPeriod, kFlashForever, kFlashFirst, kFlashSecond);
}

void w5_z01_n010::OnFirstFrame(uint32_t, uint32_t)
{
    // Heard for one frame only; left connected, it would hide the scene and restart the intro
    // timer on each frame.
    DisableConnection(EngineGetSignalDoFrame(), this, &w5_z01_n010::OnFirstFrame);
    GeometrySetVisibility(m_defaultLayer, false);
    // Turns the camera to the arrival panel so that the transition video is in view when the intro
    // timer starts it.
    CameraSetOrientation(m_transition_panel[0]);
    for (ResPtr& geometry : m_geoToHide)
        GeometrySetVisibility(geometry, false);
    m_introTimer.Start();
    if (AiUserControls* const controls = FindUserControls()) {
        controls->SetMode(AiUserControls::GAME_MODE_STATIC);
        controls->ShowHand(false, true);
    }
}

void w5_z01_n010::OnIntroTimer(Timer&)
{
    m_introTimer.Stop();
    // The holder is asked for its transition and may have none, in which case nothing starts.
    if (Transition* const arrival = m_transition.Get())
        arrival->StartNoFadeIn();
}

// The scene proper begins when the arrival video ends: the layer hidden since activation appears,
// the waterfall loops, and the first of her videos starts. From then on the markers in her videos
// carry the sequence forward.
void w5_z01_n010::OnArrivalLastFrame(tavik::Resource*)
{
    EnableMenus(false);
    GeometrySetVisibility(m_defaultLayer, true);
    PanelSetState(m_waterfall_panel, m_waterfall_panel_state);
    VideoSetLooping(m_waterfall_panel_state, true);
    VideoSetOptimizationType(m_waterfall_panel_state, kWaterfallOptimization);
    VideoPlay(m_waterfall_panel_state);
    // The first geometry depends on the quality level, while the two after it are shown at any
    // level. The init data must therefore keep the mist emitter in first place.
    if (EngineGetQualityLevel() != kNoMistQuality)
        GeometrySetVisibility(m_geoToHide[0], true);
    GeometrySetVisibility(m_geoToHide[1], true);
    GeometrySetVisibility(m_geoToHide[2], true);
    PanelSetState(m_ilvanne_panel, m_ilvanne_panel_state[0]);
    VideoPlay(m_ilvanne_panel_state[0]);
    // Control isn't given to the player here; OnEndOfLookAt switches to free look once this turn
    // has finished.
    OrientationLookAt(kGenericLookAt, 78.2f, -4.3f, 1.0f, nullptr);
}

// The arrival turn hands over free look. The waterfall turn starts the pause, narrows the camera
// range and flashes the picture button. Look-ats with other names are ignored.
void w5_z01_n010::OnEndOfLookAt(const oxa::BasicString& name)
{
    if (name == kGenericLookAt) {
        SetControlsMode(AiUserControls::GAME_MODE_FREE_LOOK);
    } else if (name == kWaterfallLookAt) {
        m_pauseTimer.SetTick(m_ilvannePauseTime);
        m_pauseTimer.Start();
        // Pulls the end yaw in from the default 85 to 37.6; the marker outside_3 or
        // StartPhotoTimer opens it again.
        CameraSetEndYaw(kWaterfallEndYaw);
        SetControlsMode(AiUserControls::GAME_MODE_SCREEN);
        FlashPictureWidget();
    }
}

void w5_z01_n010::OnPauseTimer(Timer&)
{
    m_pauseTimer.Stop();
    // Ends the pause begun at the marker outside_0. With the default of 2000 the line resumes two
    // seconds after the camera has reached the waterfall.
    SoundResume(kPausedSoundLine);
}

// Begins the last stretch: the camera gets its full range back and the device is locked, and when
// the time is up OnPhotoTimer puts the device away. Calling it again sets the same length and
// starts the timer once more.
void w5_z01_n010::StartPhotoTimer()
{
    m_photoTimer.SetTick(m_timer_length);
    m_photoTimer.Start();
    CameraSetEndYaw(m_max_yaw);
    WidgetButtonSetStatei(m_PictureDeviceWidget, 1);
    EnablePictureClick(false);
}

void w5_z01_n010::OnIlvanneMarker(tavik::Resource*, tavik::VideoMarker* marker)
{
    // A signal can come without a marker, and the name is read from it right below.
    if (!marker)
        return;
    const char* const name = marker->m_Name;
    if (StartsWith(name, "transit")) {
        if (PictureDeviceHandler* const device = FindPictureDevice())
            device->ShowDevice(false);
        MakeTransition(1);
        // The result is used without a test because MakeTransition(1) has just filled the holder.
        m_transition.Get()->Start();
        return;
    }
    if (StartsWith(name, "inside_")) {
        // The last inside marker closes the time for taking a picture, whether or not one was
        // taken.
        if (StartsWith(name, "inside_3"))
            StartPhotoTimer();
        // Each inside marker after a picture restarts her third video.
        if (m_pictureTaken) {
            SoundStop(m_sound[1]);
            PanelSetState(m_ilvanne_panel, m_ilvanne_panel_state[2]);
            VideoPlay(m_ilvanne_panel_state[2]);
            StartPhotoTimer();
        }
        return;
    }
    if (StartsWith(name, "outside")) {
        // The first outside marker pauses the sound line and turns the camera to the waterfall;
        // OnEndOfLookAt takes over when the turn is done.
        if (std::strcmp(name, "outside_0") == 0) {
            SoundPause(kPausedSoundLine);
            OrientationLookAt(kWaterfallLookAt, 353.4f, -16.4f, 0.7f, nullptr);
        } else if (std::strcmp(name, "outside_3") == 0) {
            CameraSetEndYaw(m_max_yaw);
        }
        // Outside markers switch the flash on and off by turns. With the flag false the widget
        // goes to state 0, the flag turns true and the flash starts; at the next marker it goes to
        // state 1, the flag turns false and no flash follows.
        SetPictureWidgetState(!m_widgetFlash);
        m_widgetFlash = !m_widgetFlash;
        if (m_widgetFlash)
            FlashPictureWidget();
    }
}

void w5_z01_n010::OnPictureWidgetPress(tavik::Resource*, bool&, bool&)
{
    // The first press counts and later ones are ignored, so her second video isn't started over.
    if (m_widgetPressed)
        return;
    PanelSetState(m_ilvanne_panel, m_ilvanne_panel_state[1]);
    VideoPlay(m_ilvanne_panel_state[1]);
    SoundStop(m_sound[0]);
    m_widgetPressed = true;
    // With the flag set, an outside marker arriving after the press would turn the flash off, not
    // start it.
    m_widgetFlash = true;
    // From here a picture can be taken, until StartPhotoTimer locks the device again.
    EnablePictureClick(true);
    WidgetButtonSetStatei(m_PictureDeviceWidget, 0);
}

void w5_z01_n010::OnPictureTaken()
{
    if (m_pictureTaken)
        return;
    // Taking the picture changes nothing on screen at once: the next inside marker sees this flag
    // and moves on to her third video. The other flag is the one saved when the node is left.
    m_pictureTaken = true;
    m_tookPhoto = true;
}

// Puts the device away and returns to screen mode but doesn't leave the node; that is left to the
// transition marker of the video then playing.
void w5_z01_n010::OnPhotoTimer(Timer&)
{
    m_photoTimer.Stop();
    if (PictureDeviceHandler* const device = FindPictureDevice())
        device->ShowDevice(false);
    SetControlsMode(AiUserControls::GAME_MODE_SCREEN);
    EnablePictureClick(false);
}

} // namespace ai
