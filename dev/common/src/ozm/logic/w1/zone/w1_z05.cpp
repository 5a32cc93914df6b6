/*
 * Runs the interactive objects of one game zone: a fireplace lit by pumping a bellows, a chimney
 * that smokes afterwards, a sink with a spring-back handle, swinging pans and an oven with dials.
 * The logics read their resources in OnLoadInitStruct, wire signals in OnActivate, and then work
 * through handlers that the cursor, videos and timers call. They share no objects; the fireplace
 * tells the chimney about its fire through a game variable. The oven also keeps dial positions and
 * unfinished delays in variables, so OnActivate can rebuild a burner that was halfway through
 * lighting or dying. Handlers that wait for a video are mostly connected once, muted, and enabled
 * just for the playback they serve.
 */
#include <ozm_ai_w1/w1_z05.h>
#include <ozm_ai_worldkit/SavedValue.h>

#include "../core/UserControlsAccess.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailFrame.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

// The muted volume for the oven's sounds. It lies far below the -30 that the gas loop's linear
// scale reaches, so a closed dial needs it as a separate case in GasVolume.
constexpr float kZone05Silent = -96.3f;
constexpr float kFull = 0.0f;
// The gas loop's range below full volume.
constexpr float kGasRange = 30.0f;
// Cursor state shown over something that can be grabbed; kHoldState replaces it once a rail is
// held.
constexpr uint32_t kGrabState = 4;
constexpr uint32_t kHoldState = 6;
constexpr uint32_t kKettleLevel = 5;
constexpr uint32_t kFirstFrameLevel = 5;
constexpr uint32_t kNodeLevel = 1;

// The frame of a video, from 1 to its last but one, that a rail position
// shows.
uint32_t FrameForPosition(const ResPtr& video, float position)
{
    // With a last frame of 100, positions run over frames 1 to 99. The zero check keeps the
    // unsigned subtraction from wrapping when the video reports no frames.
    const uint32_t last = VideoGetLastFrame(video);
    return RailPositionToFrame(1, last > 0 ? last - 1 : 0, position);
}

// What is left of a delay whose timer has run `elapsed` of it.
uint32_t Remaining(uint32_t delay, const Timer& timer)
{
    // A stopped timer counts as nothing left, which the oven's OnActivate reads as a burner that
    // has settled.
    if (!timer.IsStarted())
        return 0;
    // A delay of 2000 with 500 elapsed leaves 1500. A timer at or past its delay gives 0, where a
    // plain unsigned subtraction would wrap to a huge wait.
    return timer.GetElapsed() < delay ? delay - timer.GetElapsed() : 0;
}

// The two thresholds lie apart so that jitter around one position can't fire several bursts: the
// rail has to pass 0.8 and then drop below 0.4.
constexpr float kPumpArmed = 0.8f;
constexpr float kPumpFired = 0.4f;
constexpr uint32_t kFireRate = 15;

} // namespace

// --- The fireplace.

Ai* w1_z05_n020::Create() { return CreateLogic<w1_z05_n020>(); }

void w1_z05_n020::OnLoadInitStruct(InitStruct& init)
{
    // The chimney logic below reads this same variable, so both names have to stay equal for the
    // smoke to follow the fire.
    init.ReadMember("m_fireStarted_variable", m_fireStarted_variable,
                    ResPtr("global.state.welkmoor_general.z05_n020_fire_started"));
    init.ReadMember("m_braise_panel", m_braise_panel, ResPtr(""));
    init.ReadMember("m_soufflet_panel", m_soufflet_panel, ResPtr(""));
    init.ReadMember("m_fire_panel", m_fire_panel, ResPtr(""));
    init.ReadMember("m_braise_panel_video", m_braise_panel_video, ResPtr(""));
    init.ReadMember("m_soufflet_panel_video", m_soufflet_panel_video, ResPtr(""));
    init.ReadMember("m_fire_panel_video", m_fire_panel_video, ResPtr(""));
    // Three keyframes are used: 0 to 1 is the ignition and 1 to 2 the burning loop, so the array
    // must hold at least three entries in that order.
    InitReadArray(init, "m_fire_panel_video_kf", m_fire_panel_video_kf, "");
    init.ReadMember("m_rail_soufflet", m_rail_soufflet, ResPtr(""));
    init.ReadMember("m_hotspot_soufflet", m_hotspot_soufflet, ResPtr(""));
    init.ReadMember("m_emit_FireBurst_cmd", m_emit_FireBurst_cmd, ResPtr("w1_z05_n020.emit_fireburst"));
    init.ReadMember("m_fireStarted_cmd", m_fireStarted_cmd, ResPtr("w1_z05_n020.lightseton"));
    init.ReadMember("m_railGrabState", m_railGrabState, 6u);
    init.ReadMember("m_railSensitivityUp", m_railSensitivityUp, 0.3f);
    init.ReadMember("m_railSensitivityDown", m_railSensitivityDown, 0.05f);
    init.ReadMember("m_fpsDown", m_fpsDown, 10u);
}

void w1_z05_n020::OnActivate()
{
    // Both videos report to one handler, which tells them apart by the resource it is given.
    Connect(VideoGetSignalLastFrame(m_soufflet_panel_video), this, &w1_z05_n020::OnLastFrame);
    Connect(VideoGetSignalLastFrame(m_fire_panel_video), this, &w1_z05_n020::OnLastFrame);
    // Has to be read before the branch below picks flames or embers. It also stops OnBellows from
    // lighting the fire a second time.
    VariableGetValue(m_fireStarted_variable, m_fireStarted);
    VideoSetFPS(m_fire_panel_video, kFireRate);
    PanelSetState(m_fire_panel, m_fire_panel_video);
    PanelSetState(m_braise_panel, m_braise_panel_video);
    PanelSetState(m_soufflet_panel, m_soufflet_panel_video);
    Connect(CursorGetSignalRailControlPointChanged(m_rail_soufflet), this, &w1_z05_n020::OnBellows);
    Connect(CursorGetSignalRailReleased(m_rail_soufflet), this, &w1_z05_n020::OnRelease);
    HotspotEnable(m_hotspot_soufflet, true);
    w1::ConnectHotspot(*this, m_hotspot_soufflet, &w1_z05_n020::OnGrab, kGrabState);
    // A fire lit earlier skips the ignition and goes straight to its loop; otherwise the embers
    // loop until OnBellows lights the fire.
    if (m_fireStarted) {
        VideoSetLooping(m_fire_panel_video, true);
        VideoPlay(m_fire_panel_video, m_fire_panel_video_kf[1], m_fire_panel_video_kf[2]);
    } else {
        VideoSetLooping(m_braise_panel_video, true);
        VideoPlay(m_braise_panel_video);
    }
    // Each activation starts with an unarmed bellows at rest, so a full stroke is needed before
    // the first burst.
    m_pumpArmed = false;
    m_lastPosition = 0.0f;
}

// Taking the rail here hands control to the rail's signals: OnBellows follows the drag and
// OnRelease ends it.
void w1_z05_n020::OnGrab(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    w1::CursorState(m_railGrabState);
    CursorRailGrab(m_rail_soufflet, true);
}

// Shows the bellows frame for the rail position and detects pump strokes. Positions 0.5, 0.85,
// 0.6, 0.39 arm at 0.85 and fire once at 0.39; going on to 0.2 does nothing, since the stroke is
// already spent.
void w1_z05_n020::OnBellows(tavik::Resource*, float position)
{
    // Compared before m_lastPosition is overwritten, or the direction would be lost. An unchanged
    // position counts as falling.
    const bool rising = m_lastPosition < position;
    m_lastPosition = position;
    // The rail gets a different sensitivity for each direction, by default 0.3 while rising and
    // 0.05 while falling.
    CursorRailSetSensitivity(m_rail_soufflet, -1, rising ? m_railSensitivityUp : m_railSensitivityDown);
    VideoGoto(m_soufflet_panel_video, FrameForPosition(m_soufflet_panel_video, position));
    if (position > kPumpArmed)
        m_pumpArmed = true;
    // Both limits are strict: exactly 0.8 does not arm and exactly 0.4 does not fire.
    if (position >= kPumpFired || !m_pumpArmed)
        return;
    // Disarmed before anything else happens, so one stroke gives one burst. The burst also plays
    // when the fire already burns; the lines after the next check run just for the first lighting.
    m_pumpArmed = false;
    CommandBlockStart(m_emit_FireBurst_cmd);
    if (m_fireStarted)
        return;
    CommandBlockStart(m_fireStarted_cmd);
    VideoSetLooping(m_braise_panel_video, false);
    // The ignition must play without looping, because OnLastFrame waits for its end to start the
    // burning loop.
    VideoSetLooping(m_fire_panel_video, false);
    VideoPlay(m_fire_panel_video, m_fire_panel_video_kf[0], m_fire_panel_video_kf[1]);
    m_fireStarted = true;
    // The variable is written before the save point is updated, so the save holds the lit fire.
    VariableSetValue(m_fireStarted_variable, m_fireStarted);
    AiSaveGame::GetInstance().UpdateSavePoint();
}

// Lets the bellows sink back: the video runs in reverse from the frame reached to frame 1, and
// OnLastFrame then makes the bellows usable again.
void w1_z05_n020::OnRelease(tavik::Resource*, float)
{
    // The whole frame number: a byte would wrap past frame 255.
    const uint32_t frame = VideoGetCurrentFrame(m_soufflet_panel_video);
    // A bellows already at rest has nothing to play back. Leaving here keeps its hotspot enabled,
    // which matters because no playback would follow to enable it again.
    if (frame <= 1)
        return;
    // Blocks a new grab while the video runs back, as a drag would seek the same video. From frame
    // 41 at the default rate of 10 this takes about four seconds.
    HotspotEnable(m_hotspot_soufflet, false);
    VideoSetFPS(m_soufflet_panel_video, m_fpsDown);
    VideoPlayReverse(m_soufflet_panel_video, frame, 1);
}

void w1_z05_n020::OnLastFrame(tavik::Resource* video)
{
    if (m_soufflet_panel_video == video) {
        HotspotEnable(m_hotspot_soufflet, true);
        // Brings the rail back in line with the bellows, now shown at rest, so that the next grab
        // starts from 0.
        CursorRailSetControlPointPosition(m_rail_soufflet, 0.0f);
        return;
    }
    // The ignition has run: the fire burns on in its loop.
    VideoSetLooping(m_fire_panel_video, true);
    VideoPlay(m_fire_panel_video, m_fire_panel_video_kf[1], m_fire_panel_video_kf[2]);
    // The ignition ends once. With the connection left on, a last-frame signal from the loop would
    // come back here and start it over.
    DisableConnection(VideoGetSignalLastFrame(m_fire_panel_video), this, &w1_z05_n020::OnLastFrame);
}

// --- The chimney.

Ai* w1_z05_n040::Create() { return CreateLogic<w1_z05_n040>(); }

void w1_z05_n040::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_fireStarted_variable", m_fireStarted_variable,
                    ResPtr("global.state.welkmoor_general.z05_n020_fire_started"));
    init.ReadMember("m_smoke_panel", m_smoke_panel, ResPtr("w1_z05_n040.p_chemine"));
    init.ReadMember("m_smoke_panel_video", m_smoke_panel_video, ResPtr("w1_z05_n040.p_chemine.states.p_chemine_fumme"));
}

// The variable is read once per activation and not watched, so smoke appears on the first
// activation after the fire was lit.
void w1_z05_n040::OnActivate()
{
    VariableGetValue(m_fireStarted_variable, m_fireStarted);
    if (!m_fireStarted)
        return;
    PanelSetState(m_smoke_panel, m_smoke_panel_video);
    VideoSetLooping(m_smoke_panel_video, true);
    VideoPlay(m_smoke_panel_video);
}

// --- The sink and its pan.

Ai* w1_z05_n050::Create() { return CreateLogic<w1_z05_n050>(); }

void w1_z05_n050::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_fawcet_panel", m_fawcet_panel, ResPtr("w1_z05_n050.p_robinet"));
    init.ReadMember("m_fawcet_panel_video", m_fawcet_panel_video,
                    ResPtr("w1_z05_n050.p_robinet.states.p_robinet_updn_c"));
    init.ReadMember("m_fawcet_panel_video_kf", m_fawcet_panel_video_kf,
                    ResPtr("w1_z05_n050.p_robinet.states.p_robinet_updn_c.keyframe.up"));
    init.ReadMember("m_sink_panel", m_sink_panel, ResPtr("w1_z05_n050.p_sink_lavabo"));
    init.ReadMember("m_sink_panel_video", m_sink_panel_video,
                    ResPtr("w1_z05_n050.p_sink_lavabo.states.p_sink_lavabo_eau"));
    InitReadArray(init, "m_sink_panel_video_kf", m_sink_panel_video_kf, "");
    init.ReadMember("m_fawcet_hs", m_fawcet_hs, ResPtr("w1_z05_n050.h_robinet"));
    init.ReadMember("m_fawcet_rail", m_fawcet_rail, ResPtr("w1_z05_n050.r_robinet"));
    init.ReadMember("m_can_panel", m_can_panel, ResPtr("w1_z05_n050.p_casserole1"));
    init.ReadMember("m_can_panel_video", m_can_panel_video,
                    ResPtr("w1_z05_n050.p_casserole1.states.p_casserole1_balance_c"));
}

// Wires the handle's whole cycle: grab, follow, reaching the end, release and the water video that
// unlocks it again. The pan has a cycle of its own, independent of the handle.
void w1_z05_n050::OnActivate()
{
    w1::ConnectHotspot(*this, m_fawcet_hs, &w1_z05_n050::OnFaucetGrab, kGrabState);
    Connect(CursorGetSignalRailControlPointChanged(m_fawcet_rail), this, &w1_z05_n050::OnFaucetFollow);
    Connect(CursorGetSignalRailReleased(m_fawcet_rail), this, &w1_z05_n050::OnFaucetReleased);
    Connect(CursorGetSignalRailControlPointAtVertex(m_fawcet_rail), this, &w1_z05_n050::OnFaucetEnd);
    Connect(CursorGetSignalGrabRail(), this, &w1_z05_n050::OnAnyRailGrab);
    Connect(VideoGetSignalLastFrame(m_sink_panel_video), this, &w1_z05_n050::OnSinkEnd);
    // Connected and muted at once: the handler should hear just the playback that OnFaucetReleased
    // starts. The pan's video below is treated the same way.
    DisableConnection(VideoGetSignalLastFrame(m_sink_panel_video), this, &w1_z05_n050::OnSinkEnd);
    Connect(VideoGetSignalLastFrame(m_can_panel_video), this, &w1_z05_n050::OnPanEnd);
    DisableConnection(VideoGetSignalLastFrame(m_can_panel_video), this, &w1_z05_n050::OnPanEnd);
    w1::ConnectHotspot(*this, m_can_panel, &w1_z05_n050::OnPanClick, AiUserControls::CURSOR_STATE_BUTTON);
    PanelSetState(m_fawcet_panel, m_fawcet_panel_video);
    CursorRailSetControlPointPosition(m_fawcet_rail, 0.0f);
    PanelSetState(m_sink_panel, m_sink_panel_video);
    PanelSetState(m_can_panel, m_can_panel_video);
    GeometrySetCollisionPrecision(m_can_panel, CollisionPrecision::COLLISION_PRECISION_TEXEL);
    m_faucetOpen = false;
}

// Sets no cursor state itself; that comes from OnAnyRailGrab, which listens to the grab signal.
void w1_z05_n050::OnFaucetGrab(tavik::Resource*, bool& handled, bool& stop)
{
    CursorRailGrab(m_fawcet_rail, true);
    w1::TakeClick(handled, stop);
}

void w1_z05_n050::OnAnyRailGrab(tavik::Resource*) { w1::CursorState(kHoldState); }

void w1_z05_n050::OnFaucetFollow(tavik::Resource*, float position)
{
    VideoGoto(m_fawcet_panel_video, FrameForPosition(m_fawcet_panel_video, position));
}

// Marks a full pull. Vertices count from 0, so on a rail of two vertices only vertex 1 passes, as
// 1 + 1 equals 2; arriving back at the start is ignored.
void w1_z05_n050::OnFaucetEnd(tavik::Resource*, uint32_t vertex, float)
{
    if (vertex + 1 != CursorRailGetNumberOfVertices(m_fawcet_rail))
        return;
    // Set before the rail is let go, because OnFaucetReleased reads the flag to tell a full pull
    // from an abandoned one.
    m_faucetOpen = true;
    CursorRailRelease(m_fawcet_rail);
}

// Handles both ways a pull can end. If the far end was reached, the water runs and the handle
// stays locked until OnSinkEnd; if not, the handle goes back and can be grabbed again.
void w1_z05_n050::OnFaucetReleased(tavik::Resource*, float)
{
    if (!m_faucetOpen) {
        // No water was let: the handle springs back at once.
        CursorRailMoveTo(m_fawcet_rail, 0.0f, 1.0f);
        return;
    }
    // Keeps the player from pulling the handle while the water video plays. OnSinkEnd is the
    // counterpart that enables it, so its connection has to be on for this playback.
    GeometryEnable(m_fawcet_hs, false);
    PanelSetState(m_sink_panel, m_sink_panel_video);
    VideoPlay(m_sink_panel_video);
    EnableConnection(VideoGetSignalLastFrame(m_sink_panel_video), this, &w1_z05_n050::OnSinkEnd);
    // Cleared for the next pull, or a short tug would later count as a full one.
    m_faucetOpen = false;
    CursorRailMoveTo(m_fawcet_rail, 0.0f, 0.5f);
}

// Mutes itself until the next full pull, then unlocks the handle with its rail set firmly at the
// start.
void w1_z05_n050::OnSinkEnd(tavik::Resource*)
{
    DisableConnection(VideoGetSignalLastFrame(m_sink_panel_video), this, &w1_z05_n050::OnSinkEnd);
    GeometryEnable(m_fawcet_hs, true);
    CursorRailSetControlPointPosition(m_fawcet_rail, 0.0f);
}

void w1_z05_n050::OnPanClick(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    w1::PlayButtonAction();
    VideoPlay(m_can_panel_video);
    // A pan that is swinging takes no clicks, so the video can't be restarted midway; OnPanEnd
    // enables the panel again.
    GeometryEnable(m_can_panel, false);
    EnableConnection(VideoGetSignalLastFrame(m_can_panel_video), this, &w1_z05_n050::OnPanEnd);
}

void w1_z05_n050::OnPanEnd(tavik::Resource*)
{
    DisableConnection(VideoGetSignalLastFrame(m_can_panel_video), this, &w1_z05_n050::OnPanEnd);
    GeometryEnable(m_can_panel, true);
}

// --- The two pans of node 52.

Ai* w1_z05_n052::Create() { return CreateLogic<w1_z05_n052>(); }

void w1_z05_n052::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_can1_panel", m_panel[0], ResPtr("w1_z05_n050.p_casserole4"));
    init.ReadMember("m_can1_panel_video", m_video[0], ResPtr("w1_z05_n050.p_casserole4.states.p_casserole4_balance_c"));
    init.ReadMember("m_can2_panel", m_panel[1], ResPtr("w1_z05_n050.p_casserole5"));
    init.ReadMember("m_can2_panel_video", m_video[1], ResPtr("w1_z05_n050.p_casserole5.states.p_casserole5_balance_c"));
}

void w1_z05_n052::OnActivate()
{
    for (ResPtr& panel : m_panel)
        w1::ConnectHotspot(*this, panel, &w1_z05_n052::OnPanClick, AiUserControls::CURSOR_STATE_BUTTON);
    // The end handlers start out muted; OnPanClick enables the one for the pan it sets swinging.
    for (uint32_t pan = 0; pan < kPans; ++pan) {
        Connect(VideoGetSignalLastFrame(m_video[pan]), this, &w1_z05_n052::OnPanEnd);
        DisableConnection(VideoGetSignalLastFrame(m_video[pan]), this, &w1_z05_n052::OnPanEnd);
    }
    for (uint32_t pan = 0; pan < kPans; ++pan) {
        PanelSetState(m_panel[pan], m_video[pan]);
        GeometrySetCollisionPrecision(m_panel[pan], CollisionPrecision::COLLISION_PRECISION_TEXEL);
    }
}

// Starts the clicked pan's swing. The two pans are independent, so one can be set off while the
// other still moves.
void w1_z05_n052::OnPanClick(tavik::Resource* clicked, bool& handled, bool& stop)
{
    // Anything but the first panel is taken as the second, which holds as long as just these two
    // panels are connected to this handler.
    const uint32_t pan = m_panel[0] == clicked ? 0 : 1;
    // Leaves before TakeClick, so a click on a swinging pan is not consumed here. The panel itself
    // stays enabled, unlike the pan at the sink.
    if (m_swinging[pan])
        return;
    w1::TakeClick(handled, stop);
    w1::PlayButtonAction();
    VideoPlay(m_video[pan]);
    m_swinging[pan] = true;
    EnableConnection(VideoGetSignalLastFrame(m_video[pan]), this, &w1_z05_n052::OnPanEnd);
}

// One handler serves both pans' videos: the ended video tells which.
void w1_z05_n052::OnPanEnd(tavik::Resource* video)
{
    for (uint32_t pan = 0; pan < kPans; ++pan) {
        if (!(m_video[pan] == video))
            continue;
        DisableConnection(VideoGetSignalLastFrame(m_video[pan]), this, &w1_z05_n052::OnPanEnd);
        m_swinging[pan] = false;
    }
}

// --- Node 60.

Ai* w1_z05_n060::Create() { return CreateLogic<w1_z05_n060>(); }

void w1_z05_n060::OnActivate() { Connect(ContextGetSignalActivate(), this, &w1_z05_n060::OnNodeActivated, kNodeLevel); }

void w1_z05_n060::OnNodeActivated(uint32_t, uint32_t, uint32_t) {}

// --- The oven.

Ai* w1_z05_oven::Create() { return CreateLogic<w1_z05_oven>(); }

void w1_z05_oven::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_dial_rail", m_dial_rail, "w1_z05_n051.r_bouton1");
    InitReadArray(init, "m_dial_hs", m_dial_hs, "w1_z05_n051.h_bouton1");
    InitReadArray(init, "m_dial_panel", m_dial_panel, "w1_z05_n051.p_bouton1");
    InitReadArray(init, "m_dial_panel_video", m_dial_panel_video, "w1_z05_n051.p_bouton1.states.p_bouton1_tourne_f");
    InitReadArray(init, "m_dialPosition_variable", m_dialPosition_variable,
                  "global.state.welkmoor_general.z05_n051_dial1_pos");
    init.ReadMember("m_partNumMax_variable", m_partNumMax_variable,
                    ResPtr("global.state.welkmoor_general.z05_n051_max_part_num"));
    init.ReadMember("m_emitterMaxSpeed_variable", m_emitterMaxSpeed_variable,
                    ResPtr("global.state.welkmoor_general.z05_n051_emitter_max_speed"));
    InitReadArray(init, "m_currentTimeToStart_variable", m_currentTimeToStart_variable,
                  "global.state.welkmoor_general.z05_n051_cur_time_start1");
    InitReadArray(init, "m_currentTimeToStop_variable", m_currentTimeToStop_variable,
                  "global.state.welkmoor_general.z05_n051_cur_time_stop1");
    // Delays are in milliseconds: the defaults light a burner 2 seconds after its dial is turned
    // on and put it out 1.5 seconds after it is turned off. Sound fades use the same values
    // divided by 1000.
    InitReadArray(init, "m_timeToStart", m_timeToStart, 2000u);
    InitReadArray(init, "m_timeToStop", m_timeToStop, 1500u);
    // A dial has to pass this position to light its burner. Gas sound and flame follow the dial
    // below it too: at 0.1 the gas is audible at -27 while the burner counts as off.
    init.ReadMember("m_isOnThreshold", m_isOnThreshold, 0.2f);
    InitReadArray(init, "m_smokeParticles", m_smokeParticles, "w1_z05_n051.smoke01");
    InitReadArray(init, "m_smokeParticleState", m_smokeParticleState, oxa::BasicString("smoke01_started"));
    init.ReadMember("m_smokeEmitter", m_smokeEmitter, ResPtr("w1_z05_n051.smoke01.emitter"));
    InitReadArray(init, "m_fireGeo", m_fireGeo, "w1_z05_n051.oven01");
    InitReadArray(init, "m_ovenStartSound", m_ovenStartSound, "shared.sound.w1_z05_n051_bouilloire_lp");
    InitReadArray(init, "m_ovenGasSound", m_ovenGasSound, "shared.sound.w1_z05_n051_gas_bouilloire_lp");
    InitReadArray(init, "m_minSmokeParticles", m_minSmokeParticles, 200u);
    InitReadArray(init, "m_maxSmokeParticles", m_maxSmokeParticles, 210u);
    init.ReadMember("m_minSpeedSmokePart", m_minSpeedSmokePart, 10.0f);
    init.ReadMember("m_maxSpeedSmokePart", m_maxSpeedSmokePart, 20.0f);
    // World, zone and node together name the one node where OnNode wires the dials.
    init.ReadMember("m_ovenWorld", m_ovenWorld, 1u);
    init.ReadMember("m_ovenZone", m_ovenZone, 5u);
    init.ReadMember("m_ovenNode", m_ovenNode, 51u);
    InitReadArray(init, "m_soundHotspots", m_soundHotspots, "w1_z05_n051.snd_teilliere");
    init.ReadMember("m_playFire_cmd", m_playFire_cmd, ResPtr("w1_z05_n051.snd_play_fire"));
}

// Linear from just above -30 up to 0: a position of 0.5 gives -15 and 1.0 gives 0. Only an exact 0
// mutes the loop.
float w1_z05_oven::GasVolume(float position)
{
    return position == 0.0f ? kZone05Silent : (position - 1.0f) * kGasRange;
}

// Scales between the burner's two limits and drops the fraction: with 200 and 210, a position of
// 0.25 gives 202.5 and so 202 particles.
uint32_t w1_z05_oven::SmokeCount(uint32_t burner, float position) const
{
    // A maximum below the minimum would wrap the unsigned difference to
    // billions of particles: such a burner smokes at its minimum.
    const uint32_t low = m_minSmokeParticles[burner];
    // With a minimum of 200 and a maximum of 150, both limits become 200 and the dial no longer
    // changes the count.
    const uint32_t high = std::max(m_maxSmokeParticles[burner], low);
    const float count = static_cast<float>(high - low) * position + static_cast<float>(low);
    return static_cast<uint32_t>(count);
}

void w1_z05_oven::SetGasVolume(uint32_t dial, float position)
{
    SoundSetVolumeWithTime(m_ovenGasSound[dial], GasVolume(position), 0.0f);
}

void w1_z05_oven::SetSmoke(uint32_t burner, float position)
{
    ParticleSystemSetTargetPartCount(m_smokeParticles[burner], SmokeCount(burner, position));
    // There is one emitter, and it goes with the first burner, so the other burners vary in
    // particle count alone. At the default speeds, position 0.5 gives a range from 15 to 25.
    if (burner == 0) {
        const float speed = m_minSpeedSmokePart + (m_maxSpeedSmokePart - m_minSpeedSmokePart) * position;
        PSShapeEmitterSetEmissionSpeed(m_smokeEmitter, speed, speed + 10.0f);
    }
}

// Rebuilds the oven from its variables: sounds, flames and any delay under way. The dials
// themselves become usable later, when OnNode sees the oven's node activated.
void w1_z05_oven::OnActivate()
{
    Connect(ContextGetSignalActivate(), this, &w1_z05_oven::OnNode, kNodeLevel);
    Connect(EngineGetSignalDoFrame(), this, &w1_z05_oven::OnFirstFrame, kFirstFrameLevel);

    for (uint32_t dial = 0; dial < kDials; ++dial) {
        m_dialPosition[dial] = ReadHeldPosition(m_dialPosition_variable[dial], "w1_z05_oven");
        // The gas loop runs all the time, and its volume alone decides whether it is heard.
        SoundPlay(m_ovenGasSound[dial]);
        SetGasVolume(dial, m_dialPosition[dial]);
        if (m_fireGeo[dial].Exist())
            GeometrySetBlendAlpha(m_fireGeo[dial], m_dialPosition[dial]);
    }
    VariableGetValue(m_partNumMax_variable, m_partNumMax);
    VariableGetValue(m_emitterMaxSpeed_variable, m_emitterMaxSpeed);

    for (uint32_t burner = 0; burner < kBurners; ++burner) {
        VariableGetValue(m_currentTimeToStart_variable[burner], m_remainingToStart[burner]);
        VariableGetValue(m_currentTimeToStop_variable[burner], m_remainingToStop[burner]);
        SoundPlay(m_ovenStartSound[burner]);
        // Burner i belongs to dial i, so there may not be more burners than dials.
        const float position = m_dialPosition[burner];
        const bool smoke = m_smokeParticles[burner].Exist();
        // Dial position and stored delay give four cases: on with nothing left is lit, on with
        // time left is still lighting, off with nothing left is out, and off with time left is
        // still burning. m_dialOn holds what the dial asks for, m_burnerOn what the burner does
        // until the delay has run.
        if (position > m_isOnThreshold) {
            const uint32_t left = m_remainingToStart[burner];
            if (left == 0) {
                m_dialOn[burner] = true;
                m_burnerOn[burner] = true;
                if (smoke) {
                    ParticleSystemStart(m_smokeParticles[burner]);
                    SetSmoke(burner, position);
                    SoundSetVolumeWithTime(m_ovenStartSound[burner], kFull, 0.0f);
                }
            } else {
                // The sound rises over the remaining delay, so 1500 left gives a fade of 1.5
                // seconds that ends as the burner lights.
                SoundSetVolumeWithTime(m_ovenStartSound[burner], kFull, static_cast<float>(left) / 1000.0f);
                m_burnerOn[burner] = false;
                // The delay resumes where it stood: its elapsed time stays.
                m_ignitionTimer[burner].SetTick(left);
                m_ignitionTimer[burner].Start();
                m_extinguishTimer[burner].Stop();
                m_dialOn[burner] = true;
            }
        } else {
            const uint32_t left = m_remainingToStop[burner];
            if (left == 0) {
                m_dialOn[burner] = false;
                m_burnerOn[burner] = false;
                SoundSetVolumeWithTime(m_ovenStartSound[burner], kZone05Silent, 0.0f);
            } else {
                m_extinguishTimer[burner].SetTick(left);
                SoundSetVolumeWithTime(m_ovenStartSound[burner], kZone05Silent, static_cast<float>(left) / 1000.0f);
                m_extinguishTimer[burner].Start();
                m_ignitionTimer[burner].Stop();
                m_dialOn[burner] = false;
                // The burner stays lit until OnExtinguish, which does nothing for a burner marked
                // as out; its smoke therefore has to be started here as well.
                m_burnerOn[burner] = true;
                if (smoke) {
                    ParticleSystemStart(m_smokeParticles[burner]);
                    SetSmoke(burner, position);
                }
            }
        }
    }

    for (uint32_t burner = 0; burner < kBurners; ++burner) {
        // The burner index travels as user data, so one pair of handlers serves all burners.
        ConnectWithUserData(m_ignitionTimer[burner], this, &w1_z05_oven::OnIgnition, burner);
        ConnectWithUserData(m_extinguishTimer[burner], this, &w1_z05_oven::OnExtinguish, burner);
    }
}

void w1_z05_oven::OnNode(uint32_t world, uint32_t zone, uint32_t node)
{
    // The signal reports any activated node, so others are filtered out before anything is
    // connected.
    if (world != m_ovenWorld || zone != m_ovenZone || node != m_ovenNode)
        return;
    for (ResPtr& hotspot : m_dial_hs)
        w1::ConnectHotspot(*this, hotspot, &w1_z05_oven::OnDialGrab, kGrabState);
    Connect(CursorGetSignalGrabRail(), this, &w1_z05_oven::OnAnyRailGrab);
    for (uint32_t dial = 0; dial < kDials; ++dial) {
        CursorRailSetSensitivity(m_dial_rail[dial], -1, 0.5f);
        PanelSetState(m_dial_panel[dial], m_dial_panel_video[dial]);
        ConnectWithUserData(CursorGetSignalRailControlPointChanged(m_dial_rail[dial]), this, &w1_z05_oven::OnDial,
                            dial);
        // Set after OnDial is connected, so that a change signal raised by this move reaches it
        // and the dial video shows the stored position.
        CursorRailSetControlPointPosition(m_dial_rail[dial], m_dialPosition[dial]);
        Connect(GeometryGetSignalCursorClick(m_soundHotspots[dial]), this, &w1_z05_oven::OnKettle, kKettleLevel);
    }
    // Has to follow the loop above, since it switches the click connections made there on or off.
    UpdateKettleHotspots();
}

// The first two hotspots follow their own dials and the third follows either: with just dial 1 on,
// hotspots 1 and 2 react and 0 is muted. It goes by the dials, so clicks work before the burner
// has lit. The list of three values must be kept in step with kDials.
void w1_z05_oven::UpdateKettleHotspots()
{
    const bool on[kDials] = {m_dialOn[0], m_dialOn[1], m_dialOn[0] || m_dialOn[1]};
    for (uint32_t i = 0; i < kDials; ++i) {
        if (on[i])
            EnableConnection(GeometryGetSignalCursorClick(m_soundHotspots[i]), this, &w1_z05_oven::OnKettle);
        else
            DisableConnection(GeometryGetSignalCursorClick(m_soundHotspots[i]), this, &w1_z05_oven::OnKettle);
    }
}

void w1_z05_oven::OnDialGrab(tavik::Resource* clicked, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    // Hotspots and rails are parallel arrays, so the index of the clicked hotspot picks the rail.
    for (uint32_t dial = 0; dial < kDials; ++dial)
        if (m_dial_hs[dial] == clicked)
            CursorRailGrab(m_dial_rail[dial], true);
    w1::CursorState(kHoldState);
}

void w1_z05_oven::OnAnyRailGrab(tavik::Resource*) { w1::CursorState(kHoldState); }

// Dial video, gas volume and flame follow each move at once, while the burner reacts with a delay
// and just when the threshold is crossed. Going from 0.1 to 0.3 starts the ignition timer; moving
// on to 0.6 changes no timer.
void w1_z05_oven::OnDial(tavik::Resource*, float position, uint32_t dial)
{
    VideoGoto(m_dial_panel_video[dial], FrameForPosition(m_dial_panel_video[dial], position));
    m_dialPosition[dial] = position;
    SetGasVolume(dial, position);
    GeometrySetBlendAlpha(m_fireGeo[dial], position);
    // Dials past the burner count have gas and flame but no timers, smoke or start sound. Without
    // this return they would index past the burner arrays.
    if (dial >= kBurners)
        return;
    const uint32_t burner = dial;
    if (position > m_isOnThreshold) {
        // Smoke follows the dial only on a lit burner. During the ignition delay the position is
        // just remembered, and OnIgnition uses the latest one.
        if (m_burnerOn[burner] && m_smokeParticles[burner].Exist())
            SetSmoke(burner, position);
        // Acts on the change from off to on. Without the check each small move of the dial would
        // start the delay over.
        if (!m_dialOn[burner]) {
            m_ignitionTimer[burner].SetTick(m_timeToStart[burner]);
            SoundSetVolumeWithTime(m_ovenStartSound[burner], kFull,
                                   static_cast<float>(m_timeToStart[burner]) / 1000.0f);
            // Clears time elapsed in an earlier run, so the full delay counts from this turn.
            m_ignitionTimer[burner].Reset();
            m_ignitionTimer[burner].Start();
            // The two timers exclude each other. If a dial is turned back on before its burner
            // went out, the burner simply stays lit, and OnIgnition later finds it on and returns.
            m_extinguishTimer[burner].Stop();
            m_dialOn[burner] = true;
            UpdateKettleHotspots();
        }
    } else if (m_dialOn[burner]) {
        m_extinguishTimer[burner].SetTick(m_timeToStop[burner]);
        SoundSetVolumeWithTime(m_ovenStartSound[burner], kZone05Silent,
                               static_cast<float>(m_timeToStop[burner]) / 1000.0f);
        m_extinguishTimer[burner].Reset();
        m_extinguishTimer[burner].Start();
        // Turning the dial off during ignition cancels the lighting. The burner never lit, so
        // OnExtinguish will find nothing to put out.
        m_ignitionTimer[burner].Stop();
        m_dialOn[burner] = false;
        UpdateKettleHotspots();
    }
}

void w1_z05_oven::OnIgnition(Timer& timer, uint32_t burner)
{
    // Makes the delay run once. A stopped timer also makes Remaining return 0, so the burner is
    // stored as settled.
    timer.Stop();
    timer.Reset();
    if (m_burnerOn[burner])
        return;
    m_burnerOn[burner] = true;
    if (m_smokeParticles[burner].Exist()) {
        ParticleSystemStart(m_smokeParticles[burner]);
        SetSmoke(burner, m_dialPosition[burner]);
    }
}

void w1_z05_oven::OnExtinguish(Timer& timer, uint32_t burner)
{
    timer.Stop();
    timer.Reset();
    if (!m_burnerOn[burner])
        return;
    m_burnerOn[burner] = false;
    // The particle system is not stopped; its target count drops to 0, and OnIgnition sets a new
    // count when the burner lights again.
    if (m_smokeParticles[burner].Exist())
        ParticleSystemSetTargetPartCount(m_smokeParticles[burner], 0);
}

void w1_z05_oven::OnFirstFrame(uint32_t, uint32_t)
{
    // Disconnects itself first, so the smoke state is loaded once after activation and not on
    // every frame.
    DisableConnection(EngineGetSignalDoFrame(), this, &w1_z05_oven::OnFirstFrame);
    // A burner already lit shows full smoke at once.
    for (uint32_t burner = 0; burner < kBurners; ++burner)
        if (m_burnerOn[burner] && m_smokeParticles[burner].Exist())
            ParticleSystemLoadStateFromName(m_smokeParticles[burner], m_smokeParticleState[burner][0]);
}

// Reached just while UpdateKettleHotspots keeps the clicked hotspot's connection enabled, so no
// check of the dials is needed here.
void w1_z05_oven::OnKettle(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    CommandBlockStart(m_playFire_cmd);
}

// Writes what OnActivate reads back. If a dial was turned on 500 milliseconds ago with a delay of
// 2000, the start value becomes 1500 and the stop value 0, because starting one timer stops the
// other.
void w1_z05_oven::StoreState()
{
    for (uint32_t dial = 0; dial < kDials; ++dial)
        VariableSetValue(m_dialPosition_variable[dial], m_dialPosition[dial]);
    VariableSetValue(m_partNumMax_variable, m_partNumMax);
    VariableSetValue(m_emitterMaxSpeed_variable, m_emitterMaxSpeed);
    for (uint32_t burner = 0; burner < kBurners; ++burner) {
        VariableSetValue(m_currentTimeToStart_variable[burner],
                         Remaining(m_timeToStart[burner], m_ignitionTimer[burner]));
        VariableSetValue(m_currentTimeToStop_variable[burner],
                         Remaining(m_timeToStop[burner], m_extinguishTimer[burner]));
    }
}

// Keeps the state for the next activation without updating the save point, which ResPause does.
void w1_z05_oven::OnDesactivate() { StoreState(); }

void w1_z05_oven::ResPause()
{
    Ai::ResPause();
    // The variables must be current before the save point is updated, or the save would hold older
    // dial positions.
    StoreState();
    AiSaveGame::GetInstance().UpdateSavePoint();
}

} // namespace ai
