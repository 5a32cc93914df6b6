// Zone 5's basin wheel (irrigation device 4).
#include <ozm_ai_w4/w4_z05_n120.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_global/CCStateMachine.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

namespace ai {

namespace {

constexpr int32_t kZ05N120EverySegment = -1;
// Sensitivity of the wheel's rails when OnActivate binds the grips; OnKeyFlown passes the smaller
// kFlownGripSensitivity after the key's flight.
constexpr float kGripSensitivity = 0.075f;
constexpr float kFlownGripSensitivity = 0.05f;
// Cursor state handed to ConnectHotspot for the grips; OnGripClick changes it to kGripGrab once a
// grip is held.
constexpr uint32_t kGripContextual = 4;
constexpr uint32_t kGripGrab = 6;
constexpr uint32_t kZ05N120FrameLevel = 5;
// The water videos: filling, emptying, running.
constexpr uint32_t kFilling = 0, kEmptying = 1, kRunning = 2;
// Where the camera looks while the basin empties or fills.
constexpr float kBasinYaw = 336.0f;
constexpr float kBasinPitch = -31.7f;

// The flag starts as false, so a read that writes nothing counts as false.
bool ReadFlag(ResPtr& variable)
{
    bool value = false;
    VariableGetValue(variable, value);
    return value;
}

} // namespace

Ai* w4_z05_n120::Create() { return CreateLogic<w4_z05_n120>(); }

void w4_z05_n120::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_roue_panel", m_roue_panel, ResPtr(""));
    init.ReadMember("m_roue_panel_d", m_roue_panel_d, ResPtr(""));
    init.ReadMember("m_roue_panel_g", m_roue_panel_g, ResPtr(""));
    init.ReadMember("m_dremmon_key_panel", m_dremmon_key_panel, ResPtr(""));
    InitReadArray(init, "m_roue_panel_video", m_roue_panel_video, "");
    InitReadArray(init, "m_roue_panel_video_d", m_roue_panel_video_d, "");
    InitReadArray(init, "m_roue_panel_video_g", m_roue_panel_video_g, "");
    init.ReadMember("m_dremmon_key_panel_texture", m_dremmon_key_panel_texture, ResPtr(""));
    init.ReadMember("m_dremmon_key_panel_texture_fin", m_dremmon_key_panel_texture_fin, ResPtr("NULL"));
    init.ReadMember("m_water_panel", m_water_panel, ResPtr(""));
    InitReadArray(init, "m_water_video", m_water_video, "");
    InitReadArray(init, "m_h_quad", m_h_quad, "");
    InitReadArray(init, "m_r_wheel", m_r_wheel, "");
    init.ReadMember("m_ai_chute", m_ai_chute, ResPtr("w4_z05_n120.chute"));
    init.ReadMember("m_AgeKeyGoneState", m_AgeKeyGoneState, ResPtr("global.state.w4_z05_121.is_age_key_gone"));
    init.ReadMember("m_is_age_key_success_variable", m_is_age_key_success_variable, ResPtr(""));
    init.ReadMember("m_irrigClosed_variable", m_irrigClosed_variable, ResPtr(""));
    init.ReadMember("m_h_w4_z05_n121", m_h_w4_z05_n121, ResPtr("w4_z05_n120.h_to_w4_z05_n121"));
    init.ReadMember("m_transitionagekey_panel", m_transitionagekey_panel, ResPtr("w4_z05_n120.p_mkeywscr"));
    init.ReadMember("m_transitionagekey_panel_state", m_transitionagekey_panel_state,
                    ResPtr("w4_z05_n120.p_mkeywscr.states.p_mkeywscr_envol_f"));
    init.ReadMember("m_gateCloseState", m_gateCloseState,
                    oxa::BasicString("state_ls_water_bassin_off_water_bassin_left_on"));
    init.ReadMember("m_gateOpenState", m_gateOpenState,
                    oxa::BasicString("state_ls_water_bassin_on_water_bassin_left_off"));
    init.ReadMember("m_interpolatorFadeIn", m_interpolatorFadeIn, ResPtr("w4_z05_n120.new_interpolator_linear2"));
    init.ReadMember("m_interpolatorFadeOut", m_interpolatorFadeOut, ResPtr("w4_z05_n120.new_interpolator_linear1"));
    init.ReadMember("m_water_sfx", m_water_sfx, ResPtr("w4_z05_n120.water_01"));
    init.ReadMember("m_mist_sfx", m_mist_sfx, ResPtr("w4_z05_n120.mist"));
    init.ReadMember("m_sunGlare", m_sunGlare, ResPtr("shared.global_sun_glare"));
    w4_irrigation::OnLoadInitStruct(init);
    // Assigned after the base has read its members and not taken from init here, so OnWaterEnded
    // and OnLookAtEnded switch the states of this one layer.
    m_layer_default = "w4_z05_n120.layer_default";
}

// Two saved flags choose the entry. Without the key's success the method returns before BindGrips,
// so no grip can start a turn. With success but the key not yet gone, the key's flight is prepared
// and starts on the first frame.
void w4_z05_n120::OnActivate()
{
    w4_irrigation::OnActivate();
    // The key's flight: a transition that plays its video and stays here.
    Transition& flight = m_transition.Make(m_transitionagekey_panel, m_transitionagekey_panel_state,
                                           ResPtr("global.transition_interpolator"),
                                           ResPtr("global.transition_end_interpolator"), 4ul, 5ul, 120ul, 0.5f, false);
    flight.SetLayerToHide(1, 1);
    m_keySuccess = ReadFlag(m_is_age_key_success_variable);
    m_keyGone = ReadFlag(m_AgeKeyGoneState);
    // Has to be read before the early return below, because OnDesactivate writes m_irrigClosed
    // back on every exit, even if the wheel was not turned.
    m_irrigClosed = ReadFlag(m_irrigClosed_variable);

    Connect(VideoGetSignalLastFrame(m_water_video[kFilling]), this, &w4_z05_n120::OnWaterEnded);
    Connect(VideoGetSignalLastFrame(m_water_video[kEmptying]), this, &w4_z05_n120::OnWaterEnded);
    // The grips of column 1 drag this same video through their binders, so the handler sleeps
    // until OnWheelTurned has seen a complete turn and enables it.
    ConnectDisabled(*this, VideoGetSignalFrameChange(m_roue_panel_video[1]), this, &w4_z05_n120::OnFillingFrame);
    // Only these videos report their end. The _d and _g views play beside them, and
    // ApplyWheelPosition redraws all three together.
    Connect(VideoGetSignalLastFrame(m_roue_panel_video[0]), this, &w4_z05_n120::OnWheelVideoEnd);
    Connect(VideoGetSignalLastFrame(m_roue_panel_video[1]), this, &w4_z05_n120::OnWheelVideoEnd);
    // The interpolators are connected only if their resources exist, since init may name others
    // than the defaults.
    if (ResPtr::ResourceExist(m_interpolatorFadeOut.GetName())) {
        Connect(InterpolatorGetSignalValueChanged(m_interpolatorFadeOut), this, &w4_z05_n120::OnWaterAlpha);
        Connect(InterpolatorGetSignalFinished(m_interpolatorFadeOut), this, &w4_z05_n120::OnFadeOutEnded);
    }
    if (ResPtr::ResourceExist(m_interpolatorFadeIn.GetName()))
        Connect(InterpolatorGetSignalValueChanged(m_interpolatorFadeIn), this, &w4_z05_n120::OnWaterAlpha);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_z05_n120::OnLookAtEnded);

    if (!m_keySuccess) {
        // The wheel is locked by the key: it only shows its state.
        PanelSetState(m_dremmon_key_panel, m_dremmon_key_panel_texture);
        ApplyWheelPosition(GetDevice4State());
        return;
    }
    HotspotEnable(m_h_w4_z05_n121, false);
    if (!m_keyGone) {
        // The key flies off from the first frame on.
        const bool hasFinal = ResPtr::ResourceExist(m_dremmon_key_panel_texture_fin.GetName());
        PanelSetState(m_dremmon_key_panel, hasFinal ? m_dremmon_key_panel_texture_fin : m_dremmon_key_panel_texture);
        Connect(EngineGetSignalDoFrame(), this, &w4_z05_n120::OnFirstFrame, kZ05N120FrameLevel);
        // Connected asleep; OnFirstFrame wakes it once the flight has started.
        ConnectDisabled(*this, VideoGetSignalFrameChange(m_transitionagekey_panel_state), this,
                        &w4_z05_n120::OnKeyVideoFrame);
        ApplyWheelPosition(GetDevice4State());
    }
    VideoSetLooping(m_water_video[kRunning], true);
    BindGrips(kGripSensitivity);
    ApplyWheelPosition(GetDevice4State());
}

void w4_z05_n120::OnDesactivate()
{
    w4_irrigation::OnDesactivate();
    VariableSetValue(m_irrigClosed_variable, m_irrigClosed);
    // Each activation makes its transition anew, so the old one is dropped here.
    m_transition.Clear();
}

// Connects each grip's hotspot and rail and ties the rail to the wheel videos. A grip at row i and
// column j belongs to wheel position j: its rail drives the videos with index j, and
// ApplyWheelPosition enables only the column of the current position.
void w4_z05_n120::BindGrips(float sensitivity)
{
    for (uint32_t i = 0; i < kGripRows; ++i) {
        for (uint32_t j = 0; j < kGripColumns; ++j) {
            ResPtr& rail = m_r_wheel[i][j];
            ConnectHotspot(*this, m_h_quad[i][j], &w4_z05_n120::OnGripClick, kGripContextual);
            Connect(CursorGetSignalRailReleased(rail), this, &w4_z05_n120::OnRailReleased);
            Connect(CursorGetSignalRailControlPointAtVertex(rail), this, &w4_z05_n120::OnWheelTurned);
            CursorRailSetSensitivity(rail, kZ05N120EverySegment, sensitivity);
            // The binders are members and keep their videos, so a further call renews the
            // connections and the sensitivity but adds no video twice.
            if (m_gripsBound)
                continue;
            // Each grip turns the three views of its column's wheel video.
            AiRailBindVideo& binder = m_railBinder[kGripColumns * i + j];
            binder.SetRail(rail);
            binder.AddVideo(m_roue_panel_video[j], 1, kTurnFrame);
            binder.AddVideo(m_roue_panel_video_d[j], 1, kTurnFrame);
            binder.AddVideo(m_roue_panel_video_g[j], 1, kTurnFrame);
        }
    }
    m_gripsBound = true;
}

void w4_z05_n120::EnableGrips(uint32_t column, bool enable)
{
    for (auto& row : m_h_quad)
        GeometryEnable(row[column], enable);
}

void w4_z05_n120::ShowEffects(bool show)
{
    GeometrySetVisibility(m_water_sfx, show);
    GeometrySetVisibility(m_mist_sfx, show);
}

// Puts the wheel at rest in a position: 0 with the basin full, 1 with it empty. It sets the
// member, the saved state, the three views, the rails and the grips together, so that none of them
// disagrees with the others.
void w4_z05_n120::ApplyWheelPosition(uint32_t position)
{
    if (position >= kGripColumns) {
        // Only 0 and 1 have wheel videos.
        AI_WARNING("The basin wheel's saved position %u is none of its two; it is taken as 0.", position);
        position = 0;
    }
    m_wheelPos = position;
    // Written back even when it was just read, which also replaces an unusable value: a saved 3
    // becomes 0 here.
    SetDevice4State(position);
    PanelSetStateWithKeyFrame(m_roue_panel, m_roue_panel_video[position], 1u);
    PanelSetStateWithKeyFrame(m_roue_panel_d, m_roue_panel_video_d[position], 1u);
    PanelSetStateWithKeyFrame(m_roue_panel_g, m_roue_panel_video_g[position], 1u);
    // Rail position 0 goes with frame 1, the first frame the binders drive, so the next drag
    // starts from the picture shown.
    for (auto& row : m_r_wheel)
        for (ResPtr& rail : row)
            CursorRailSetControlPointPosition(rail, 0.0f);
    if (position == 1)
        ShowEffects(false);
    EnableGrips(0, position == 0);
    EnableGrips(1, position == 1);
}

// The videos of both turns end here. m_wheelPos must already hold the new position by then, or the
// wheel would be set back to where it was; OnWheelTurned and OnFillingFrame see to that.
void w4_z05_n120::OnWheelVideoEnd(tavik::Resource*) { ApplyWheelPosition(m_wheelPos); }

void w4_z05_n120::OnGripClick(tavik::Resource* hotspot, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(kGripGrab);
    // The signal gives only the hotspot, so its pointer is looked up in the grid, and the rail at
    // the same row and column is the one to grab.
    for (uint32_t i = 0; i < kGripRows; ++i)
        for (uint32_t j = 0; j < kGripColumns; ++j)
            if (m_h_quad[i][j].GetPtr() == hotspot)
                CursorRailGrab(m_r_wheel[i][j], true);
}

void w4_z05_n120::OnRailReleased(tavik::Resource* rail, float)
{
    // Let go before the end of the turn: the grip springs back.
    if (!m_railFinished)
        CursorRailMoveTo(ResPtr(rail), 0.0f, 1.0f);
    // The mark serves for one release only. Left set, it would keep the next unfinished drag from
    // springing back.
    m_railFinished = false;
}

// Carries on from kTurnFrame, where the grip's drag ends, so the hand's movement runs into the
// rest of the video without a jump.
void w4_z05_n120::PlayWheelsOn(uint32_t column)
{
    for (ResPtr* videos : {m_roue_panel_video, m_roue_panel_video_d, m_roue_panel_video_g})
        VideoPlay(videos[column], kTurnFrame, VideoGetLastFrame(videos[column]));
}

// A grip has reached a vertex of its rail. At the last one the turn is complete: the rail is let
// go, the grips are shut off, and the basin fills or empties according to the position the wheel
// is leaving.
void w4_z05_n120::OnWheelTurned(tavik::Resource* rail, uint32_t vertex, float)
{
    const ResPtr handle(rail);
    // Vertices count from 0, so on a rail with 3 of them only vertex 2 completes the turn.
    if (vertex + 1 != CursorRailGetNumberOfVertices(handle))
        return;
    // Set before the release, so that OnRailReleased finds it and does not send the grip back.
    m_railFinished = true;
    CursorRailRelease(handle);
    // Both columns stay off while the videos play. ApplyWheelPosition enables the right one again
    // when the wheel video ends.
    EnableGrips(0, false);
    EnableGrips(1, false);
    if (m_wheelPos == 1) {
        // The basin fills: the water shows, and device 4 comes back to 0
        // once the filling video is far enough.
        GeometrySetVisibility(m_water_panel, true);
        // The fades drive this panel's alpha and may have left it below 1, so it is made opaque
        // before the filling video shows.
        GeometrySetBlendAlpha(m_water_panel, 1.0f);
        PlayWheelsOn(1);
        FadeHand(false);
        m_lookAts.Start(kFullLookAt, kBasinYaw, kBasinPitch, 1.0f);
        EnableConnection(VideoGetSignalFrameChange(m_roue_panel_video[1]), this, &w4_z05_n120::OnFillingFrame);
    } else {
        // The basin empties at once.
        ShowEffects(false);
        // The panel starts transparent, so the emptying video comes in with the fade rather than
        // at full strength.
        GeometrySetBlendAlpha(m_water_panel, 0.0f);
        RestartInterpolator(m_interpolatorFadeIn);
        PlayWheelsOn(0);
        PlayOnPanel(m_water_panel, m_water_video[kEmptying]);
        FadeHand(false);
        m_lookAts.Start(kEmptyLookAt, kBasinYaw, kBasinPitch, 1.0f);
        // Here the new position holds from the start of the videos, because OnWaterEnded and
        // OnWheelVideoEnd both read it when they end. When filling, OnFillingFrame changes it
        // later.
        m_wheelPos = 1;
        SetDevice4State(1);
    }
}

// Starts the water part way through the wheel's video. It waits for a frame greater than
// kFillingFrame instead of an exact one, so a skipped frame does no harm, and then disables itself
// so that the filling video starts once per turn.
void w4_z05_n120::OnFillingFrame(tavik::Resource*, uint32_t frame)
{
    if (frame <= kFillingFrame)
        return;
    PlayOnPanel(m_water_panel, m_water_video[kFilling]);
    // Changed before the wheel video ends, so OnWheelVideoEnd rests the wheel at 0 and
    // OnWaterEnded takes the filling branch.
    m_wheelPos = 0;
    SetDevice4State(0);
    DisableConnection(VideoGetSignalFrameChange(m_roue_panel_video[1]), this, &w4_z05_n120::OnFillingFrame);
}

// Hears the end of both the filling and the emptying video and tells them apart by m_wheelPos: 1
// means the basin has just emptied, 0 that it has just filled. After filling, the running video
// takes over and is faded by m_interpolatorFadeOut.
void w4_z05_n120::OnWaterEnded(tavik::Resource*)
{
    if (m_wheelPos == 1) {
        w4::ShowHandAfterMove();
        SetIrrigationClosed(true);
        GeometrySetVisibility(m_water_panel, false);
        return;
    }
    PanelSetState(m_water_panel, m_water_video[kRunning]);
    VideoSetLooping(m_water_video[kRunning], true);
    VideoPlay(m_water_video[kRunning]);
    SetIrrigationClosed(false);
    ShowEffects(true);
    LayerSetState(m_layer_default, m_gateOpenState);
    RestartInterpolator(m_interpolatorFadeOut);
    SetWaterfall(true);
}

void w4_z05_n120::OnLookAtEnded(const oxa::BasicString& name)
{
    // TakeEnd comes first so that the end of either look-at is taken. Only the emptying one goes
    // on to shut the gate and stop the waterfall; for filling, OnWaterEnded does the opposite.
    if (!m_lookAts.TakeEnd(name) || name != kEmptyLookAt)
        return;
    LayerSetState(m_layer_default, m_gateCloseState);
    SetWaterfall(false);
}

// Shared by both fades, which differ only in the values they send. A value that InterpolatedFloat
// refuses leaves the alpha as it is.
void w4_z05_n120::OnWaterAlpha(tavik::Resource*, ozm_base::Any& value)
{
    float alpha = 0.0f;
    if (InterpolatedFloat(value, alpha))
        GeometrySetBlendAlpha(m_water_panel, alpha);
}

// The hand that OnWheelTurned faded out returns here after filling; after emptying, OnWaterEnded
// brings it back.
void w4_z05_n120::OnFadeOutEnded(tavik::Resource*) { w4::ShowHandAfterMove(); }

void w4_z05_n120::OnFirstFrame(uint32_t, uint32_t)
{
    // The engine's signal comes with every frame, so without this the flight would start over and
    // over.
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_z05_n120::OnFirstFrame);
    GeometrySetVisibility(m_sunGlare, false);
    m_transition.Get()->Start();
    EnableConnection(VideoGetSignalFrameChange(m_transitionagekey_panel_state), this, &w4_z05_n120::OnKeyVideoFrame);
    Connect(VideoGetSignalLastFrame(m_transitionagekey_panel_state), this, &w4_z05_n120::OnKeyFlown);
    // Recorded when the flight starts, not when it ends, so leaving midway does not replay it on
    // the next entry.
    VariableSetValue(m_AgeKeyGoneState, true);
}

// Frames 0 and 1 leave the still key in place. From frame 2 the flight's own picture has taken
// over, so the still one is hidden, once.
void w4_z05_n120::OnKeyVideoFrame(tavik::Resource*, uint32_t frame)
{
    if (frame < 2)
        return;
    DisableConnection(VideoGetSignalFrameChange(m_transitionagekey_panel_state), this, &w4_z05_n120::OnKeyVideoFrame);
    GeometrySetVisibility(m_dremmon_key_panel, false);
}

// The flight is over: the grips get their connections and the gentler sensitivity, and the wheel
// is set to its saved position.
void w4_z05_n120::OnKeyFlown(tavik::Resource*)
{
    BindGrips(kFlownGripSensitivity);
    ApplyWheelPosition(GetDevice4State());
}

// The waterfall is another logic object, found by name on each call; if the lookup gives nothing,
// the call has no effect.
void w4_z05_n120::SetWaterfall(bool enable)
{
    if (CCStateMachineBase* const waterfall = FindLogic<CCStateMachineBase>(m_ai_chute, "a state machine"))
        waterfall->SetEnable(enable);
}

// Member and variable change together. OnDesactivate writes the member out again, so changing the
// variable alone would be undone on leaving.
void w4_z05_n120::SetIrrigationClosed(bool closed)
{
    m_irrigClosed = closed;
    VariableSetValue(m_irrigClosed_variable, closed);
}

void w4_z05_n120::RestartInterpolator(ResPtr& interpolator)
{
    // The same interpolator serves every turn of its kind, so it is reset before it plays again.
    InterpolatorReset(interpolator);
    InterpolatorPlay(interpolator);
}

} // namespace ai
