// Zone 2's chariot and hook nodes (device 2).
#include <ozm_ai_w4/w4_z02_chariot.h>

#include "../core/Irrigation.h"

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// Two nodes work on one saved value, device 2's state: states 0 to 2 give the hook's place with
// the chariot at its rail's end, and the same place plus three gives it with the chariot at the
// rail's start. In both nodes a rail move sends a video to a frame, a release lets it run to a
// resting frame, and its last-frame signal gives the hotspots back. Both start from the saved
// state on activation, so what one node stores is what the other shows.
constexpr int32_t kChariotEverySegment = -1;

// The beam's video stops three frames short of its end, the rail's eight.
constexpr uint32_t kBeamShort = 3;
// In w4_z02_n300 this is taken off the last frame number: a video whose last frame is 100 rests at
// 92 when the rail is at its end.
constexpr uint32_t kRailShort = 8;

} // namespace

// --- On the beam ---------------------------------------------------------------

Ai* w4_z02_n290::Create() { return CreateLogic<w4_z02_n290>(); }

void w4_z02_n290::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_chariot_panel", m_chariot_panel, ResPtr(""));
    init.ReadMember("m_chariot_panel_video", m_chariot_panel_video, ResPtr(""));
    init.ReadMember("m_r_railDroite", m_r_railDroite, ResPtr(""));
    init.ReadMember("m_r_railGauche", m_r_railGauche, ResPtr(""));
    init.ReadMember("m_h_railDroite", m_h_railDroite, ResPtr(""));
    init.ReadMember("m_h_railGauche", m_h_railGauche, ResPtr(""));
    init.ReadMember("m_rope_panel", m_rope_panel, ResPtr("w4_z02_n290.p_cordes_gauche"));
    InitReadArray(init, "m_rope_panel_state", m_rope_panel_state, "w4_z02_n290.p_cordes_gauche.states.p_cordes_gauche_en_bas");
    init.ReadMember("m_railContextualState", m_railContextualState, 4u);
    init.ReadMember("m_railGrabState", m_railGrabState, 6u);
    w4_irrigation::OnLoadInitStruct(init);
}

// Both rails share the move and release handlers, since either one drives the same chariot video.
// The click handlers are separate because each has to know which rail to grab.
void w4_z02_n290::OnActivate()
{
    w4_irrigation::OnActivate();
    ConnectHotspot(*this, m_h_railDroite, &w4_z02_n290::OnRailCursorClickRight, m_railContextualState);
    Connect(CursorGetSignalRailControlPointChanged(m_r_railDroite), this, &w4_z02_n290::OnRailMove);
    Connect(CursorGetSignalRailReleased(m_r_railDroite), this, &w4_z02_n290::OnRailRelease);
    ConnectHotspot(*this, m_h_railGauche, &w4_z02_n290::OnRailCursorClickLeft, m_railContextualState);
    Connect(CursorGetSignalRailControlPointChanged(m_r_railGauche), this, &w4_z02_n290::OnRailMove);
    Connect(CursorGetSignalRailReleased(m_r_railGauche), this, &w4_z02_n290::OnRailRelease);
    PanelSetState(m_chariot_panel, m_chariot_panel_video);
    SetChariotState(GetDevice2State());
    CursorRailSetSensitivity(m_r_railGauche, kChariotEverySegment, 0.014f);
    CursorRailSetSensitivity(m_r_railDroite, kChariotEverySegment, 0.014f);
    VideoSetFPS(m_chariot_panel_video, 24);
    // This connection is live from the start, unlike the ones in w4_z02_n300, as its handler does
    // no more than enable the two rail hotspots.
    Connect(VideoGetSignalLastFrame(m_chariot_panel_video), this, &w4_z02_n290::OnChariotPanelVideoEnd);
    w4::ShowSavedState(m_rope_panel, m_rope_panel_state, GetDevice2BlockState());
}

// The state is stored and saved first, whatever its value. From kStops up it is kept as it is, and
// video and rails stay where they stand. State 1 gives position 0.5: the video goes to its middle
// and both rails stand half-way.
void w4_z02_n290::SetChariotState(uint8_t state)
{
    m_chariotState = state;
    SetDevice2State(state);
    if (state >= kStops)
        return;
    // The hook's three positions: the video's first frame, its middle and
    // its end stop, and the rails there.
    const float position = 0.5f * static_cast<float>(state);
    PanelSetStateWithKeyFrame(m_chariot_panel, m_chariot_panel_video,
                              w4::FrameShortOfEnd(m_chariot_panel_video, kBeamShort, position));
    // Both rails are set, not just the one last used, so that the next grab of either starts where
    // the chariot stands.
    CursorRailSetControlPointPosition(m_r_railDroite, position);
    CursorRailSetControlPointPosition(m_r_railGauche, position);
}

void w4_z02_n290::Grab(ResPtr& rail)
{
    ChangeCursorState(m_railGrabState);
    CursorRailGrab(rail, true);
}

void w4_z02_n290::OnRailCursorClickRight(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    Grab(m_r_railDroite);
}

void w4_z02_n290::OnRailCursorClickLeft(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    Grab(m_r_railGauche);
}

// This is the same mapping from position to frame as in SetChariotState, so a drag to 0.5 shows
// the frame on which state 1 rests.
void w4_z02_n290::OnRailMove(tavik::Resource*, float x)
{
    VideoGoto(m_chariot_panel_video, w4::FrameShortOfEnd(m_chariot_panel_video, kBeamShort, x));
}

void w4_z02_n290::OnRailRelease(tavik::Resource* rail, float x)
{
    // The rail arrives as a bare pointer; wrapped again, it tells SnapChariotOnRelease which of
    // the two was let go. The playing test below has to follow the snap, which is what may start
    // the video.
    ResPtr handle(rail);
    SnapChariotOnRelease(m_chariot_panel_video, handle, x);
    // While the chariot glides to its stop neither rail can be taken; the
    // video's end gives them back. A stop reached at once plays nothing and
    // keeps them.
    if (VideoIsPlaying(m_chariot_panel_video)) {
        HotspotEnable(m_h_railDroite, false);
        HotspotEnable(m_h_railGauche, false);
    }
}

void w4_z02_n290::OnChariotPanelVideoEnd(tavik::Resource*)
{
    HotspotEnable(m_h_railDroite, true);
    HotspotEnable(m_h_railGauche, true);
}

// --- At the chariot's end -------------------------------------------------------

Ai* w4_z02_n300::Create() { return CreateLogic<w4_z02_n300>(); }

void w4_z02_n300::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_chariot_panel", m_chariot_panel, ResPtr(""));
    InitReadArray(init, "m_chariot_panel_video", m_chariot_panel_video, "");
    init.ReadMember("m_crochet_panel", m_crochet_panel, ResPtr("w4_z02_n300.p_crochet"));
    InitReadArray(init, "m_crochet_panel_video", m_crochet_panel_video, "w4_z02_n300.p_crochet.states.p_crochet_centre_n");
    init.ReadMember("m_leftTrap_panel", m_leftTrap_panel, ResPtr("w4_z02_n300.p_trappegauche"));
    InitReadArray(init, "m_leftTrap_panel_static", m_leftTrap_panel_static,
                  "w4_z02_n300.p_trappegauche.states.p_trappegauche_haut_s");
    init.ReadMember("m_rightTrap_panel", m_rightTrap_panel, ResPtr("w4_z02_n300.p_trappedroite"));
    InitReadArray(init, "m_rightTrap_panel_static", m_rightTrap_panel_static,
                  "w4_z02_n300.p_trappedroite.states.p_trappedroite_bas_s");
    init.ReadMember("m_h_chariot", m_h_chariot, ResPtr(""));
    init.ReadMember("m_h_w4_z02_n290", m_h_w4_z02_n290, ResPtr(""));
    init.ReadMember("m_r_chariot", m_r_chariot, ResPtr(""));
    init.ReadMember("m_railContextualState", m_railContextualState, 4u);
    init.ReadMember("m_railGrabState", m_railGrabState, 6u);
    w4_irrigation::OnLoadInitStruct(init);
}

// Turns a chariot state into an index of m_crochet_panel_video. The remainder drops the chariot's
// own place, so states 1 and 4 both give the centre hook, index 0, and state 3 gives the left one,
// index 2.
uint32_t w4_z02_n300::HookIndex(uint32_t state)
{
    // Left, centre, right held as [2], [0], [1].
    constexpr uint32_t kIndex[kHookPositions] = {2, 0, 1};
    return kIndex[state % kHookPositions];
}

void w4_z02_n300::OnActivate()
{
    w4_irrigation::OnActivate();
    ConnectHotspot(*this, m_h_chariot, &w4_z02_n300::OnRailCursorClick, m_railContextualState);
    Connect(CursorGetSignalRailControlPointChanged(m_r_chariot), this, &w4_z02_n300::OnRailMove);
    Connect(CursorGetSignalRailReleased(m_r_chariot), this, &w4_z02_n300::OnRailRelease);
    // The video ends wait until a release needs one.
    for (ResPtr& video : m_chariot_panel_video)
        ConnectDisabled(*this, VideoGetSignalLastFrame(video), this, &w4_z02_n300::OnChariotPanelVideoEnd);
    ShowChariot();
    CursorRailSetSensitivity(m_r_chariot, kChariotEverySegment, 0.075f);
    for (ResPtr& video : m_chariot_panel_video)
        VideoSetFPS(video, 22);
}

// Saves the state and lines up the hook, the chariot's video, the rail and the hotspot with it.
// State 2 is the right hook with the rail at 1 and the video eight frames short of its end; state
// 5 is the same hook with the rail at 0 and the video on frame 1. A state from kStates up is saved
// but shows nothing.
void w4_z02_n300::SetChariotHookState(uint32_t state)
{
    m_chariotHookState = state;
    SetDevice2State(state);
    if (state >= kStates)
        return;
    ResPtr& video = ChariotVideo(state);
    PanelSetState(m_crochet_panel, m_crochet_panel_video[HookIndex(state)]);
    const bool atEnd = state < kHookPositions;
    const uint32_t last = VideoGetLastFrame(video);
    // Frame numbers are unsigned, so a video whose last frame is 8 or less falls back to frame 1
    // instead of wrapping below zero.
    PanelSetStateWithKeyFrame(m_chariot_panel, video, atEnd ? (last > kRailShort ? last - kRailShort : 1) : 1u);
    CursorRailSetControlPointPosition(m_r_chariot, atEnd ? 1.0f : 0.0f);
    HotspotEnable(m_h_w4_z02_n290, atEnd);
}

// The bound is checked first because 2 - block would wrap for a block of 3 or more and index far
// outside the arrays.
void w4_z02_n300::ShowTraps(uint32_t block)
{
    // Block 0, 1, 2 shows the traps' states [2], [1], [0].
    if (block >= 3)
        return;
    PanelSetState(m_leftTrap_panel, m_leftTrap_panel_static[2 - block]);
    PanelSetState(m_rightTrap_panel, m_rightTrap_panel_static[2 - block]);
}

void w4_z02_n300::ShowChariot()
{
    // The videos are set on the panel in turn, so SetChariotHookState has to follow the loop: the
    // state set last is the one that stays.
    for (ResPtr& video : m_chariot_panel_video)
        PanelSetState(m_chariot_panel, video);
    SetChariotHookState(GetDevice2State());
    if (GetRuisseau3State())
        ShowTraps(GetDevice2BlockState());
}

void w4_z02_n300::OnRailCursorClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    // Off for the drag and the glide after it; SetChariotHookState turns it on again if the
    // chariot comes to rest at the rail's end.
    HotspotEnable(m_h_w4_z02_n290, false);
    ChangeCursorState(m_railGrabState);
    CursorRailGrab(m_r_chariot, true);
}

void w4_z02_n300::OnRailMove(tavik::Resource*, float x)
{
    if (m_chariotHookState >= kStates)
        return;
    ResPtr& video = ChariotVideo(m_chariotHookState);
    VideoGoto(video, w4::FrameShortOfEnd(video, kRailShort, x));
}

// Sends the chariot to the nearer end. From state 1, a release at x = 0.3 gives target 4 and plays
// back to frame 1; at 0.7 the target stays 1 and the video plays on towards its end. From state 4,
// a release at 0.7 gives target 1.
void w4_z02_n300::OnRailRelease(tavik::Resource*, float x)
{
    HotspotEnable(m_h_chariot, false);
    const uint32_t state = m_chariotHookState;
    if (state >= kStates)
        return;
    ResPtr& video = ChariotVideo(state);
    // The whole frame number: videos run past 255 frames.
    const uint32_t current = VideoGetCurrentFrame(video);
    const uint32_t hook = state % kHookPositions;
    // Below half-way back to the rail's start, else on to its end.
    const bool toStart = x < 0.5f;
    const uint32_t target = toStart ? kHookPositions + hook : hook;
    const uint32_t last = VideoGetLastFrame(video);
    const uint32_t frame = toStart ? 1 : (last > kRailShort ? last - kRailShort : 1);
    // The member holds the target while the video runs; it reaches the save when
    // SetChariotHookState is called at the end.
    m_chariotHookState = target;
    // On the resting frame already, there is nothing to play and no video end to wait for, so the
    // state is settled and the hotspot given back here.
    if (current == frame) {
        SetChariotHookState(target);
        HotspotEnable(m_h_chariot, true);
        return;
    }
    EnableConnection(VideoGetSignalLastFrame(video), this, &w4_z02_n300::OnChariotPanelVideoEnd);
    if (toStart)
        VideoPlayReverse(video, current, frame);
    else
        VideoPlay(video, current, frame);
}

// The signal's own resource names the video, so the connection switched off is the one
// OnRailRelease enabled.
void w4_z02_n300::OnChariotPanelVideoEnd(tavik::Resource* video)
{
    HotspotEnable(m_h_chariot, true);
    DisableConnection(VideoGetSignalLastFrame(ResPtr(video)), this, &w4_z02_n300::OnChariotPanelVideoEnd);
    SetChariotHookState(m_chariotHookState);
}

} // namespace ai
