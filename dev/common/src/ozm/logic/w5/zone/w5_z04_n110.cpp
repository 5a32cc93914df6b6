// World 5, zone 4, node 110: the microscope and the character's leaving
// scene at the vivarium.
#include <ozm_ai_w5/w5_z04.h>

#include "../core/LiveAction.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <cstring>

namespace ai {

namespace {

constexpr const char* kOntoHer = "lookat_generic";
constexpr const char* kAway = "lookat";
// The one look-at whose end gives control back to the player, in OnLookAtEnd.
constexpr const char* kPart2 = "lookat_ilvanne_part2";
// Where the camera turns while she plays, and toward her leaving.
constexpr float kAwayYaw = 273.5f;
constexpr float kAwayPitch = -10.5f;
// A yaw without a pitch: OnSceneEnd takes the pitch from her panel.
constexpr float kPart2Yaw = 156.0f;

} // namespace

Ai* w5_z04_n110::Create() { return CreateLogic<w5_z04_n110>(); }

// Tells whether the lever has been pulled far enough to change the lens. Vertices count from 0, so
// the share stays below 1 even at the end of the rail: with 10 vertices the last one gives 9 / 10
// = 0.9. The casts keep that from becoming an integer 0, and a rail with no vertices counts as not
// pulled.
bool w5_z04_n110::IsFullPull(uint32_t vertex, uint32_t vertices)
{
    return vertices > 0 && static_cast<float>(vertex) / static_cast<float>(vertices) >= kPullShare;
}

void w5_z04_n110::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_ilv_panel", m_ilv_panel, ResPtr("w5_z04_n110.p_ilv"));
    // [0] and [1] are alternatives, chosen by whether the butterflies are out; both continue into
    // [2], her leaving.
    InitReadArray(init, "m_ilv_panel_state", m_ilv_panel_state, "w5_z04_n110.p_ilv.states.p_ilv_s06_p04");
    init.ReadMember("m_ilvanneAtVivarium_variable", m_ilvanneAtVivarium_variable,
                    ResPtr("global.state.live_action_welkmoor.ilvanne_at_vivarium"));
    init.ReadMember("m_ilvanneInGarden2_variable", m_ilvanneInGarden2_variable,
                    ResPtr("global.state.live_action_welkmoor.ilvanne_in_garden2"));
    init.ReadMember("m_butterflysOut_variable", m_butterflysOut_variable,
                    ResPtr("global.state.welkmoor_general.butterflys_out"));
    InitReadArray(init, "m_hotspots", m_hotspots, "w5_z04_n110.h_to_w5_z04_n090");
    init.ReadMember("m_microscope_panel", m_microscope_panel, ResPtr("w5_z04_n110.p_microscope"));
    init.ReadMember("m_microscope_panel_state", m_microscope_panel_state,
                    ResPtr("w5_z04_n110.p_microscope.states.p_microscope_tourne1_t"));
    // One key frame per lens, in lens order, because m_lensState is the index.
    InitReadArray(init, "m_microscope_panel_state_kf", m_microscope_panel_state_kf,
                  "w5_z04_n110.p_microscope.states.p_microscope_tourne1_t.keyframe.frame0");
    init.ReadMember("m_lever_panel", m_lever_panel, ResPtr("w5_z04_n110.p_manette"));
    init.ReadMember("m_lever_panel_state", m_lever_panel_state, ResPtr("w5_z04_n110.p_manette.states.p_manette_pivote_c"));
    // Marks the end of the lever's pull: dragging moves its video between frame 1 and this frame,
    // and the frames after it are played when the turret wraps.
    init.ReadMember("m_lever_panel_state_kf", m_lever_panel_state_kf,
                    ResPtr("w5_z04_n110.p_manette.states.p_manette_pivote_c.keyframe.frame34"));
    init.ReadMember("m_microscopeRail", m_microscopeRail, ResPtr("w5_z04_n110.r_micros"));
    init.ReadMember("m_microscopeHotspot", m_microscopeHotspot, ResPtr("w5_z04_n110.h_micros"));
    init.ReadMember("m_lensState_variable", m_lensState_variable,
                    ResPtr("global.state.welkmoor_general.microscope_lens_state"));
    init.ReadMember("m_microscopeSubnode", m_microscopeSubnode, oxa::BasicString("w5_z04_n112"));
    InitReadArray(init, "m_vertexForLensState", m_vertexForLensState, uint8_t(1));
    init.ReadMember("cursorStateMicroscopeContextual", m_cursorStateMicroscopeContextual, 4u);
    init.ReadMember("cursorStateMicroscopeGrab", m_cursorStateMicroscopeGrab, 6u);
    init.ReadMember("m_hotspotTo112", m_hotspotTo112, ResPtr("w5_z04_n110.h_to_w5_z04_n112"));
    init.ReadMember("m_hotspotTo113", m_hotspotTo113, ResPtr("w5_z04_n110.h_to_w5_z04_n113"));
    init.ReadMember("m_hotspotTo114", m_hotspotTo114, ResPtr("w5_z04_n110.h_to_w5_z04_n114"));
    init.ReadMember("m_liveActionFrameReturnOnIlv", m_liveActionFrameReturnOnIlv, 120u);
}

// Switches the connection that OnActivate makes and does not create one, so it has to run after
// it. It is off from a release until OnLeverLastFrame, which keeps a new pull from starting while
// the lever is still moving.
void w5_z04_n110::EnableClick(bool enable)
{
    if (enable)
        EnableConnection(GeometryGetSignalCursorClick(m_microscopeHotspot), this, &w5_z04_n110::OnRailCursorClick);
    else
        DisableConnection(GeometryGetSignalCursorClick(m_microscopeHotspot), this, &w5_z04_n110::OnRailCursorClick);
}

// On while the lever plays after a release and off otherwise, so that dragging the lever does not
// lead to OnLeverLastFrame.
void w5_z04_n110::EnableLeverEnd(bool enable)
{
    if (enable)
        EnableConnection(VideoGetSignalLastFrame(m_lever_panel_state), this, &w5_z04_n110::OnLeverLastFrame);
    else
        DisableConnection(VideoGetSignalLastFrame(m_lever_panel_state), this, &w5_z04_n110::OnLeverLastFrame);
}

// Sets up both halves of the node, her scene and the microscope. While she is at the vivarium the
// scene is armed and the microscope is unusable; it becomes usable when she has left.
void w5_z04_n110::OnActivate()
{
    Connect(OrientationGetSignalEndOfLookAt(), this, &w5_z04_n110::OnLookAtEnd);
    VariableGetValue(m_ilvanneAtVivarium_variable, m_ilvanneAtVivarium);
    VariableGetValue(m_butterflysOut_variable, m_butterflysOut);
    if (m_ilvanneAtVivarium) {
        m_start.Arm<&w5_z04_n110::OnStart>(*this, 5);
        m_microscopeUsable = false;
        PanelSetState(m_ilv_panel, m_butterflysOut ? m_ilv_panel_state[0] : m_ilv_panel_state[1]);
    } else {
        m_microscopeUsable = true;
    }

    ConnectCursorClick(*this, m_microscopeHotspot, &w5_z04_n110::OnRailCursorClick, m_cursorStateMicroscopeContextual);
    if (m_microscopeUsable)
        EnableClick(true);
    Connect(CursorGetSignalGrabRail(), this, &w5_z04_n110::OnGrabRail);
    Connect(CursorGetSignalRailControlPointChanged(m_microscopeRail), this, &w5_z04_n110::OnRailMove);
    Connect(CursorGetSignalRailReleased(m_microscopeRail), this, &w5_z04_n110::OnRailRelease);
    Connect(CursorGetSignalRailControlPointAtVertex(m_microscopeRail), this, &w5_z04_n110::OnRailVertex);
    Connect(VideoGetSignalLastFrame(m_microscope_panel_state), this, &w5_z04_n110::OnMicroscopeLastFrame);
    // Connected but kept silent; OnRailRelease switches it on when the turret completes its turn.
    DisableConnection(VideoGetSignalLastFrame(m_microscope_panel_state), this, &w5_z04_n110::OnMicroscopeLastFrame);
    Connect(VideoGetSignalLastFrame(m_lever_panel_state), this, &w5_z04_n110::OnLeverLastFrame);
    EnableLeverEnd(false);

    m_railGrabbed = false;
    m_leverReset = false;
    // Turns the key frames into frame numbers once, for OnRailMove and OnRailRelease to use as
    // positions and targets.
    for (uint8_t lens = 0; lens < kLenses; ++lens)
        VariableGetValue(m_microscope_panel_state_kf[lens], m_lensFrame[lens]);
    VariableGetValue(m_lever_panel_state_kf, m_leverKeyFrame);
    // The lens indexes the turret's key frames: a save holding any other
    // value starts from the first lens.
    ReadSavedValue(m_lensState_variable, m_lensState, 0, kLenses - 1, 0);

    // Needs the lens value read just above to be within range, as it is used here as an index. The
    // turret then appears at the lens the player left it on.
    PanelSetStateWithKeyFrame(m_microscope_panel, m_microscope_panel_state, m_microscope_panel_state_kf[m_lensState]);
    PanelSetState(m_lever_panel, m_lever_panel_state);
    // Comes last because it depends on the lens, the grab flag and both scene flags set above.
    UpdateSubnodeHotspots();
}

// The lens lives in the member while the node is active, and is stored here and in ResPause.
void w5_z04_n110::OnDesactivate() { VariableSetValue(m_lensState_variable, m_lensState); }

void w5_z04_n110::ResPause()
{
    Ai::ResPause();
    // Written before the save point is taken, so that the save holds the current lens.
    VariableSetValue(m_lensState_variable, m_lensState);
    TakeSavePoint();
}

// The single place that decides which sub-node can be entered. It must be called after a change to
// the lens or the grab; with the rail held, her scene pending or the microscope unusable, all
// three are closed.
void w5_z04_n110::UpdateSubnodeHotspots()
{
    const bool open = m_microscopeUsable && !m_ilvanneAtVivarium && !m_railGrabbed;
    // Lens 1 shows sub-node 112, lens 0 sub-node 113, lens 2 sub-node 114.
    HotspotEnable(m_hotspotTo112, open && m_lensState == 1);
    HotspotEnable(m_hotspotTo113, open && m_lensState == 0);
    HotspotEnable(m_hotspotTo114, open && m_lensState == 2);
}

// --- Her scene.

void w5_z04_n110::OnStart()
{
    // All three scenes report their end to one handler, while the frame handler is connected to
    // the two openings alone.
    for (ResPtr& scene : m_ilv_panel_state)
        Connect(VideoGetSignalLastFrame(scene), this, &w5_z04_n110::OnSceneEnd);
    Connect(VideoGetSignalFrameChange(m_ilv_panel_state[0]), this, &w5_z04_n110::OnSceneFrame);
    Connect(VideoGetSignalFrameChange(m_ilv_panel_state[1]), this, &w5_z04_n110::OnSceneFrame);
    // Closes the exits for the length of the scene, since OnStart is armed only while she is here.
    for (ResPtr& hotspot : m_hotspots)
        HotspotEnable(hotspot, !m_ilvanneAtVivarium);
    UpdateSubnodeHotspots();
    m_lookAts.Start(kOntoHer, m_ilv_panel, 0.5f);
    FadeHand(false);
    // The player stays without control through the first two camera turns, until the third has
    // ended.
    w5::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    AfxDepthOfFieldModifyFocusBegin(m_ilv_panel);
    VideoPlay(m_butterflysOut ? m_ilv_panel_state[0] : m_ilv_panel_state[1]);
}

// Sends the camera away from her partway through the opening scene. With the default of 120, frame
// 121 is the first to do it, and the greater-than test still works if that frame is skipped.
void w5_z04_n110::OnSceneFrame(tavik::Resource*, uint32_t frame)
{
    if (frame <= m_liveActionFrameReturnOnIlv)
        return;
    // Both connections are dropped after this, as otherwise each later frame would start the turn
    // again.
    m_lookAts.Start(kAway, kAwayYaw, kAwayPitch, 1.0f);
    // The camera turns away once.
    DisableConnection(VideoGetSignalFrameChange(m_ilv_panel_state[0]), this, &w5_z04_n110::OnSceneFrame);
    DisableConnection(VideoGetSignalFrameChange(m_ilv_panel_state[1]), this, &w5_z04_n110::OnSceneFrame);
}

// Called twice in the course of the scene: the end of either opening starts her leaving and the
// last camera turn, and the end of the leaving frees the node.
void w5_z04_n110::OnSceneEnd(tavik::Resource* video)
{
    if (m_ilv_panel_state[0] == video || m_ilv_panel_state[1] == video) {
        PanelSetState(m_ilv_panel, m_ilv_panel_state[2]);
        VideoPlay(m_ilv_panel_state[2]);
        m_lookAts.Start(kPart2, kPart2Yaw, PanelGetPitch(m_ilv_panel), 1.0f);
        return;
    }
    if (m_ilv_panel_state[2] != video)
        return;
    // Cleared before the hotspots are updated. Its variable follows below, so that a new
    // activation makes the microscope usable at once and does not arm the scene again.
    m_ilvanneAtVivarium = false;
    for (ResPtr& hotspot : m_hotspots)
        HotspotEnable(hotspot, true);
    // Still all off: the microscope becomes usable only below.
    UpdateSubnodeHotspots();
    VariableSetValue(m_ilvanneAtVivarium_variable, false);
    VariableSetValue(m_ilvanneInGarden2_variable, true);
    m_microscopeUsable = true;
    AfxDepthOfFieldModifyFocusEnd();
    FadeHand(true);
}

void w5_z04_n110::OnLookAtEnd(const oxa::BasicString& name)
{
    // TakeEnd stands first so that it is asked about the other two turns as well, although their
    // ends leave the mode unchanged.
    if (m_lookAts.TakeEnd(name) && std::strcmp(name.c_str(), kPart2) == 0)
        w5::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
}

// --- The lever and the turret.

void w5_z04_n110::OnRailCursorClick(tavik::Resource*, bool& handled, bool& stop)
{
    // During her scene the click is not taken: the method returns before handled and stop are
    // passed on.
    if (!m_microscopeUsable)
        return;
    TakeClick(handled, stop);
    CursorRailGrab(m_microscopeRail, true);
}

// The sub-nodes close as soon as the lever is held, because the lens may change before it is let
// go.
void w5_z04_n110::OnGrabRail(tavik::Resource*)
{
    m_railGrabbed = true;
    UpdateSubnodeHotspots();
    ChangeCursorState(m_cursorStateMicroscopeGrab);
}

// While the player pulls, one rail position drives both videos: the lever between frame 1 and its
// key frame, the turret from the current lens.
void w5_z04_n110::OnRailMove(tavik::Resource*, float position)
{
    // This move comes from OnLeverLastFrame and not from the player. The flag is used up by it,
    // and the turret is left alone, since it may still be playing toward its lens.
    if (m_leverReset) {
        m_leverReset = false;
        VideoGoto(m_lever_panel_state, RailPositionToFrame(1, m_leverKeyFrame, position));
        return;
    }
    VideoGoto(m_microscope_panel_state,
              RailPositionToKeyFrameSpan(m_microscope_panel_state, m_lensFrame, m_lensState, position));
    VideoGoto(m_lever_panel_state, RailPositionToFrame(1, m_leverKeyFrame, position));
}

void w5_z04_n110::OnRailVertex(tavik::Resource*, uint32_t vertex, float)
{
    if (!IsFullPull(vertex, CursorRailGetNumberOfVertices(m_microscopeRail)))
        return;
    // Has to precede the release, which picks the turret's target from the new value. From lens 0
    // the target becomes lens 1; from lens 2 the value is briefly 3, which the release turns into
    // 0.
    ++m_lensState;
    // Needed here for the wrap, because that branch of OnRailRelease returns without switching it
    // on, and the rail would then not be put back.
    EnableLeverEnd(true);
    EnableClick(false);
    // The release runs inside this call. It plays the lever back to rest
    // unless the turret wraps past its third lens, when the lever plays on
    // from the end of its pull instead: the forward play is started only
    // then, so that the lever's video holds one play, never two started in
    // one frame.
    CursorRailRelease(m_microscopeRail);
    // After the increment a 0 can come only from the wrap in OnRailRelease, so this tests for
    // exactly that case.
    if (m_lensState == 0)
        VideoPlay(m_lever_panel_state, m_lever_panel_state_kf, VideoGetLastFrame(m_lever_panel_state));
}

// Runs both when the player lets go early and when OnRailVertex releases after a full pull. The
// lever returns to rest, and the turret goes to the frame of the current lens, which is the old
// one after a short pull and the next one after a full pull.
void w5_z04_n110::OnRailRelease(tavik::Resource*, float)
{
    m_railGrabbed = false;
    UpdateSubnodeHotspots();
    // Both positions are read before any play is started, since they are the starting points of
    // those plays.
    const uint32_t turret = VideoGetCurrentFrame(m_microscope_panel_state);
    const uint32_t lever = VideoGetCurrentFrame(m_lever_panel_state);
    // Lens 2 plus one pull gives 3. That is no valid index, so it is reset here before m_lensFrame
    // is read, and the turret plays on to its last frame instead of to a key frame.
    if (m_lensState >= kLenses) {
        // The third pull: the turret completes its turn to the first lens.
        m_lensState = 0;
        VideoPlay(m_microscope_panel_state, turret, VideoGetLastFrame(m_microscope_panel_state));
        EnableConnection(VideoGetSignalLastFrame(m_microscope_panel_state), this, &w5_z04_n110::OnMicroscopeLastFrame);
        EnableClick(false);
        return;
    }
    EnableLeverEnd(true);
    VideoPlayReverse(m_lever_panel_state, lever, 1);
    const uint32_t lensFrame = m_lensFrame[m_lensState];
    // Suppose lens 0 is at frame 10 and lens 1 at 40. Letting go at 25 keeps lens 0 and plays back
    // to 10; a full pull released at 38 has lens 1 as its target and plays on to 40. A turret
    // already on its frame is not played.
    if (turret < lensFrame) {
        VideoPlay(m_microscope_panel_state, turret, lensFrame);
        EnableClick(false);
    } else if (turret > lensFrame) {
        EnableClick(false);
        VideoPlayReverse(m_microscope_panel_state, turret, lensFrame);
    }
}

void w5_z04_n110::OnLeverLastFrame(tavik::Resource*)
{
    // Putting the rail back on its first vertex moves it at once: the move
    // handler then only sets the lever's video back to rest.
    m_leverReset = true;
    // The drag starts from vertex 0 again, so the next pull has the whole rail ahead of it.
    CursorRailSetControlPointPositionOnVertex(m_microscopeRail, 0);
    UpdateSubnodeHotspots();
    // The lever is at rest: its end signal goes quiet until the next release, and the handle can
    // be clicked again.
    EnableLeverEnd(false);
    EnableClick(true);
}

// Works once per full turn: it switches itself off, and the next wrap in OnRailRelease switches it
// on again.
void w5_z04_n110::OnMicroscopeLastFrame(tavik::Resource*)
{
    DisableConnection(VideoGetSignalLastFrame(m_microscope_panel_state), this, &w5_z04_n110::OnMicroscopeLastFrame);
}

} // namespace ai
