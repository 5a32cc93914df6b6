// Zone 2's sluice gates (device 1).
#include <ozm_ai_w4/w4_z02_n160.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// Three gates move together under a set of wheels and share one state, open or closed. Turning a
// wheel scrubs the gates' videos; crossing half-way commits the move and the videos play out
// alone, while letting go sooner runs them back. The middle gate's last frame stands for all three
// and ends either course by showing the state and freeing the wheels. With water, closing waits
// for the water to drain before the gates run. m_gateState changes when a move is committed, the
// saved state when it ends.
constexpr int32_t kZ02N160EverySegment = -1;
constexpr float kWheelSensitivity = 0.05f;
// The water drains fast while the gates close, then runs at its pace.
constexpr uint32_t kZ02N160DrainFps = 90;
constexpr uint32_t kWaterFps = 15;
constexpr float kCursorGlide = 2.0f;

// The frame starts at 0, which is the result if VariableGetValue writes nothing.
uint32_t ReadKeyFrame(ResPtr& keyFrame)
{
    uint32_t frame = 0;
    VariableGetValue(keyFrame, frame);
    return frame;
}

} // namespace

Ai* w4_z02_n160::Create() { return CreateLogic<w4_z02_n160>(); }

void w4_z02_n160::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_eauDroite_panel", m_eauDroite_panel, ResPtr(""));
    init.ReadMember("m_irrig1_droite_panel", m_irrig1_droite_panel, ResPtr(""));
    init.ReadMember("m_irrig1_gauche_panel", m_irrig1_gauche_panel, ResPtr(""));
    init.ReadMember("m_irrig1_milieu_panel", m_irrig1_milieu_panel, ResPtr(""));
    init.ReadMember("m_eauDroite_panel_video_loop", m_eauDroite_panel_video_loop, ResPtr(""));
    InitReadArray(init, "m_eauDroite_panel_video", m_eauDroite_panel_video, "");
    InitReadArray(init, "m_irrig1_droite_panel_video", m_irrig1_droite_panel_video,
                  "w4_z02_n160.p_irrig1_droite.states.p_irrig1_droite_ouvre_c");
    InitReadArray(init, "m_irrig1_gauche_panel_video", m_irrig1_gauche_panel_video,
                  "w4_z02_n160.p_irrig1_gauche.states.p_irrig1_gauche_ouvre_c");
    InitReadArray(init, "m_irrig1_milieu_panel_video", m_irrig1_milieu_panel_video,
                  "w4_z02_n160.p_irrig1_milieu.states.p_irrig1_milieu_ouvre_c");
    InitReadArray(init, "m_irrig1_droite_panel_video_kf_maxrail", m_irrig1_droite_panel_video_kf_maxrail,
                  "w4_z02_n160.p_irrig1_droite.states.p_irrig1_droite_ouvre_c.keyframe.frame51");
    InitReadArray(init, "m_irrig1_gauche_panel_video_kf_maxrail", m_irrig1_gauche_panel_video_kf_maxrail,
                  "w4_z02_n160.p_irrig1_gauche.states.p_irrig1_gauche_ouvre_c.keyframe.frame51");
    InitReadArray(init, "m_irrig1_milieu_panel_video_kf_maxrail", m_irrig1_milieu_panel_video_kf_maxrail,
                  "w4_z02_n160.p_irrig1_milieu.states.p_irrig1_milieu_ouvre_c.keyframe.frame51");
    InitReadArray(init, "m_h_quad", m_h_quad, "");
    InitReadArray(init, "m_r_wheel", m_r_wheel, "");
    init.ReadMember("m_railContextualState", m_railContextualState, 4u);
    init.ReadMember("m_railGrabState", m_railGrabState, 5u);
    init.ReadMember("m_layer_default", m_layer_default, ResPtr("w4_z02_n160.layer_default"));
    init.ReadMember("m_layer_r7off_r8off_r9off", m_layer_r7off_r8off_r9off, oxa::BasicString("state_r7off_r8off_r9off"));
    init.ReadMember("m_layer_r7on_r8on_r9on", m_layer_r7on_r8on_r9on, oxa::BasicString("state_default"));
    init.ReadMember("m_layer_r7on_r8on_r9off", m_layer_r7on_r8on_r9off, oxa::BasicString("state_r7on_r8on_r9off"));
    init.ReadMember("m_water_fx", m_water_fx, ResPtr("w4_z02_n160.water_"));
    init.ReadMember("m_water_r9_sound", m_water_r9_sound, ResPtr(""));
    w4_irrigation::OnLoadInitStruct(init);
}

// Pairs each panel with its own videos, indexed by move, so that the three gates can be handled in
// one loop. The panels are held by pointer to the node's members, so the result must not outlive
// the node.
std::array<w4_z02_n160::Gate, 3> w4_z02_n160::Gates()
{
    return {Gate{&m_irrig1_droite_panel, m_irrig1_droite_panel_video},
            Gate{&m_irrig1_gauche_panel, m_irrig1_gauche_panel_video},
            Gate{&m_irrig1_milieu_panel, m_irrig1_milieu_panel_video}};
}

void w4_z02_n160::OnActivate()
{
    for (uint32_t i = 0; i < kWheels; ++i) {
        ConnectHotspot(*this, m_h_quad[i], &w4_z02_n160::OnQuadClick, m_railContextualState);
        Connect(CursorGetSignalRailControlPointChanged(m_r_wheel[i]), this, &w4_z02_n160::OnWheelRailMove);
        Connect(CursorGetSignalRailReleased(m_r_wheel[i]), this, &w4_z02_n160::OnWheelRailRelease);
        CursorRailSetSensitivity(m_r_wheel[i], kZ02N160EverySegment, kWheelSensitivity);
    }
    // The middle gate's video ends a move: heard only while one runs.
    for (uint32_t j = 0; j < kMoves; ++j) {
        // Both handlers hang on the same signal, one for a move run back and one for a move run
        // out. Enabling just the one that fits is what tells the two ends apart.
        auto& ended = VideoGetSignalLastFrame(m_irrig1_milieu_panel_video[j]);
        ConnectDisabled(*this, ended, this, &w4_z02_n160::OnGatesBack);
        ConnectDisabled(*this, ended, this, &w4_z02_n160::OnGatesMoved);
        m_droiteKfFrame[j] = ReadKeyFrame(m_irrig1_droite_panel_video_kf_maxrail[j]);
        m_gaucheKfFrame[j] = ReadKeyFrame(m_irrig1_gauche_panel_video_kf_maxrail[j]);
        m_milieuKfFrame[j] = ReadKeyFrame(m_irrig1_milieu_panel_video_kf_maxrail[j]);
    }
    ConnectDisabled(*this, VideoGetSignalLastFrame(m_eauDroite_panel_video_loop), this, &w4_z02_n160::OnWaterLoopEnd);
    for (const Gate& gate : Gates())
        PanelSetState(*gate.panel, gate.videos[kOpening]);
    for (const Gate& gate : Gates())
        PanelSetState(*gate.panel, gate.videos[kClosing]);

    w4_irrigation::OnActivate();
    // This has to follow the loops above, which leave the closing videos on the panels whatever
    // the saved state is.
    ShowGateState(GetDevice1State());
    VideoSetLooping(m_eauDroite_panel_video_loop, true);
    // With open gates and no water, ShowGateState leaves the effect and the sound alone, so they
    // are switched off here.
    if (!Water()) {
        GeometrySetVisibility(m_water_fx, false);
        SoundStop(m_water_r9_sound);
    }
}

// Frame 1 of a move is how the gates rest before it: closed gates wait on the opening videos, open
// gates on the closing ones.
void w4_z02_n160::ShowGatesAt(uint32_t move)
{
    for (const Gate& gate : Gates())
        PanelSetStateWithKeyFrame(*gate.panel, gate.videos[move], 1u);
}

// The starting frame is shared, but each gate runs to the last frame of its own video, so the
// three may differ in length.
void w4_z02_n160::PlayGates(uint32_t move, uint32_t from)
{
    for (const Gate& gate : Gates())
        VideoPlay(gate.videos[move], from, VideoGetLastFrame(gate.videos[move]));
}

void w4_z02_n160::EnableWheels(bool enable)
{
    for (ResPtr& hotspot : m_h_quad)
        GeometryEnable(hotspot, enable);
}

// Open gates rest the wheels at the end of their travel, closed ones at its
// start, each with room to turn just past half-way.
void w4_z02_n160::SetRails(uint32_t state)
{
    // CheckWheelPosition needs a position strictly past 0.5, so a range that ended there would
    // leave the move uncommitted; 0.55 and 0.45 leave 0.05 beyond it. A state other than kClosed
    // is treated as open.
    for (ResPtr& rail : m_r_wheel) {
        if (state == kClosed) {
            CursorRailSetControlPointPosition(rail, 0.0f);
            CursorRailSetRange(rail, 0.0f, 0.55f);
        } else {
            CursorRailSetControlPointPosition(rail, 1.0f);
            CursorRailSetRange(rail, 0.45f, 1.0f);
        }
    }
}

// Saves the state and brings gates, water, layer and rails in line with it. A value that is
// neither kOpen nor kClosed is stored and saved but changes nothing on screen.
void w4_z02_n160::ShowGateState(uint32_t state)
{
    m_gateState = state;
    SetDevice1State(state);
    if (state == kOpen) {
        ShowGatesAt(kClosing);
        if (Water()) {
            PlayOnPanel(m_eauDroite_panel, m_eauDroite_panel_video_loop);
            LayerSetState(m_layer_default, m_layer_r7on_r8on_r9on);
            GeometrySetVisibility(m_water_fx, true);
            SoundPlay(m_water_r9_sound);
        }
        SetRails(kOpen);
    } else if (state == kClosed) {
        ShowGatesAt(kOpening);
        GeometrySetVisibility(m_water_fx, false);
        SoundStop(m_water_r9_sound);
        SetRails(kClosed);
        if (Water())
            LayerSetState(m_layer_default, m_layer_r7on_r8on_r9off);
    }
}

void w4_z02_n160::OnQuadClick(tavik::Resource* hotspot, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    // Hotspots and rails share their index, so matching the clicked resource by pointer finds the
    // wheel. Gates and rail go back to their resting place before the grab, so the drag starts
    // from frame 1.
    for (uint32_t i = 0; i < kWheels; ++i) {
        if (m_h_quad[i].GetPtr() != hotspot)
            continue;
        const bool open = m_gateState == kOpen;
        ShowGatesAt(open ? kClosing : kOpening);
        CursorRailSetControlPointPosition(m_r_wheel[i], open ? 1.0f : 0.0f);
        CursorRailGrab(m_r_wheel[i], true);
        break;
    }
    ChangeCursorState(m_railGrabState);
}

void w4_z02_n160::OnWheelRailMove(tavik::Resource* rail, float p)
{
    // Half a turn brings the gates to their key frame; the rest of the move
    // plays on its own.
    if (m_gateState == kClosed) {
        // Closed gates start from p = 0: p = 0.25 gives 0.5, half-way between frame 1 and the key
        // frame, and from 0.5 on the key frame is held. The middle gate's key frame serves all
        // three, which keeps them in step.
        const uint32_t key = m_milieuKfFrame[kOpening];
        const uint32_t frame = p < 0.5f ? RailPositionToFrame(1, key, 2.0f * p) : key;
        VideoGoto(m_irrig1_milieu_panel_video[kOpening], frame);
        VideoGoto(m_irrig1_droite_panel_video[kOpening], frame);
        VideoGoto(m_irrig1_gauche_panel_video[kOpening], frame);
    } else {
        const uint32_t key = m_milieuKfFrame[kClosing];
        // Open gates start from p = 1, so the scale is turned round: 1 gives 0, 0.75 gives 0.5,
        // and 0.5 or less holds the key frame.
        const uint32_t frame = p > 0.5f ? RailPositionToFrame(1, key, 2.0f - 2.0f * p) : key;
        for (const Gate& gate : Gates())
            VideoGoto(gate.videos[kClosing], frame);
    }
    CheckWheelPosition(rail, p);
}

// Commits the move once the wheel has crossed half-way; exactly 0.5 commits nothing. The state
// test keeps a move from being committed twice, since the same p no longer fits the branch once
// m_gateState has changed.
void w4_z02_n160::CheckWheelPosition(tavik::Resource* rail, float p)
{
    const ResPtr wheel(rail);
    if (p > 0.5f && m_gateState == kClosed) {
        // Opening.
        const uint32_t current = VideoGetCurrentFrame(m_irrig1_milieu_panel_video[kOpening]);
        // The rail is released while m_gateState still says closed. If the release signal comes
        // during this call, OnWheelRailRelease sees p = 0.52 with closed gates and does nothing;
        // with the state already kOpen it would take this for a wheel let go early and pick the
        // closing videos.
        CursorRailRelease(wheel);
        PlayGates(kOpening, current);
        if (Water()) {
            PlayOnPanel(m_eauDroite_panel, m_eauDroite_panel_video[1]);
            CursorMoveToCenter(kCursorGlide);
        }
        // From here the member tells where the gates are heading; the save keeps the old state
        // until OnGatesMoved calls ShowGateState.
        m_gateState = kOpen;
        EnableConnection(VideoGetSignalLastFrame(m_irrig1_milieu_panel_video[kOpening]), this,
                         &w4_z02_n160::OnGatesMoved);
        EnableWheels(false);
    } else if (p < 0.5f && m_gateState == kOpen) {
        // Closing; the whole frame number, as videos run past 255 frames.
        const uint32_t current = VideoGetCurrentFrame(m_irrig1_milieu_panel_video[kClosing]);
        CursorRailRelease(wheel);
        if (Water()) {
            // The water drains first; its loop's end closes the gates.
            VideoSetLooping(m_eauDroite_panel_video_loop, false);
            VideoSetFPS(m_eauDroite_panel_video_loop, kZ02N160DrainFps);
            EnableConnection(VideoGetSignalLastFrame(m_eauDroite_panel_video_loop), this,
                             &w4_z02_n160::OnWaterLoopEnd);
            // Left for OnWaterLoopEnd, whose argument does not tell it which gate move and water
            // video come next. Until then the gates stay on the frame the wheel brought them to.
            m_closingVideoIndex = kClosing;
            m_eauVideoIndex = 0;
            w4::HideHandForMove();
        } else {
            PlayGates(kClosing, current);
        }
        EnableWheels(false);
        // Enabled with or without water: after a drain it simply waits longer for the middle gate
        // to close.
        EnableConnection(VideoGetSignalLastFrame(m_irrig1_milieu_panel_video[kClosing]), this,
                         &w4_z02_n160::OnGatesMoved);
        m_gateState = kClosed;
    }
}

void w4_z02_n160::OnWheelRailRelease(tavik::Resource*, float p)
{
    // Let go before half-way: the gates run back.
    uint32_t move = kMoves;
    // Closed gates let go at 0.2 give kOpening, open ones at 0.8 give kClosing. A wheel on
    // half-way or past it leaves move at kMoves, and nothing runs back.
    if (p < 0.5f && m_gateState == kClosed)
        move = kOpening;
    else if (p > 0.5f && m_gateState == kOpen)
        move = kClosing;
    if (move == kMoves)
        return;
    ResPtr& middle = m_irrig1_milieu_panel_video[move];
    const uint32_t current = VideoGetCurrentFrame(middle);
    // On frame 1 there is nothing to run back. The return has to come before the wheels are
    // disabled, as no video end would follow to enable them again.
    if (current == 1)
        return;
    EnableWheels(false);
    EnableConnection(VideoGetSignalLastFrame(middle), this, &w4_z02_n160::OnGatesBack);
    for (const Gate& gate : Gates())
        VideoPlayReverse(gate.videos[move], VideoGetCurrentFrame(gate.videos[move]), 1);
}

void w4_z02_n160::OnGatesBack(tavik::Resource* video)
{
    // The side gates may still be running when the middle one signals, so the videos are stopped
    // before the unchanged state is shown again.
    for (const Gate& gate : Gates()) {
        VideoStop(gate.videos[kOpening]);
        VideoStop(gate.videos[kClosing]);
    }
    ShowGateState(m_gateState);
    SetRails(m_gateState);
    EnableWheels(true);
    DisableConnection(VideoGetSignalLastFrame(ResPtr(video)), this, &w4_z02_n160::OnGatesBack);
}

// ShowGateState saves the state that CheckWheelPosition set and puts up the videos of the opposite
// move. The handler then switches itself off, so that a later run back on the same video reaches
// OnGatesBack alone.
void w4_z02_n160::OnGatesMoved(tavik::Resource* video)
{
    if (Water())
        w4::ShowHandAfterMove();
    ShowGateState(m_gateState);
    EnableWheels(true);
    DisableConnection(VideoGetSignalLastFrame(ResPtr(video)), this, &w4_z02_n160::OnGatesMoved);
}

void w4_z02_n160::OnWaterLoopEnd(tavik::Resource*)
{
    ResPtr& middle = m_irrig1_milieu_panel_video[m_closingVideoIndex % kMoves];
    // The middle gate has waited on this frame during the drain, and all three go on from it.
    const uint32_t current = VideoGetCurrentFrame(middle);
    // The loop gets its looping and its pace back here, ready for ShowGateState to play it when
    // the gates are next open.
    VideoSetLooping(m_eauDroite_panel_video_loop, true);
    VideoSetFPS(m_eauDroite_panel_video_loop, kWaterFps);
    DisableConnection(VideoGetSignalLastFrame(m_eauDroite_panel_video_loop), this, &w4_z02_n160::OnWaterLoopEnd);
    ResPtr& water = m_eauDroite_panel_video[m_eauVideoIndex % 2];
    PlayOnPanel(m_eauDroite_panel, water);
    PlayGates(m_closingVideoIndex % kMoves, current);
}

} // namespace ai
