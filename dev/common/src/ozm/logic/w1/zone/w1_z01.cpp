// The node logic of world 1, zone 1.
#include <ozm_ai_w1/w1_z01.h>

#include "../core/LinkingBook.h"
#include "../core/UserControlsAccess.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/SavedValue.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/AiZip.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Lightset.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/VideoMarker.h>
#include <ozm_aisdk/Warning.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/InterpolatorVolm.h>

#include <cstdint>
#include <iterator>
#include <memory>

namespace ai {

namespace {

constexpr uint32_t kZone01World = 1;
constexpr uint32_t kZone01Number = 1;
// The context-activate signal is heard after the framework's own level.
constexpr uint32_t kZone01ContextLevel = 1;

// The hand over a control to grab, and while the bridge handle is held.
constexpr auto kZone01OverControlCursor = static_cast<AiUserControls::CursorState>(4);
constexpr uint32_t kHoldingHandleCursor = 5;

// Does nothing when no AiUserControls instance exists, so callers need no check of their own. The
// same guard is repeated wherever this code reaches for the controls directly.
void ChangeCursor(AiUserControls::CursorState state)
{
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().CursorChangeState(state);
}

} // namespace

// --- Three-way bridge --------------------------------------------------------

namespace {

// The rail runs from 0 to 1, and the handle rests in the middle so that it can be pushed towards 0
// or pulled towards 1. The thresholds below are positions on that same scale and are compared with
// the position passed to OnFollow.
constexpr float kRest = 0.5f;
// Back near the centre the handle may move the bridge again.
constexpr float kUnlockLow = 0.45f;
constexpr float kUnlockHigh = 0.55f;
// The ends that move the bridge.
constexpr float kPushEnd = 0.05f;
constexpr float kPullEnd = 0.95f;
// One rail length a second.
constexpr float kGlideSpeed = 1.0f;
constexpr uint32_t kGlowMoving = 1;
constexpr uint32_t kGlowResting = 0;

} // namespace

TreeWayBridge::~TreeWayBridge() = default;

void TreeWayBridge::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_LeverGrabGeometry", m_LeverGrabGeometry, ResPtr("?"));
    init.ReadMember("m_LeverGrabHotspot", m_LeverGrabHotspot, ResPtr("?"));
    init.ReadMember("m_LeverPanel", m_LeverPanel, ResPtr("?"));
    init.ReadMember("m_LeverVideo", m_LeverVideo, ResPtr("?"));
    // The delta must stay below 0.45. Refresh stops the blocked side at 0.5 minus or plus this
    // value, and OnFollow reacts at 0.05 and 0.95. With 0.15 the blocked side ends at 0.35 or
    // 0.65, well short of both.
    init.ReadMember("m_LeverBlockedDelta", m_LeverBlockedDelta, 0.15f);
    init.ReadMember("m_hotspotToRight", m_hotspotToRight, ResPtr("?"));
    init.ReadMember("m_hotspotToLeft", m_hotspotToLeft, ResPtr("?"));
    init.ReadMember("m_bridgeAtRight_variable", m_bridgeAtRight_variable, ResPtr("?"));
    init.ReadMember("m_handle_glow_interpolator", m_handle_glow_interpolator, ResPtr("?"));
    LoadBridgeMembers(init);
}

// Kept apart from the other reads because the views store the bridge differently. This version
// takes one panel with two videos, while w1_z01_n200 has its own version that takes several panels
// with two videos apiece.
void TreeWayBridge::LoadBridgeMembers(InitStruct& init)
{
    init.ReadMember("m_bridge_panel", m_bridge_panel, ResPtr("?"));
    InitReadArray(init, "m_bridge_panel_state", m_bridge_panel_state, "?");
}

// The saved variable is the one record of the bridge's side that the three views go by. The
// fallback is false, so a bridge with no saved value stands at the left.
bool TreeWayBridge::ReadBridgeAtRight()
{
    bool atRight = false;
    ReadSavedValue(m_bridgeAtRight_variable, atRight, false);
    return atRight;
}

// Video 0 carries the bridge from right to left and video 1 from left to right. The panel is
// therefore given the video that starts from the present side: 0 when the bridge is at the right,
// 1 when it is at the left.
void TreeWayBridge::ConnectBridgeVideos()
{
    for (ResPtr& video : m_bridge_panel_state)
        Connect(VideoGetSignalLastFrame(video), this, &TreeWayBridge::OnBridgeVideoEnd);
    const bool atRight = ReadBridgeAtRight();
    m_bridgeAtLeft = !atRight;
    PanelSetState(m_bridge_panel, m_bridge_panel_state[atRight ? 0 : 1]);
}

void TreeWayBridge::PlayBridgeVideo(uint32_t index)
{
    // The mask keeps the index at 0 or 1, the two directions of travel.
    ResPtr& video = m_bridge_panel_state[index & 1u];
    PanelSetState(m_bridge_panel, video);
    VideoPlay(video);
}

// The view mode is stored first because Refresh picks the hotspots and the handle's range from it.
// The handle is put at rest before Refresh sets the range, and both ranges Refresh can choose
// contain that centre position.
void TreeWayBridge::ActivateBridge(ViewMode mode)
{
    m_viewMode = mode;
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().ConnectContextualClick(GeometryGetSignalCursorClick(m_LeverGrabHotspot), this,
                                                             &TreeWayBridge::OnGrab, m_LeverGrabHotspot,
                                                             kZone01OverControlCursor);
    PanelSetState(m_LeverPanel, m_LeverVideo);
    Connect(CursorGetSignalRailControlPointChanged(m_LeverGrabGeometry), this, &TreeWayBridge::OnFollow);
    Connect(CursorGetSignalRailReleased(m_LeverGrabGeometry), this, &TreeWayBridge::OnRelease);
    CursorRailSetControlPointPosition(m_LeverGrabGeometry, kRest);
    Refresh();
    ConnectBridgeVideos();
}

// The three node logics share this check and differ in the node number and view mode they pass.
// Until the matching activation is heard nothing is connected, so the bridge handlers stay silent
// in the other nodes.
void TreeWayBridge::ActivateIfOwnNode(uint32_t world, uint32_t zone, uint32_t node, uint32_t own, ViewMode mode)
{
    // Another node's activation (the bridge is seen from three) changes
    // nothing.
    if (world == kZone01World && zone == kZone01Number && node == own)
        ActivateBridge(mode);
}

// Brings hotspots and handle into line with the saved side. It runs on activation and again when a
// move has finished, which also undoes the two temporary measures of a move: the hotspots switched
// off by Toggle and the narrow range set by OnFollow.
void TreeWayBridge::Refresh()
{
    const bool atRight = ReadBridgeAtRight();
    m_bridgeAtLeft = !atRight;
    // Each view touches just the hotspots it offers: N210 has both directions, N230 the one to the
    // right and N200 the one to the left. A direction is open when the bridge does not already
    // stand on that side.
    if (m_viewMode == VIEW_N210 || m_viewMode == VIEW_N230)
        HotspotEnable(m_hotspotToRight, !atRight);
    if (m_viewMode == VIEW_N210 || m_viewMode == VIEW_N200)
        HotspotEnable(m_hotspotToLeft, atRight);
    // The handle travels fully only to the end that moves the bridge;
    // towards the other it stops the blocked delta past the centre.
    const float delta = m_LeverBlockedDelta;
    // N210 looks at the handle the other way round from the other two views. With the bridge at
    // the right, N210 moves it at the high end, so the range is 0.35 to 1 for a delta of 0.15.
    // N230 and N200 then move it at the low end, with a range of 0 to 0.65.
    const bool highEndMoves = (m_viewMode == VIEW_N210 && atRight) || (m_viewMode != VIEW_N210 && !atRight);
    if (highEndMoves)
        CursorRailSetRange(m_LeverGrabGeometry, kRest - delta, 1.0f);
    else
        CursorRailSetRange(m_LeverGrabGeometry, 0.0f, kRest + delta);
}

// Records the new side before the video has shown it, so leaving during the move still saves the
// destination. Both directions are closed here and stay closed until OnBridgeMoved calls Refresh.
void TreeWayBridge::Toggle()
{
    m_bridgeAtLeft = !m_bridgeAtLeft;
    VariableSetValue(m_bridgeAtRight_variable, !m_bridgeAtLeft);
    if (m_viewMode == VIEW_N210 || m_viewMode == VIEW_N230)
        HotspotEnable(m_hotspotToRight, false);
    if (m_viewMode == VIEW_N210 || m_viewMode == VIEW_N200)
        HotspotEnable(m_hotspotToLeft, false);
    // Without the lock each further position change at the end of the rail would toggle the bridge
    // again, as OnFollow runs on every movement of the handle.
    m_leverLocked = true;
}

// The type check goes with the existence check because InterpolatorVolmCurrentAnim is meant for an
// InterpolatorVolm, while the member can be set to another resource through the init data.
void TreeWayBridge::SetGlow(uint32_t animation)
{
    // The glow only shows the move: without one the bridge still moves.
    if (m_handle_glow_interpolator.Exist() &&
        m_handle_glow_interpolator.IsInstanceOf(tavik::InterpolatorVolm::GetStaticType()))
        InterpolatorVolmCurrentAnim(m_handle_glow_interpolator, animation);
}

void TreeWayBridge::OnGrab(tavik::Resource*, bool& handled, bool& stop)
{
    RailLeverGrab(m_LeverGrabGeometry, kHoldingHandleCursor);
    handled = true;
    stop = true;
}

// Runs on every handle movement and is the place where a move begins. The lever picture follows
// the handle even while the lock is on. The lock is cleared between 0.45 and 0.55, so a second
// move needs a trip back through the centre first.
void TreeWayBridge::OnFollow(tavik::Resource*, float position)
{
    VideoGotoFloat(m_LeverVideo, position);
    if (position >= kUnlockLow && position <= kUnlockHigh)
        m_leverLocked = false;
    if (m_leverLocked)
        return;
    const float delta = m_LeverBlockedDelta;
    if (position <= kPushEnd) {
        SetGlow(kGlowMoving);
        Toggle();
        // At the low end N210 sends the bridge from left to right, which is video 1, while the
        // other views send it from right to left, which is video 0. The high end below is the
        // mirror image.
        PlayBridgeVideo(m_viewMode == VIEW_N210 ? 1 : 0);
        // Holds the handle near the end it has reached while the bridge travels. With a delta of
        // 0.15 it can move between 0 and 0.15, which is outside the unlocking band, so the lock
        // survives until Refresh widens the range.
        CursorRailSetRange(m_LeverGrabGeometry, 0.0f, delta);
    } else if (position >= kPullEnd) {
        SetGlow(kGlowMoving);
        Toggle();
        PlayBridgeVideo(m_viewMode == VIEW_N210 ? 0 : 1);
        CursorRailSetRange(m_LeverGrabGeometry, 1.0f - delta, 1.0f);
    }
}

void TreeWayBridge::OnRelease(tavik::Resource*, float)
{
    ChangeCursor(kZone01OverControlCursor);
    // A handle that moved the bridge stays at its end until the bridge has
    // come to rest.
    if (!m_leverLocked)
        CursorRailMoveTo(m_LeverGrabGeometry, kRest, kGlideSpeed);
}

void TreeWayBridge::OnBridgeVideoEnd(tavik::Resource*) { OnBridgeMoved(); }

// Common end of a move, reached from the single video here and from the last segment in
// w1_z01_n200. Refresh has to come before the glide: it replaces the narrow range at the rail's
// end with one that contains the centre.
void TreeWayBridge::OnBridgeMoved()
{
    Refresh();
    // The glide back through the centre unlocks the handle.
    CursorRailMoveTo(m_LeverGrabGeometry, kRest, kGlideSpeed);
    SetGlow(kGlowResting);
}

Ai* w1_z01_n210::Create() { return CreateLogic<w1_z01_n210>(); }

void w1_z01_n210::OnActivate()
{
    // Activation of the logic does not tell which node is being entered. That comes with the
    // context signal, whose world, zone and node are checked before the bridge is set up. The
    // other two bridge nodes do the same.
    Connect(ContextGetSignalActivate(), this, &w1_z01_n210::OnContextActivated, kZone01ContextLevel);
}

void w1_z01_n210::OnContextActivated(uint32_t world, uint32_t zone, uint32_t node)
{
    ActivateIfOwnNode(world, zone, node, 210, VIEW_N210);
}

Ai* w1_z01_n230::Create() { return CreateLogic<w1_z01_n230>(); }

void w1_z01_n230::OnActivate()
{
    Connect(ContextGetSignalActivate(), this, &w1_z01_n230::OnContextActivated, kZone01ContextLevel);
}

void w1_z01_n230::OnContextActivated(uint32_t world, uint32_t zone, uint32_t node)
{
    ActivateIfOwnNode(world, zone, node, 230, VIEW_N230);
}

Ai* w1_z01_n200::Create() { return CreateLogic<w1_z01_n200>(); }

void w1_z01_n200::OnActivate()
{
    Connect(ContextGetSignalActivate(), this, &w1_z01_n200::OnContextActivated, kZone01ContextLevel);
}

void w1_z01_n200::OnContextActivated(uint32_t world, uint32_t zone, uint32_t node)
{
    ActivateIfOwnNode(world, zone, node, 200, VIEW_N200);
}

// From this view the bridge crosses several panels. The videos are indexed first by panel, then by
// move, where move 0 goes from right to left and move 1 from left to right.
void w1_z01_n200::LoadBridgeMembers(InitStruct& init)
{
    InitReadArray(init, "m_BridgePanel", m_BridgePanel, "?");
    InitReadArray(init, "m_BridgeVideo", m_BridgeVideo, "?");
}

// Every segment video reports to the same handler, which finds out from the video itself what
// comes next. The panel prepared here is the one where the coming move begins: panel 0 for a
// bridge at the right, panel 2 for one at the left.
void w1_z01_n200::ConnectBridgeVideos()
{
    for (auto& panelVideos : m_BridgeVideo)
        for (ResPtr& video : panelVideos)
            Connect(VideoGetSignalLastFrame(video), this, &w1_z01_n200::OnSegmentEnd);
    const bool atRight = ReadBridgeAtRight();
    m_bridgeAtLeft = !atRight;
    if (atRight)
        PanelSetState(m_BridgePanel[0], m_BridgeVideo[0][0]);
    else
        PanelSetState(m_BridgePanel[2], m_BridgeVideo[2][1]);
}

// Translates the two directions of the base class into the first segment of a chain. Index 0
// starts at panel 0 with move 0, and index 1 starts at panel 2 with move 1. In both cases the
// middle panel is hidden at the start.
void w1_z01_n200::PlayBridgeVideo(uint32_t index)
{
    if (index == 0)
        PlayBridgeSegment(0, 0, 1);
    else
        PlayBridgeSegment(2, 1, 1);
}

// The new panel gets its picture and starts playing before the other one is hidden, so the panel
// just left stays in view until its successor has been set up.
void w1_z01_n200::PlayBridgeSegment(uint32_t panel, uint32_t move, uint32_t hidden)
{
    ResPtr& video = m_BridgeVideo[panel][move];
    PanelSetState(m_BridgePanel[panel], video);
    VideoPlay(video);
    GeometrySetVisibility(m_BridgePanel[hidden], false);
}

// Finds the finished video in the table and starts the segment that follows. For move 0, the end
// on panel 0 plays panel 1 and hides 0, the end there plays panel 2 and hides 1, and the end on
// panel 2 finishes the move. A video outside the table changes nothing.
void w1_z01_n200::OnSegmentEnd(tavik::Resource* video)
{
    // Move 0 runs the panels 0, 1, 2; move 1 runs them 2, 1, 0.
    struct Next {
        uint32_t panel;
        uint32_t move;
        int32_t nextPanel; // -1: the bridge has moved
        // Has no effect in the two closing entries, where no further segment is played.
        uint32_t hidden;
    };
    static constexpr Next kChain[] = {{0, 0, 1, 0}, {1, 0, 2, 1}, {2, 0, -1, 0},
                                      {2, 1, 1, 2}, {1, 1, 0, 1}, {0, 1, -1, 0}};
    for (const Next& step : kChain) {
        if (!(m_BridgeVideo[step.panel][step.move] == video))
            continue;
        if (step.nextPanel < 0)
            OnBridgeMoved();
        else
            PlayBridgeSegment(static_cast<uint32_t>(step.nextPanel), step.move, step.hidden);
        return;
    }
}

// --- Elevator landings ---------------------------------------------------------

namespace {

constexpr const char* kFromCabin = "w1_z01_n290";
constexpr const char* kFromN041 = "w1_z01_n041";
constexpr uint32_t kClockTick = 1000;
constexpr float kZone01LookSpeed = 0.7f;
constexpr float kCentreSpeed = 2.0f;
constexpr uint32_t kLightFlashing = 1;
constexpr uint32_t kLightIdle = 0;

// The landings, the library and the iris use this in pairs: mode 3 with the hand hidden while the
// camera turns by itself, then mode 0 with the hand shown when the turn has ended. A handler that
// starts a turn depends on its OnLookAtEnd to give control back.
void SetControlsMode(AiUserControls::GameMode mode, bool showHand)
{
    if (!AiUserControls::HasInstance())
        return;
    AiUserControls& controls = AiUserControls::GetInstance();
    controls.ShowHand(showHand, false);
    controls.SetMode(mode);
}

// The text is emptied first, so an absent variable yields an empty string and not the text of an
// earlier read. The callers compare it with node names, and an empty text matches none of them.
void ReadText(const ResPtr& variable, oxa::BasicString& out)
{
    out.clear();
    ResPtr handle(variable);
    if (handle.Exist())
        VariableGetValue(handle, out);
}

} // namespace

// Just the first door reports its end, although two doors play. OnDoorEnd flips the open state on
// every call, so connecting both would flip it twice for one movement.
void ElevatorLanding::ConnectLanding()
{
    Connect(VideoGetSignalLastFrame(DoorVideo(0)), this, &ElevatorLanding::OnDoorEnd);
    Connect(CursorGetSignalRailReleased(m_rail), this, &ElevatorLanding::OnRailReleased);
    Connect(VideoGetSignalLastFrame(m_lever_panel_state), this, &ElevatorLanding::OnLeverEnd);
    Connect(m_clock, this, &ElevatorLanding::OnTick);
    m_clock.SetTick(kClockTick);
}

// One video per door holds both movements. Opening runs from frame 1 to key frame 0, where the
// door stands open, and CloseDoors goes on from there to key frame 1. The panels must already show
// these videos, as nothing is set on them here.
void ElevatorLanding::OpenDoors()
{
    VideoPlay(DoorVideo(0), 1, m_elevator_panel_state_kf[0][0]);
    VideoPlay(DoorVideo(1), 1, m_elevator_panel_state_kf[1][0]);
}

void ElevatorLanding::CloseDoors()
{
    VideoPlay(DoorVideo(0), m_elevator_panel_state_kf[0][0], m_elevator_panel_state_kf[0][1]);
    VideoPlay(DoorVideo(1), m_elevator_panel_state_kf[1][0], m_elevator_panel_state_kf[1][1]);
}

void ElevatorLanding::ShowDoorsOnVideos()
{
    PanelSetState(m_elevator_panel[0], DoorVideo(0));
    PanelSetState(m_elevator_panel[1], DoorVideo(1));
}

// Puts the landing straight into the open state without playing the doors. The clock carries on
// from the present m_timerValue, which n040 may have restored from a save.
void ElevatorLanding::ShowDoorsOpen(bool fromCabin)
{
    PanelSetStateWithKeyFrame(m_elevator_panel[0], DoorVideo(0), m_elevator_panel_state_kf[0][0]);
    PanelSetStateWithKeyFrame(m_elevator_panel[1], DoorVideo(1), m_elevator_panel_state_kf[1][0]);
    HotspotEnable(m_h_to_w1_z01_n290, true);
    m_doorsOpen = true;
    m_leverHeld = true;
    // Someone stepping out of the cabin gets half the open time. With a length of 10000 the count
    // begins at 5000 and the doors close on the fifth tick.
    if (fromCabin)
        m_timerValue = m_timer_length / 2;
    m_clock.Start();
    LockLever();
    VideoGoto(m_lever_panel_state, 1);
}

// The counterpart of ShowDoorsOpen. It leaves the clock and m_timerValue alone, since OnDoorEnd
// resets and starts them when the doors have next opened.
void ElevatorLanding::ShowDoorsClosed()
{
    ShowDoorsOnVideos();
    HotspotEnable(m_h_to_w1_z01_n290, false);
    m_doorsOpen = false;
    m_leverHeld = false;
}

// Runs the lever video backwards from where it stands to frame 1. The start is held to at least 1,
// so a current frame of 0 is played as 1. The hotspot stays off until OnLeverEnd or the closing
// doors switch it on again.
void ElevatorLanding::PlayLeverBack()
{
    GeometryEnable(m_railHotspot, false);
    const uint32_t frame = VideoGetCurrentFrame(m_lever_panel_state);
    VideoPlayReverse(m_lever_panel_state, frame > 1 ? frame : 1, 1);
}

// Hears the end of opening and of closing alike and tells them apart by flipping m_doorsOpen.
// After opening it starts the countdown and opens the way into the cabin. After closing it returns
// the lever to use.
void ElevatorLanding::OnDoorEnd(tavik::Resource*)
{
    m_doorsOpen = !m_doorsOpen;
    if (m_doorsOpen) {
        m_timerValue = 0;
        m_clock.Start();
        HotspotEnable(m_h_to_w1_z01_n290, true);
        return;
    }
    // The lever may still be playing back when the doors have closed, so its video is stopped
    // before the rail is put in order.
    VideoStop(m_lever_panel_state);
    GeometryEnable(m_railHotspot, true);
    // A lever still marked as held is locked first and loses the mark. One that is not held has
    // its control point put back on vertex 0. Both ways then meet at the release and the unlock
    // below.
    if (m_leverHeld) {
        LockLever();
        m_leverHeld = false;
    } else {
        CursorRailSetControlPointPositionOnVertex(m_rail, 0);
    }
    CursorRailRelease(m_rail);
    UnlockLever();
    // Lets a landing react once the lever is usable again. The n190 landing uses it to end its
    // flashing light.
    OnDoorsClosed();
}

// Counts the time the doors have stood open. With the default length of 10000 and steps of 1000
// the tenth tick closes them.
void ElevatorLanding::OnTick(Timer&)
{
    m_timerValue += kClockTick;
    if (m_timerValue < m_timer_length)
        return;
    // Zero also tells n040 that no open time is running. If the node is left while the doors are
    // closing, m_doorsOpen is still true but the saved time is 0, so a return from n041 shows them
    // closed.
    m_timerValue = 0;
    m_clock.Stop();
    CloseDoors();
    // The way into the cabin shuts when the doors start to close, not when they have finished.
    HotspotEnable(m_h_to_w1_z01_n290, false);
}

// A release decides between a full pull, which starts the landing's action, and a partial one,
// which just plays the lever back. A held lever, or one already at frame 1, needs no way back.
void ElevatorLanding::OnRailReleased(tavik::Resource*, float)
{
    if (m_cursorOnRelease)
        ChangeCursor(kZone01OverControlCursor);
    if (IsLeverPulled()) {
        OnLeverPulled();
    } else if (!m_leverHeld && VideoGetCurrentFrame(m_lever_panel_state) != 1) {
        PlayLeverBack();
    }
}

// The end of the lever video frees the hotspot again. After a full pull the lever is still marked
// as held, so it is locked and the mark is used up. After a partial one the control point goes to
// vertex 0, to agree with the picture at frame 1.
void ElevatorLanding::OnLeverEnd(tavik::Resource*)
{
    GeometryEnable(m_railHotspot, true);
    if (m_leverHeld) {
        LockLever();
        m_leverHeld = false;
    } else {
        CursorRailSetControlPointPositionOnVertex(m_rail, 0);
    }
}

Ai* w1_z01_n040::Create() { return CreateLogic<w1_z01_n040>(); }

void w1_z01_n040::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_elevator_coming_panel", m_elevator_coming_panel, ResPtr(""));
    init.ReadMember("m_elevator_coming_panel_state", m_elevator_coming_panel_state, ResPtr(""));
    InitReadArray(init, "m_elevator_panel", m_elevator_panel, "");
    InitReadArray(init, "m_elevator_panel_state", m_elevator_panel_state, "");
    InitReadArray(init, "m_elevator_panel_state_kf", m_elevator_panel_state_kf, "");
    init.ReadMember("m_elevator_panel_state_kf_to_play_next_video", m_elevator_panel_state_kf_to_play_next_video,
                    ResPtr(""));
    init.ReadMember("m_h_to_w1_z01_n290", m_h_to_w1_z01_n290, ResPtr(""));
    init.ReadMember("m_elevator_at_n040Variable", m_elevator_at_n040Variable, ResPtr(""));
    init.ReadMember("m_elevator_at_n190Variable", m_elevator_at_n190Variable, ResPtr(""));
    init.ReadMember("m_last_node_variable", m_last_node_variable, ResPtr(""));
    init.ReadMember("m_timer_valueVariable", m_timer_valueVariable, ResPtr(""));
    init.ReadMember("m_timer_length", m_timer_length, 10000u);
    init.ReadMember("m_door_openedVariable", m_door_openedVariable, ResPtr(""));
    init.ReadMember("m_WaterTrailPanel", m_WaterTrailPanel, ResPtr(""));
    init.ReadMember("m_WaterTrailVideo", m_WaterTrailVideo, ResPtr(""));
    init.ReadMember("m_WaterTrailStartFrame", m_WaterTrailStartFrame, 0u);
    elevator_lever::OnLoadInitStruct(init);
}

// Restores the elevator's whereabouts, the door state and the countdown, then chooses the picture
// by where the visitor came from. The base activation comes first, before the landing's
// connections are made on the rail and the lever video.
void w1_z01_n040::OnActivate()
{
    elevator_lever::OnActivate();
    ReadSavedValue(m_elevator_at_n040Variable, m_elevatorHere, false);
    ReadSavedValue(m_elevator_at_n190Variable, m_elevatorThere, false);
    ReadText(m_last_node_variable, m_lastNode);
    ReadSavedValue(m_timer_valueVariable, m_timerValue, 0u, m_timer_length, 0u);
    ReadSavedValue(m_door_openedVariable, m_doorsOpen, false);
    // An elevator standing at the other landing cannot have its doors open here, so that record
    // overrules the saved door state.
    if (m_elevatorThere)
        m_doorsOpen = false;
    Connect(VideoGetSignalLastFrame(m_elevator_panel_state[0][0]), this, &w1_z01_n040::OnArrivalEnd);
    ConnectLanding();
    Connect(VideoGetSignalLastFrame(m_elevator_coming_panel_state), this, &w1_z01_n040::OnComingEnd);
    Connect(VideoGetSignalKeyFrame(m_elevator_panel_state[0][0]), this, &w1_z01_n040::OnArrivalKeyFrame);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w1_z01_n040::OnLookAtEnd);
    // The held mark is not saved. It is cleared here, before the choice below, because
    // ShowDoorsOpen may set it again.
    m_leverHeld = false;

    if (!m_elevatorHere) {
        HotspotEnable(m_h_to_w1_z01_n290, false);
        PanelSetState(m_elevator_coming_panel, m_elevator_coming_panel_state);
    } else if (m_lastNode == kFromCabin) {
        // Coming from the cabin means that the doors have just let the visitor out, whatever the
        // saved door state says.
        ShowDoorsOpen(true);
    } else if (m_lastNode == kFromN041) {
        // Time left over from an earlier opening does not count when the doors are closed. With
        // open doors and a saved time of 4000 out of 10000, the landing shows them open and six
        // more ticks pass before they close.
        if (!m_doorsOpen)
            m_timerValue = 0;
        if (m_timerValue != 0)
            ShowDoorsOpen(false);
        else
            ShowDoorsClosed();
    } else {
        ShowDoorsClosed();
    }
}

// Writes the countdown along with the door state, because the way back from n041 needs both to
// resume an opening.
void w1_z01_n040::OnDesactivate()
{
    VariableSetValue(m_elevator_at_n040Variable, m_elevatorHere);
    VariableSetValue(m_elevator_at_n190Variable, m_elevatorThere);
    VariableSetValue(m_timer_valueVariable, m_timerValue);
    VariableSetValue(m_door_openedVariable, m_doorsOpen);
}

// With the elevator here the doors open at once. Otherwise a chain of handlers runs: OnLookAtEnd
// plays the coming video, OnComingEnd starts the arrival on the first panel, OnArrivalKeyFrame
// adds the second panel, and OnArrivalEnd opens the doors.
void w1_z01_n040::OnLeverPulled()
{
    if (m_elevatorHere) {
        ShowDoorsOnVideos();
        OpenDoors();
    } else {
        // The elevator is called: the camera turns to the shaft first.
        SetControlsMode(static_cast<AiUserControls::GameMode>(3), false);
        CursorMoveToCenter(kCentreSpeed);
        OrientationLookAt("lookAtElevator", 17.1f, -6.3f, kZone01LookSpeed, nullptr);
        // The elevator counts as here from the moment it is called. Leaving before the arrival has
        // finished therefore saves it at this landing.
        m_elevatorHere = true;
        m_elevatorThere = false;
    }
    PlayLeverBack();
    // Marks a full pull, so that OnLeverEnd locks the lever when it has played back, where a
    // partial pull would put the control point on vertex 0.
    m_leverHeld = true;
}

void w1_z01_n040::OnLookAtEnd(const oxa::BasicString& name)
{
    // The end-of-turn signal carries the name of the turn, so the end of another camera turn does
    // not start the elevator.
    if (!(name == "lookAtElevator"))
        return;
    VideoPlay(m_elevator_coming_panel_state);
    SetControlsMode(static_cast<AiUserControls::GameMode>(0), true);
}

void w1_z01_n040::OnComingEnd(tavik::Resource*)
{
    PanelSetState(m_elevator_panel[0], m_elevator_panel_state[0][0]);
    VideoPlay(m_elevator_panel_state[0][0]);
}

void w1_z01_n040::OnArrivalKeyFrame(tavik::Resource*, uint32_t index, tavik::Resource*)
{
    // Key frame 1 is passed over. Another key frame of the first panel's arrival video brings in
    // the second panel.
    if (index == 1)
        return;
    // The second leaf's arrival runs in step with the first.
    PanelSetState(m_elevator_panel[1], m_elevator_panel_state[1][0]);
    VideoPlay(m_elevator_panel_state[1][0]);
    VideoCatchUpWithMaster(m_elevator_panel_state[1][0]);
}

// The panels still show the arrival videos at this point. They have to be switched to the door
// videos first, because OpenDoors plays those without putting them on the panels.
void w1_z01_n040::OnArrivalEnd(tavik::Resource*)
{
    ShowDoorsOnVideos();
    OpenDoors();
}

Ai* w1_z01_n190::Create() { return CreateLogic<w1_z01_n190>(); }

// This landing loads no variable for the countdown or the door state. An open door is therefore
// not carried over between visits, and OnActivate starts from zero.
void w1_z01_n190::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_elevator_panel", m_elevator_panel, "");
    InitReadArray(init, "m_elevator_panel_state", m_elevator_panel_state, "");
    InitReadArray(init, "m_elevator_panel_state_kf", m_elevator_panel_state_kf, "");
    init.ReadMember("m_h_to_w1_z01_n290", m_h_to_w1_z01_n290, ResPtr(""));
    init.ReadMember("m_elevator_at_n040Variable", m_elevator_at_n040Variable, ResPtr(""));
    init.ReadMember("m_elevator_at_n190Variable", m_elevator_at_n190Variable, ResPtr(""));
    init.ReadMember("m_last_node_variable", m_last_node_variable, ResPtr(""));
    init.ReadMember("m_timer_length", m_timer_length, 10000u);
    init.ReadMember("m_interpolatorFlashingLight", m_interpolatorFlashingLight, ResPtr("NULL"));
    elevator_lever::OnLoadInitStruct(init);
}

// Just two pictures are possible: open doors on stepping out of the cabin, closed doors on arrival
// from elsewhere. The elevator variables are not read here, so a pull always treats the cabin as
// present.
void w1_z01_n190::OnActivate()
{
    elevator_lever::OnActivate();
    ReadText(m_last_node_variable, m_lastNode);
    ConnectLanding();
    Connect(OrientationGetSignalEndOfLookAt(), this, &w1_z01_n190::OnLookAtEnd);
    m_timerValue = 0;
    m_leverHeld = false;
    if (m_lastNode == kFromCabin)
        ShowDoorsOpen(true);
    else
        ShowDoorsClosed();
}

void w1_z01_n190::OnDesactivate()
{
    SetFlashingLight(kLightIdle);
    // Leaving this landing always claims the elevator for it.
    VariableSetValue(m_elevator_at_n040Variable, false);
    VariableSetValue(m_elevator_at_n190Variable, true);
}

// The camera turns to the doors first and OnLookAtEnd opens them. The light flashes from the pull
// until the doors have closed again or the node is left, whichever comes first.
void w1_z01_n190::OnLeverPulled()
{
    SetControlsMode(static_cast<AiUserControls::GameMode>(3), false);
    CursorMoveToCenter(kCentreSpeed);
    OrientationLookAt("lookAt_door_opening", m_elevator_panel[0], kZone01LookSpeed, nullptr);
    PlayLeverBack();
    m_leverHeld = true;
    SetFlashingLight(kLightFlashing);
}

void w1_z01_n190::OnLookAtEnd(const oxa::BasicString& name)
{
    if (!(name == "lookAt_door_opening"))
        return;
    SetControlsMode(static_cast<AiUserControls::GameMode>(0), true);
    OpenDoors();
}

void w1_z01_n190::OnDoorsClosed() { SetFlashingLight(kLightIdle); }

// The light is optional. The member is used when it exists and really is an InterpolatorVolm, and
// the landing works the same without it.
void w1_z01_n190::SetFlashingLight(uint32_t animation)
{
    if (m_interpolatorFlashingLight.Exist() &&
        m_interpolatorFlashingLight.IsInstanceOf(tavik::InterpolatorVolm::GetStaticType()))
        InterpolatorVolmCurrentAnim(m_interpolatorFlashingLight, animation);
}

// --- Library descent ----------------------------------------------------------

Ai* w1_z01_n250::Create() { return CreateLogic<w1_z01_n250>(); }

void w1_z01_n250::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_lightset", m_lightset, ResPtr(""));
    init.ReadMember("m_bibliotheque_panel", m_bibliotheque_panel, ResPtr(""));
    InitReadArray(init, "m_bibliotheque_panel_state", m_bibliotheque_panel_state,
                  "w1_z01_n250.p_bibli.states.p_bibli_descente");
    init.ReadMember("m_h_to_w1_z07_n030", m_h_to_w1_z07_n030, ResPtr("w1_z01_n250.h_to_w1_z07_n030"));
    elevator_lever::OnLoadInitStruct(init);
}

// The library position is not saved: every visit begins with the library up, the way on closed and
// the panel set to video 0. Both library videos end in the same handler, which tells them apart by
// m_libraryDown.
void w1_z01_n250::OnActivate()
{
    elevator_lever::OnActivate();
    Connect(CursorGetSignalRailReleased(m_rail), this, &w1_z01_n250::OnRailReleased);
    Connect(VideoGetSignalLastFrame(m_lever_panel_state), this, &w1_z01_n250::OnLeverEnd);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w1_z01_n250::OnLookAtEnd);
    for (ResPtr& video : m_bibliotheque_panel_state)
        Connect(VideoGetSignalLastFrame(video), this, &w1_z01_n250::OnLibraryEnd);
    m_libraryDown = false;
    m_rangeResetPending = false;
    HotspotEnable(m_h_to_w1_z07_n030, false);
    PanelSetState(m_bibliotheque_panel, m_bibliotheque_panel_state[0]);
}

// A lever let go slides back whether or not the pull was complete. A complete pull also sets
// m_rangeResetPending, which OnLeverEnd reads to hold the lever nearly still and OnLibraryEnd
// clears when the move is over.
void w1_z01_n250::OnRailReleased(tavik::Resource*, float)
{
    ChangeCursor(kZone01OverControlCursor);
    if (IsLeverPulled()) {
        OnLeverPulled();
        m_rangeResetPending = true;
    }
    SlideLeverBack();
}

void w1_z01_n250::OnLeverPulled()
{
    SetControlsMode(static_cast<AiUserControls::GameMode>(3), false);
    CursorMoveToCenter(kCentreSpeed);
    OrientationLookAt("lookAtRoom", 70.9f, 62.8f, kZone01LookSpeed, nullptr);
    // When the library is about to rise, the way on through it closes at the pull, before the
    // camera has turned. In the other direction it opens at the end of the descent.
    if (m_libraryDown)
        HotspotEnable(m_h_to_w1_z07_n030, false);
}

void w1_z01_n250::OnLookAtEnd(const oxa::BasicString& name)
{
    if (!(name == "lookAtRoom"))
        return;
    SetControlsMode(static_cast<AiUserControls::GameMode>(0), true);
    // Video 0 lowers the library and video 1 raises it. The choice uses the position before the
    // move, and the flag is flipped afterwards, so OnLibraryEnd finds in it the position just
    // reached.
    ResPtr& move = m_bibliotheque_panel_state[m_libraryDown ? 1 : 0];
    PanelSetState(m_bibliotheque_panel, move);
    VideoPlay(move);
    m_libraryDown = !m_libraryDown;
}

// Opens the way on once the library is down and gives the lever its full range back. The range is
// restored here and not at the lever's own end, because the library can still be moving when the
// lever has returned.
void w1_z01_n250::OnLibraryEnd(tavik::Resource*)
{
    // The light set only adds to the look.
    if (m_libraryDown) {
        HotspotEnable(m_h_to_w1_z07_n030, true);
        if (m_lightset.Exist())
            LightsetPlay(m_lightset);
    } else if (m_lightset.Exist()) {
        LightsetStop(m_lightset);
    }
    if (m_rangeResetPending) {
        CursorRailSetRange(m_rail, 0.0f, 1.0f);
        m_rangeResetPending = false;
    }
}

// With the range cut to 0.1 the lever can still be grabbed but not pulled through. OnLibraryEnd
// restores 0 to 1.
void w1_z01_n250::OnLeverEnd(tavik::Resource*)
{
    GeometryEnable(m_railHotspot, true);
    CursorRailSetControlPointPositionOnVertex(m_rail, 0);
    // The lever stays almost still until the library has finished moving.
    if (m_rangeResetPending)
        CursorRailSetRange(m_rail, 0.0f, 0.1f);
}

// --- Elevator cabin -------------------------------------------------------------

namespace {

constexpr uint8_t kStopRail = 0;
constexpr uint32_t kStopCount = 3;
constexpr uint32_t kRidePanels = 4;
constexpr uint32_t kForward = 0;
constexpr uint32_t kBackward = 1;
// The quality level at which only the front window plays the ride.
constexpr uint32_t kFrontWindowQuality = 2;
constexpr float kTransitionLookTime = 0.5f;
constexpr uint32_t kSoundForwardFrame = 278;
constexpr uint32_t kSoundBackwardFrame = 782;
// The ride interpolator's animation while the cabin moves.
constexpr uint32_t kRideGlowAnimation = 0;

// A key frame resource can be read like a variable, and its value is the frame number. StartRide
// needs the plain number, because it mixes key frames with frame 1 and last frames as the ends of
// one range.
uint32_t ReadFrame(const ResPtr& keyframe)
{
    uint32_t frame = 0;
    VariableGetValue(keyframe, frame);
    return frame;
}

} // namespace

Ai* w1_z01_n290::Create() { return CreateLogic<w1_z01_n290>(); }

void w1_z01_n290::OnLoadInitStruct(InitStruct& init)
{
    WelkmoorJoyride::OnLoadInitStruct(init);
    InitReadArray(init, "m_transition_panel", m_transition_panel, "");
    InitReadArray(init, "m_transition_panel_state", m_transition_panel_state, "");
    InitReadArray(init, "m_joyride_panel", m_joyride_panel, "");
    InitReadArray(init, "m_joyride_panel_state", m_joyride_panel_state, "");
    InitReadArray(init, "m_joyride_panel_state_kf", m_joyride_panel_state_kf, "");
    InitReadArray(init, "m_world_to_go", m_world_to_go, 0u);
    InitReadArray(init, "m_zone_to_go", m_zone_to_go, 0u);
    InitReadArray(init, "m_node_to_go", m_node_to_go, 0u);
    InitReadArray(init, "m_forward_lightset_marker_frames_nb", m_forward_lightset_marker_frames_nb, 1u);
    InitReadArray(init, "m_backward_lightset_marker_frames_nb", m_backward_lightset_marker_frames_nb, 1u);
}

// The video of panel 0 stands for the whole ride in each direction: its last frame ends the ride
// and its markers drive the lights and sounds. The other panels play the same frames and report
// nothing, so each event is handled once.
void w1_z01_n290::OnActivate()
{
    WelkmoorJoyride::OnActivate();
    for (uint32_t d : {kForward, kBackward}) {
        ResPtr& ride = m_joyride_panel_state[d][0];
        Connect(VideoGetSignalLastFrame(ride), this, &w1_z01_n290::OnJoyrideLastFrame);
        Connect(VideoGetSignalMarker(ride), this, &w1_z01_n290::OnLightsetMarker);
        // The direction travels with the connection, so OnSoundMarker learns from its user data
        // which of the two rides raised the marker.
        ConnectWithUserData(VideoGetSignalMarker(ride), this, &WelkmoorJoyride::OnSoundMarker,
                            static_cast<uint8_t>(d));
    }
    Connect(OrientationGetSignalEndOfLookAt(), this, &w1_z01_n290::OnLookAtEnd);
}

// The markers added for this visit are cleared after the base class has shut down, so they do not
// pile up on the videos from one visit to the next.
void w1_z01_n290::OnDesactivate()
{
    WelkmoorJoyride::OnDesactivate();
    m_forwardMarkers.Clear();
    m_backwardMarkers.Clear();
    for (OwnedVideoMarkers& sound : m_soundMarkers)
        sound.Clear();
}

void w1_z01_n290::OnJoyrideLastFrame(tavik::Resource* video)
{
    WelkmoorJoyride::OnJoyrideLastFrame(video);
    // Matches the branch in StartRide that hides the hand at this quality level. At the other
    // levels the hand was not hidden there, so nothing has to be given back.
    if (EngineGetQualityLevel() == kFrontWindowQuality)
        SetControlsMode(static_cast<AiUserControls::GameMode>(0), true);
}

// Rail 0 chooses a stop and starts a ride, and another lever leaves the cabin at the stop where it
// stands. The rails are blocked first in both cases, so no second command can come in between.
void w1_z01_n290::OnLeverMoved(uint8_t newPosition, uint8_t elevatorPosition, uint8_t lever)
{
    BlockRails();
    if (lever == kStopRail) {
        // A lower stop number than the cabin's own means the backward videos, a higher one the
        // forward videos. An equal number also counts as backward.
        StartRide(elevatorPosition >= newPosition ? kBackward : kForward);
        return;
    }
    // The stop comes back from saves: one outside the three has no exit.
    const int32_t stop = GetLeverPosition(kStopRail);
    // The stop indexes the panels and the three destination arrays, so just 0, 1 and 2 may pass.
    // The rails are released again on refusal, because no transition follows that would take the
    // visitor away.
    if (stop < 0 || static_cast<uint32_t>(stop) >= kStopCount) {
        AI_WARNING("w1_z01_n290: the cabin stands at stop %d, which has no exit", static_cast<int>(stop));
        UnBlockRails();
        return;
    }
    StartExitTransition(m_transition_panel[stop], m_transition_panel_state[stop], m_world_to_go[stop], m_zone_to_go[stop],
                        m_node_to_go[stop], kTransitionLookTime);
}

uint32_t w1_z01_n290::KeyFrame(uint32_t direction) { return ReadFrame(m_joyride_panel_state_kf[direction & 1u][0]); }

// Each direction has one long video per panel, and a ride plays a part of it. N130 and N190 are
// the two ends and N040 lies at a key frame between them. The frames for start and end are worked
// out from the stop left and the stop chosen.
void w1_z01_n290::StartRide(uint8_t direction)
{
    const uint32_t d = direction & 1u;
    const int32_t current = GetElevatorPosition();
    const int32_t target = GetLeverPosition(kStopRail);
    // Has to run before SetElevatorPosition below: the panels are set for the stop the cabin is
    // leaving, and ShowPanels takes that stop from GetElevatorPosition.
    SetRidePanels(direction);
    // From N130 to N040 the forward video plays from frame 1 to its key frame. From N040 to N130
    // the backward video plays from its key frame to its last frame. From N190 to N130 the
    // backward video runs from frame 1 to the end.
    const uint32_t start = current == POSITION_N040 ? KeyFrame(d) : 1u;
    uint32_t end = 1;
    if (target == POSITION_N130)
        end = VideoGetLastFrame(m_joyride_panel_state[kBackward][0]);
    else if (target == POSITION_N040)
        end = KeyFrame(d);
    else if (target == POSITION_N190)
        end = VideoGetLastFrame(m_joyride_panel_state[kForward][0]);
    // At this level the view is turned to the front window and just panel 0 plays. The remaining
    // panels are changed by OnLookAtEnd. The hand is hidden for the ride and comes back in
    // OnJoyrideLastFrame.
    if (EngineGetQualityLevel() == kFrontWindowQuality) {
        OrientationLookAt("lookFrontWindow", m_joyride_panel[0], kZone01LookSpeed, nullptr);
        VideoPlay(m_joyride_panel_state[d][0], start, end);
        if (AiUserControls::HasInstance())
            AiUserControls::GetInstance().ShowHand(false, false);
    } else {
        for (ResPtr& ride : m_joyride_panel_state[d])
            VideoPlay(ride, start, end);
    }
    // The destination is recorded while the ride is still playing, and the saved variables follow
    // at once. Leaving during the ride therefore finds the cabin at the chosen stop.
    SetElevatorPosition(static_cast<ELEVATOR_POSITION>(target));
    SetElevatorStateVariables();
    InitGlows(static_cast<ELEVATOR_POSITION>(target));
    EnableLightsetMarkers(d != kForward);
    CameraShake(SHAKE_PERPETUAL);
    RequestGlowAnimation(kRideGlowAnimation);
}

// Puts the panels from firstPanel on to the picture of the cabin's recorded stop. N130 is the
// start of the forward videos and N190 the start of the backward ones. N040 exists in both
// directions, so there the direction argument decides whose key frame is shown.
void w1_z01_n290::ShowPanels(uint32_t direction, uint32_t firstPanel)
{
    const uint32_t d = direction & 1u;
    for (uint32_t j = firstPanel; j < kRidePanels; ++j) {
        switch (GetElevatorPosition()) {
        case POSITION_N130:
            PanelSetState(m_joyride_panel[j], m_joyride_panel_state[kForward][j]);
            break;
        case POSITION_N040:
            PanelSetStateWithKeyFrame(m_joyride_panel[j], m_joyride_panel_state[d][j], m_joyride_panel_state_kf[d][j]);
            break;
        case POSITION_N190:
            PanelSetState(m_joyride_panel[j], m_joyride_panel_state[kBackward][j]);
            break;
        default:
            // A stop no ride reaches leaves the panels as they are.
            break;
        }
    }
}

void w1_z01_n290::SetRidePanels(uint8_t direction) { ShowPanels(direction, 0); }

void w1_z01_n290::OnLookAtEnd(const oxa::BasicString& name)
{
    // The side panels catch up with the ride once the view faces the front.
    if (name == "lookFrontWindow")
        ShowPanels(kForward, 1);
}

// The two arrays give the frames at which the lights change, one for each direction. The markers
// go on the panel 0 videos, the ones whose marker signals are connected in OnActivate.
void w1_z01_n290::AddLightsetMarkers()
{
    AddNumberedMarkers(m_forwardMarkers, m_joyride_panel_state[kForward][0], "forward_",
                       m_forward_lightset_marker_frames_nb, std::size(m_forward_lightset_marker_frames_nb));
    AddNumberedMarkers(m_backwardMarkers, m_joyride_panel_state[kBackward][0], "backward_",
                       m_backward_lightset_marker_frames_nb, std::size(m_backward_lightset_marker_frames_nb));
    SetLightsetToggle(true);
}

// Clears before adding, so a repeated call does not leave two markers on the same frame. Entry 0
// belongs to the forward ride and entry 1 to the backward one, the numbering that
// EnableSoundMarker uses.
void w1_z01_n290::AddSoundMarkers()
{
    for (OwnedVideoMarkers& sound : m_soundMarkers)
        sound.Clear();
    m_soundMarkers[0].Add(m_joyride_panel_state[kForward][0], kSoundForwardFrame, "sound forward", false);
    m_soundMarkers[1].Add(m_joyride_panel_state[kBackward][0], kSoundBackwardFrame, "sound backward", false);
}

// False stands for the forward ride and true for the backward one. Exactly one of the two sets is
// switched on, so a ride does not set off the light changes of the other direction.
void w1_z01_n290::EnableLightsetMarkers(bool direction)
{
    EnableMarkers(m_forwardMarkers, !direction);
    EnableMarkers(m_backwardMarkers, direction);
}

// An index other than 0 or 1 is ignored, which keeps the access within the two sets of sound
// markers.
void w1_z01_n290::EnableSoundMarker(uint8_t index, bool enable)
{
    if (index < 2)
        EnableMarkers(m_soundMarkers[index], enable);
}

// --- Iris door --------------------------------------------------------------------

namespace {

// The lever counts as pulled at three quarters of its travel.
constexpr float kIrisPullThreshold = 0.75f;
// While the iris is open the lever's range ends at 0.1. That is far from the 0.75 that counts as a
// pull, so the iris cannot be triggered again until its clock has closed it.
constexpr float kIrisLockedReach = 0.1f;
// Arrivals from these nodes find the iris as its clock left it.
constexpr const char* kIrisFarSide = "w1_z01_n021";
constexpr const char* kIrisFarSideW5 = "w5_z01_n021";
// From here the interface bar's picture device takes clicks again.
constexpr const char* kFromW5Start = "w5_z01_n010";

} // namespace

Ai* w1_z01_n020::Create() { return CreateLogic<w1_z01_n020>(); }

void w1_z01_n020::OnLoadInitStruct(InitStruct& init)
{
    elevator_lever::OnLoadInitStruct(init);
    init.ReadMember("m_iris_panel", m_iris_panel, ResPtr(""));
    init.ReadMember("m_iris_panel_state", m_iris_panel_state, ResPtr(""));
    init.ReadMember("m_iris_panel_state_kf", m_iris_panel_state_kf, ResPtr(""));
    init.ReadMember("m_h_to_w1_z02_n010", m_h_to_w1_z02_n010, ResPtr(""));
    init.ReadMember("m_irisOpenVariable", m_irisOpenVariable, ResPtr(""));
    init.ReadMember("m_last_node_variable", m_last_node_variable, ResPtr(""));
    init.ReadMember("m_timer_length", m_timer_length, 5000u);
    init.ReadMember("m_timer_valueVariable", m_timer_valueVariable, ResPtr(""));
    InitReadArray(init, "m_game_interface_bar_widgets", m_game_interface_bar_widgets, "");
}

// Works out whether the iris is still open from the saved state, the saved time and the node the
// visitor comes from. The connections are made before the base activation runs.
void w1_z01_n020::OnActivate()
{
    ReadSavedValue(m_irisOpenVariable, m_irisOpen, false);
    ReadText(m_last_node_variable, m_lastNode);
    ReadSavedValue(m_timer_valueVariable, m_timerValue, 0u, UINT32_MAX, 0u);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w1_z01_n020::OnLookAtEnd);
    Connect(VideoGetSignalLastFrame(m_iris_panel_state), this, &w1_z01_n020::OnIrisEnd);
    Connect(VideoGetSignalLastFrame(m_lever_panel_state), this, &w1_z01_n020::OnLeverEnd);
    Connect(CursorGetSignalRailReleased(m_rail), this, &w1_z01_n020::OnRailReleased);
    Connect(m_clock, this, &w1_z01_n020::OnTick);
    Connect(CursorGetSignalRailControlPointChanged(m_rail), this, &w1_z01_n020::OnThreshold);
    m_clock.SetTick(kClockTick);
    elevator_lever::OnActivate();

    // Arriving from this node also puts the interface bar in order: the picture device accepts
    // clicks and the listed widgets go back to state 0.
    if (m_lastNode == kFromW5Start) {
        if (AiGameInterfaceBar::HasInstance())
            AiGameInterfaceBar::GetInstance().GetPictureDeviceHandler()->EnableClick(true);
        for (ResPtr& widget : m_game_interface_bar_widgets)
            WidgetButtonSetStatei(widget, 0);
    }
    // An open iris survives just for an arrival from the far side with time left. With a length of
    // 5000 and a saved 3000, it is shown open and closes on the second tick. From another node, or
    // with 5000 already counted, it starts closed.
    const bool fromFarSide = m_lastNode == kIrisFarSide || m_lastNode == kIrisFarSideW5;
    if (!fromFarSide || m_timerValue >= m_timer_length)
        m_irisOpen = false;
    if (m_irisOpen) {
        PanelSetStateWithKeyFrame(m_iris_panel, m_iris_panel_state, m_iris_panel_state_kf);
        CursorRailSetRange(m_rail, 0.0f, kIrisLockedReach);
        m_clock.Start();
    } else {
        HotspotEnable(m_h_to_w1_z02_n010, false);
        PanelSetState(m_iris_panel, m_iris_panel_state);
    }
}

void w1_z01_n020::OnDesactivate()
{
    VariableSetValue(m_irisOpenVariable, m_irisOpen);
    VariableSetValue(m_timer_valueVariable, m_timerValue);
}

// Runs on every movement of the lever, so the pull takes effect as soon as 0.75 is reached and not
// when the hand lets go. The flag is set before the rail is released, so it is already up when the
// release is heard.
void w1_z01_n020::OnThreshold(tavik::Resource*, float position)
{
    if (position < kIrisPullThreshold)
        return;
    m_leverPulled = true;
    CursorRailRelease(m_rail);
    GeometryEnable(m_railHotspot, false);
}

// Serves both kinds of release: the one forced by OnThreshold, which goes on to the iris, and an
// early one by the hand, which just slides the lever back.
void w1_z01_n020::OnRailReleased(tavik::Resource*, float)
{
    ChangeCursor(kZone01OverControlCursor);
    if (IsLeverPulled()) {
        OnLeverPulled();
        return;
    }
    SlideLeverBack();
}

// Plays the lever back while the camera turns to the iris. The iris starts to move in OnLookAtEnd,
// so the visitor sees it from the first frame.
void w1_z01_n020::OnLeverPulled()
{
    SetControlsMode(static_cast<AiUserControls::GameMode>(3), false);
    CursorRailSetRange(m_rail, 0.0f, kIrisLockedReach);
    const uint32_t frame = VideoGetCurrentFrame(m_lever_panel_state);
    VideoPlayReverse(m_lever_panel_state, frame > 1 ? frame : 1, 1);
    CursorMoveToCenter(kCentreSpeed);
    OrientationLookAt("lookAtIrisPanel", m_iris_panel, kZone01LookSpeed, nullptr);
}

void w1_z01_n020::OnLookAtEnd(const oxa::BasicString& name)
{
    if (!(name == "lookAtIrisPanel"))
        return;
    SetControlsMode(static_cast<AiUserControls::GameMode>(0), true);
    // The iris video holds both movements: from frame 1 to the key frame it opens, and OnTick
    // plays the rest, from the key frame to the last frame, to close it.
    VideoPlay(m_iris_panel_state, 1, m_iris_panel_state_kf);
}

// Called at the end of opening and of closing, and flips the state to tell which. After opening it
// starts a fresh countdown and keeps the lever short. After closing the lever gets its full range
// back. The hotspot returns in both cases.
void w1_z01_n020::OnIrisEnd(tavik::Resource*)
{
    m_irisOpen = !m_irisOpen;
    m_leverPulled = false;
    if (m_irisOpen) {
        HotspotEnable(m_h_to_w1_z02_n010, true);
        m_timerValue = 0;
        m_clock.Start();
        CursorRailSetRange(m_rail, 0.0f, kIrisLockedReach);
    } else {
        CursorRailRelease(m_rail);
        CursorRailSetRange(m_rail, 0.0f, 1.0f);
    }
    GeometryEnable(m_railHotspot, true);
}

void w1_z01_n020::OnLeverEnd(tavik::Resource*)
{
    CursorRailSetControlPointPositionOnVertex(m_rail, 0);
    // After a pull the lever is usually back before the iris is done. The hotspot then stays off
    // and OnIrisEnd enables it, so the lever cannot be grabbed while the iris opens.
    if (!IsLeverPulled())
        GeometryEnable(m_railHotspot, true);
    CursorRailSetRange(m_rail, 0.0f, m_irisOpen ? kIrisLockedReach : 1.0f);
}

// The time is left at its final value and not reset. If the node is left while the closing video
// plays, m_irisOpen is still saved as true, but the full time makes the next activation treat the
// iris as closed. OnIrisEnd resets the count at the next opening.
void w1_z01_n020::OnTick(Timer&)
{
    m_timerValue += kClockTick;
    if (m_timerValue < m_timer_length)
        return;
    m_clock.Stop();
    HotspotEnable(m_h_to_w1_z02_n010, false);
    VideoPlay(m_iris_panel_state, m_iris_panel_state_kf, VideoGetLastFrame(m_iris_panel_state));
}

Ai* w1_z01_n021::Create() { return CreateLogic<w1_z01_n021>(); }

void w1_z01_n021::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_irisOpenVariable", m_irisOpenVariable, ResPtr(""));
    init.ReadMember("m_timer_length", m_timer_length, 5000u);
    init.ReadMember("m_timer_valueVariable", m_timer_valueVariable, ResPtr(""));
    init.ReadMember("m_cmd_sound_iris", m_cmd_sound_iris, ResPtr(""));
}

// Carries on the countdown on the far side of the iris. A time that has already run out closes it
// at once, and the clock runs just while the iris is open.
void w1_z01_n021::OnActivate()
{
    ReadSavedValue(m_irisOpenVariable, m_irisOpen, false);
    ReadSavedValue(m_timer_valueVariable, m_timerValue, 0u, UINT32_MAX, 0u);
    Connect(m_clock, this, &w1_z01_n021::OnTick);
    m_clock.SetTick(kClockTick);
    if (m_timerValue >= m_timer_length)
        m_irisOpen = false;
    if (m_irisOpen)
        m_clock.Start();
}

// No iris video is played in this node, so the closing is a change of state together with its
// sound. With 3000 already counted out of 5000 it comes on the second tick.
void w1_z01_n021::OnTick(Timer&)
{
    m_timerValue += kClockTick;
    if (m_timerValue < m_timer_length)
        return;
    m_clock.Stop();
    m_timerValue = 0;
    m_irisOpen = false;
    CommandBlockStart(m_cmd_sound_iris);
}

void w1_z01_n021::OnDesactivate()
{
    WriteSavedValue(m_irisOpenVariable, m_irisOpen);
    WriteSavedValue(m_timer_valueVariable, m_timerValue);
}

// --- Water wheel ----------------------------------------------------------------

namespace {

constexpr auto kZone01ButtonCursor = static_cast<AiUserControls::CursorState>(7);
constexpr uint32_t kOptimizeRunning = 3;
constexpr uint32_t kOptimizeStanding = 1;
// The zip group whose destinations close while the wheels start.
constexpr uint32_t kZipGroup = 5;
// Row 2 powers the first flap, m_clap1Open, and row 3 the second, m_clap2Open. The indices point
// into the six saved rows.
constexpr uint32_t kRow2 = 2;
constexpr uint32_t kRow3 = 3;

void PlayLooping(const ResPtr& video, const ResPtr& from, const ResPtr& to)
{
    VideoSetLooping(video, true);
    VideoPlay(video, from, to);
}

// Sounds are optional here: one that does not exist is passed over without stopping the caller.
void PlaySound(ResPtr& sound)
{
    if (sound.Exist())
        SoundPlay(sound);
}

} // namespace

Ai* w1_z01_n140::Create() { return CreateLogic<w1_z01_n140>(); }

void w1_z01_n140::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_accu_panel", m_accu_panel, ResPtr(""));
    init.ReadMember("m_bt_panel", m_bt_panel, ResPtr(""));
    InitReadArray(init, "m_eaud_panel", m_eaud_panel, "");
    InitReadArray(init, "m_eaug_panel", m_eaug_panel, "");
    InitReadArray(init, "m_roue_panel", m_roue_panel, "");
    InitReadArray(init, "m_lightning_panel", m_lightning_panel, "");
    InitReadArray(init, "m_lumiere_panel", m_lumiere_panel, "");
    init.ReadMember("m_lightning_lightset", m_lightning_lightset, ResPtr(""));
    init.ReadMember("m_accu_panel_video", m_accu_panel_video, ResPtr(""));
    init.ReadMember("m_bt_panel_video", m_bt_panel_video, ResPtr(""));
    InitReadArray(init, "m_eaud_panel_video", m_eaud_panel_video, "");
    InitReadArray(init, "m_eaug_panel_video", m_eaug_panel_video, "");
    InitReadArray(init, "m_roue_panel_video", m_roue_panel_video, "");
    InitReadArray(init, "m_lightning_panel_video", m_lightning_panel_video, "");
    InitReadArray(init, "m_lumiere_panel_state", m_lumiere_panel_state, "");
    InitReadArray(init, "m_accu_panel_video_kf", m_accu_panel_video_kf, "");
    InitReadArray(init, "m_bt_panel_video_kf", m_bt_panel_video_kf, "");
    InitReadArray(init, "m_eaud_panel_video_kf", m_eaud_panel_video_kf, "");
    InitReadArray(init, "m_eaug_panel_video_kf", m_eaug_panel_video_kf, "");
    InitReadArray(init, "m_roue_panel_video_kf", m_roue_panel_video_kf, "");
    init.ReadMember("m_clap1OpenVariable", m_clap1OpenVariable, ResPtr(""));
    init.ReadMember("m_clap2OpenVariable", m_clap2OpenVariable, ResPtr(""));
    InitReadArray(init, "m_rowsOnVariable", m_rowsOnVariable, "");
    init.ReadMember("m_shake_time", m_shake_time, 1000000.0f);
    init.ReadMember("m_shakeAmplitude", m_shakeAmplitude, 2.0f);
    init.ReadMember("m_shakeFrequency", m_shakeFrequency, 0.5f);
    init.ReadMember("m_shakeTheta", m_shakeTheta, 1.57f);
    init.ReadMember("m_shakeChaos", m_shakeChaos, 0.5f);
    init.ReadMember("m_wheelStart_sound", m_wheelStart_sound, ResPtr("shared.sound.w5_z01_n140_p_roue01_roue_start"));
    init.ReadMember("m_wheelLoop_sound", m_wheelLoop_sound, ResPtr("shared.sound.w5_z01_n140_p_Waterfall_Big_LP_Stand"));
}

void w1_z01_n140::SaveState()
{
    VariableSetValue(m_clap1OpenVariable, m_clap1Open);
    VariableSetValue(m_clap2OpenVariable, m_clap2Open);
    for (uint32_t row = 0; row < 6; ++row)
        VariableSetValue(m_rowsOnVariable[row], m_rowsOn[row]);
}

void w1_z01_n140::SetOptimization(uint32_t type)
{
    VideoSetOptimizationType(m_accu_panel_video, type);
    VideoSetOptimizationType(m_bt_panel_video, type);
    for (uint32_t i = 0; i < 2; ++i) {
        VideoSetOptimizationType(m_eaud_panel_video[i], type);
        VideoSetOptimizationType(m_eaug_panel_video[i], type);
        VideoSetOptimizationType(m_roue_panel_video[i], type);
        VideoSetOptimizationType(m_lightning_panel_video[i], type);
    }
}

void w1_z01_n140::StartVibration()
{
    // One vibration at a time: a second would outlive the node.
    RemoveVibration();
    m_vibration = OrientationVibration(m_shake_time, m_shakeAmplitude, m_shakeFrequency, m_shakeTheta, m_shakeChaos,
                                       ORIENTATION_VIBRATION_CONSTANT);
}

// Zero stands for no vibration. Resetting the handle makes a second call harmless, which matters
// because OnDesactivate calls this whether or not the wheels ran.
void w1_z01_n140::RemoveVibration()
{
    if (m_vibration != 0)
        OrientationRemoveModifier(m_vibration);
    m_vibration = 0;
}

void w1_z01_n140::PlayLightning()
{
    for (uint32_t i = 0; i < 2; ++i) {
        PanelSetState(m_lightning_panel[i], m_lightning_panel_video[i]);
        VideoSetLooping(m_lightning_panel_video[i], true);
        VideoPlay(m_lightning_panel_video[i]);
    }
    SetLightning(true);
}

// Turning the light off sets its intensity to 0 and does not stop the light set. Turning it on
// plays the set and then restores the intensity to 1.
void w1_z01_n140::SetLightning(bool lit)
{
    // The light set only adds to the look: without one the wheels still run.
    if (!m_lightning_lightset.Exist())
        return;
    if (lit)
        LightsetPlay(m_lightning_lightset);
    const float intensity = lit ? 1.0f : 0.0f;
    LightsetSetIntensity(m_lightning_lightset, intensity, intensity, intensity);
}

// Shows the finished state for a visitor who returns after both flaps were closed. It skips the
// start: the wheels loop between key frames 1 and 2 from the beginning, the water stands at key
// frame 3, and the button takes no more clicks.
void w1_z01_n140::ShowRunning()
{
    PanelSetStateWithKeyFrame(m_bt_panel, m_bt_panel_video, m_bt_panel_video_kf[2]);
    GeometryEnable(m_bt_panel, false);
    PanelSetStateWithKeyFrame(m_accu_panel, m_accu_panel_video, m_accu_panel_video_kf[3]);
    for (uint32_t i = 0; i < 2; ++i) {
        PlaySound(m_wheelLoop_sound);
        PanelSetStateWithKeyFrame(m_roue_panel[i], m_roue_panel_video[i], m_roue_panel_video_kf[i][1]);
        PlayLooping(m_roue_panel_video[i], m_roue_panel_video_kf[i][1], m_roue_panel_video_kf[i][2]);
        PanelSetStateWithKeyFrame(m_eaud_panel[i], m_eaud_panel_video[i], m_eaud_panel_video_kf[i][3]);
        PanelSetStateWithKeyFrame(m_eaug_panel[i], m_eaug_panel_video[i], m_eaug_panel_video_kf[i][3]);
    }
    PlayLightning();
    StartVibration();
    SetOptimization(kOptimizeRunning);
}

// Flowing water is the stretch between key frames 0 and 1, played over and over on both panels of
// one side.
void w1_z01_n140::LoopWater(ResPtr (&videos)[2], ResPtr (&keyframes)[2][4], ResPtr (&panels)[2])
{
    for (uint32_t i = 0; i < 2; ++i) {
        PanelSetStateWithKeyFrame(panels[i], videos[i], keyframes[i][0]);
        PlayLooping(videos[i], keyframes[i][0], keyframes[i][1]);
    }
}

// Leaves the flowing loop and continues at key frame 2, the part where the water runs dry. Looping
// has to go off first, and the stop frame is moved to the end of the video because PlayLooping had
// ended the range at key frame 1.
void w1_z01_n140::StopWater(ResPtr (&videos)[2], ResPtr (&keyframes)[2][4])
{
    for (uint32_t i = 0; i < 2; ++i) {
        VideoSetLooping(videos[i], false);
        VideoGoto(videos[i], keyframes[i][2]);
        VideoSetStopFrame(videos[i], VideoGetLastFrame(videos[i]));
    }
}

// The stretch from key frame 0 to 1 brings the wheels up to speed. At its end OnWheelStarted takes
// over with the loop from 1 to 2.
void w1_z01_n140::PlayWheelStarts()
{
    for (uint32_t i = 0; i < 2; ++i)
        VideoPlay(m_roue_panel_video[i], m_roue_panel_video_kf[i][0], m_roue_panel_video_kf[i][1]);
}

// Restores flaps and rows and then shows one of three states: both flaps closed, with the wheels
// running; one open, with water on that side; or both open, with water on both sides and the gauge
// at its start.
void w1_z01_n140::OnActivate()
{
    if (m_wheelStart_sound.Exist())
        for (ResPtr& wheel : m_roue_panel_video)
            VideoSetSound(wheel, m_wheelStart_sound);
    ReadSavedValue(m_clap1OpenVariable, m_clap1Open, false);
    ReadSavedValue(m_clap2OpenVariable, m_clap2Open, false);
    for (uint32_t row = 0; row < 6; ++row)
        ReadSavedValue(m_rowsOnVariable[row], m_rowsOn[row], false);
    if (m_rowsOn[kRow2])
        PanelSetState(m_lumiere_panel[0], m_lumiere_panel_state[0]);
    if (m_rowsOn[kRow3])
        PanelSetState(m_lumiere_panel[1], m_lumiere_panel_state[1]);
    Connect(VideoGetSignalLastFrame(m_roue_panel_video[0]), this, &w1_z01_n140::OnWheelStarted);
    Connect(VideoGetSignalKeyFrame(m_accu_panel_video), this, &w1_z01_n140::OnGaugeKeyFrame);
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().ConnectContextualClick(GeometryGetSignalCursorClick(m_bt_panel), this,
                                                             &w1_z01_n140::OnButton, m_bt_panel, kZone01ButtonCursor);
    // The handler is connected but kept off, because it belongs to a start of the wheels alone.
    // OnButton or OnGaugeKeyFrame enables it when a start begins, and OnWheelStarted turns it off
    // again.
    DisableConnection(VideoGetSignalLastFrame(m_roue_panel_video[0]), this, &w1_z01_n140::OnWheelStarted);
    GeometryEnable(m_bt_panel, false);

    // Without its row powered a flap cannot hold the water back.
    if (!m_rowsOn[kRow2] && !m_clap1Open)
        m_clap1Open = true;
    if (!m_rowsOn[kRow3] && !m_clap2Open)
        m_clap2Open = true;

    if (!m_clap1Open && !m_clap2Open) {
        ShowRunning();
        return;
    }
    // One flap closed puts the gauge at key frame 1. An open first flap lets the m_eaug water flow
    // while the m_eaud water stands at its final key frame, and an open second flap does the
    // reverse.
    if (m_clap1Open != m_clap2Open) {
        PanelSetStateWithKeyFrame(m_accu_panel, m_accu_panel_video, m_accu_panel_video_kf[1]);
        for (uint32_t i = 0; i < 2; ++i)
            PanelSetState(m_roue_panel[i], m_roue_panel_video[i]);
        if (m_clap1Open) {
            LoopWater(m_eaug_panel_video, m_eaug_panel_video_kf, m_eaug_panel);
            for (uint32_t i = 0; i < 2; ++i)
                PanelSetStateWithKeyFrame(m_eaud_panel[i], m_eaud_panel_video[i], m_eaud_panel_video_kf[i][3]);
        } else {
            LoopWater(m_eaud_panel_video, m_eaud_panel_video_kf, m_eaud_panel);
            for (uint32_t i = 0; i < 2; ++i)
                PanelSetStateWithKeyFrame(m_eaug_panel[i], m_eaug_panel_video[i], m_eaug_panel_video_kf[i][3]);
        }
    } else {
        PanelSetState(m_accu_panel, m_accu_panel_video);
        for (uint32_t i = 0; i < 2; ++i) {
            PanelSetState(m_roue_panel[i], m_roue_panel_video[i]);
            PanelSetState(m_eaud_panel[i], m_eaud_panel_video[i]);
            PanelSetState(m_eaug_panel[i], m_eaug_panel_video[i]);
            PlayLooping(m_eaud_panel_video[i], m_eaud_panel_video_kf[i][0], m_eaud_panel_video_kf[i][1]);
            PlayLooping(m_eaug_panel_video[i], m_eaug_panel_video_kf[i][0], m_eaug_panel_video_kf[i][1]);
        }
    }
    SetLightning(false);
    PanelSetState(m_bt_panel, m_bt_panel_video);
    GeometryEnable(m_bt_panel, true);
    SetOptimization(kOptimizeStanding);
}

// What a press does depends on the powered rows and on the flaps still open. With both rows on,
// the button stays in at key frame 1 and is switched off, since this press starts the wheels.
// Otherwise it plays through to key frame 2 and can be pressed again.
void w1_z01_n140::OnButton(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    w1::PlayButtonAction();
    const bool bothRows = m_rowsOn[kRow2] && m_rowsOn[kRow3];
    if (bothRows) {
        VideoPlay(m_bt_panel_video, m_bt_panel_video_kf[0], m_bt_panel_video_kf[1]);
        GeometryEnable(m_bt_panel, false);
    } else {
        VideoPlay(m_bt_panel_video, m_bt_panel_video_kf[0], m_bt_panel_video_kf[2]);
    }
    if (bothRows && m_clap1Open != m_clap2Open) {
        // The open flap closes and the wheels start from its side.
        PlaySound(m_wheelStart_sound);
        if (m_clap1Open)
            StopWater(m_eaug_panel_video, m_eaug_panel_video_kf);
        else
            StopWater(m_eaud_panel_video, m_eaud_panel_video_kf);
        PlayWheelStarts();
        EnableConnection(VideoGetSignalLastFrame(m_roue_panel_video[0]), this, &w1_z01_n140::OnWheelStarted);
        VideoPlay(m_accu_panel_video, m_accu_panel_video_kf[1], m_accu_panel_video_kf[2]);
        if (m_clap1Open) {
            m_clap1Open = false;
        } else {
            for (bool& row : m_rowsOn)
                row = true;
            m_clap2Open = false;
        }
        StartVibration();
        ZipEnableAllNodes(kZipGroup, false);
        SaveState();
    } else if (bothRows) {
        // Both flaps at once: the right side follows at the gauge's key
        // frame 1.
        StopWater(m_eaug_panel_video, m_eaug_panel_video_kf);
        VideoPlay(m_accu_panel_video);
        m_clap1Open = false;
        m_clap2Open = false;
        // The wheels do not start in this branch. The request is kept until the gauge, playing
        // from its beginning, reaches key frame 1, where OnGaugeKeyFrame stops the second water
        // and starts them.
        m_startRequested = true;
        ZipEnableAllNodes(kZipGroup, false);
        // One powered row closes its own flap and moves the gauge from key frame 0 to 1. The
        // wheels stay still, because the other flap still has no power.
        SaveState();
    } else if (m_rowsOn[kRow2] && m_clap1Open) {
        StopWater(m_eaug_panel_video, m_eaug_panel_video_kf);
        VideoPlay(m_accu_panel_video, m_accu_panel_video_kf[0], m_accu_panel_video_kf[1]);
        m_clap1Open = false;
    } else if (m_rowsOn[kRow3] && m_clap2Open) {
        StopWater(m_eaud_panel_video, m_eaud_panel_video_kf);
        VideoPlay(m_accu_panel_video, m_accu_panel_video_kf[0], m_accu_panel_video_kf[1]);
        m_clap2Open = false;
    }
}

// Finishes a start requested with both flaps open: at gauge key frame 1 it stops the m_eaud water
// and starts the wheels. It then disconnects itself, so the later key frames of the same run do
// not start them again. Every key frame heard also saves the state.
void w1_z01_n140::OnGaugeKeyFrame(tavik::Resource*, uint32_t, tavik::Resource* keyframe)
{
    if (m_startRequested && m_accu_panel_video_kf[1] == keyframe) {
        StopWater(m_eaud_panel_video, m_eaud_panel_video_kf);
        PlayWheelStarts();
        PlaySound(m_wheelStart_sound);
        EnableConnection(VideoGetSignalLastFrame(m_roue_panel_video[0]), this, &w1_z01_n140::OnWheelStarted);
        VideoGotoNextKeyFrame(m_accu_panel_video);
        m_clap2Open = false;
        DisableConnection(VideoGetSignalKeyFrame(m_accu_panel_video), this, &w1_z01_n140::OnGaugeKeyFrame);
    }
    SaveState();
}

// The signal comes from wheel 0, but both wheels are put into their loop, as they were started
// together. The handler switches itself off so that the loop does not call it again, and the
// lightning begins only now that the wheels are at speed.
void w1_z01_n140::OnWheelStarted(tavik::Resource*)
{
    PlaySound(m_wheelLoop_sound);
    SetOptimization(kOptimizeRunning);
    for (uint32_t i = 0; i < 2; ++i)
        PlayLooping(m_roue_panel_video[i], m_roue_panel_video_kf[i][1], m_roue_panel_video_kf[i][2]);
    DisableConnection(VideoGetSignalLastFrame(m_roue_panel_video[0]), this, &w1_z01_n140::OnWheelStarted);
    PlayLightning();
}

void w1_z01_n140::OnDesactivate()
{
    SaveState();
    RemoveVibration();
}

// The flaps and rows live in members until they are written out. They are saved before the save
// point is updated, so that it is taken with their current values.
void w1_z01_n140::ResPause()
{
    SaveState();
    Ai::ResPause();
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

// --- Linking book -----------------------------------------------------------------

namespace {

constexpr uint32_t kHoldingBookCursor = 5;
constexpr uint32_t kZone01LinkingBookCursor = 10;
constexpr uint32_t kReleasedCursor = 1;
constexpr float kFlyByLookTime = 0.5f;

} // namespace

Ai* w1_z01_n270::Create() { return CreateLogic<w1_z01_n270>(); }

void w1_z01_n270::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_z01n190Elevator_variable", m_z01n190Elevator_variable, ResPtr(""));
    init.ReadMember("m_beento_w1_z06_n010Variable", m_beento_w1_z06_n010Variable,
                    ResPtr("global.state.live_action_welkmoor.firstTime_w1_z06_n010"));
    init.ReadMember("m_rail_book", m_rail_book, ResPtr(""));
    init.ReadMember("m_hotspotRailBook", m_hotspotRailBook, ResPtr(""));
    init.ReadMember("m_linking_book_panel", m_linking_book_panel, ResPtr(""));
    init.ReadMember("m_linking_book_panel_state", m_linking_book_panel_state, ResPtr(""));
    init.ReadMember("m_linking_book_panel_state_kf", m_linking_book_panel_state_kf, ResPtr(""));
    init.ReadMember("m_flyby_panel", m_flyby_panel, ResPtr(""));
    init.ReadMember("m_flyby_panel_state", m_flyby_panel_state, ResPtr(""));
    init.ReadMember("m_h_to_w4_z01_n010", m_h_to_w4_z01_n010, ResPtr(""));
    init.ReadMember("m_flybyFS_panel", m_flybyFS_panel, ResPtr("shared.p_tr_w4_z01_n010_default"));
    init.ReadMember("m_flybyFS_panel_state", m_flybyFS_panel_state,
                    ResPtr("shared.p_tr_w4_z01_n010_default.states.p_tr_w4_z01_n010_default_transit"));
}

// The book can be used just until the place it leads to has been visited. After that none of its
// connections are made and it stays lifeless. The fly-by hotspot starts disabled in both cases.
void w1_z01_n270::OnActivate()
{
    m_transition.Clear();
    ReadSavedValue(m_beento_w1_z06_n010Variable, m_beenThere, false);
    if (!m_beenThere) {
        // The key frame's number is the frame at which the book lies open. OnFollow spreads the
        // rail between frame 1 and this one.
        m_openFrame = 0;
        VariableGetValue(m_linking_book_panel_state_kf, m_openFrame);
        w1::ConnectHotspot(*this, m_hotspotRailBook, &w1_z01_n270::OnGrab, kZone01OverControlCursor);
        Connect(CursorGetSignalRailReleased(m_rail_book), this, &w1_z01_n270::OnRelease);
        Connect(CursorGetSignalRailControlPointChanged(m_rail_book), this, &w1_z01_n270::OnFollow);
        Connect(CursorGetSignalRailControlPointAtVertex(m_rail_book), this, &w1_z01_n270::OnVertex);
        Connect(VideoGetSignalLastFrame(m_linking_book_panel_state), this, &w1_z01_n270::OnBookEnd);
        w1::ConnectHotspot(*this, m_h_to_w4_z01_n010, &w1_z01_n270::OnFlyBy, kZone01LinkingBookCursor);
        PanelSetState(m_flybyFS_panel, m_flybyFS_panel_state);
        // The full-screen panel is loaded early but kept out of sight until OnFlyBy shows it, so
        // its picture is already set when the journey starts.
        GeometrySetVisibility(m_flybyFS_panel, false);
        PanelSetState(m_linking_book_panel, m_linking_book_panel_state);
        m_bookOpened = false;
    }
    GeometryEnable(m_h_to_w4_z01_n010, false);
}

void w1_z01_n270::OnDesactivate() { m_transition.Clear(); }

void w1_z01_n270::OnGrab(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    RailLeverGrab(m_rail_book, kHoldingBookCursor);
}

void w1_z01_n270::OnFollow(tavik::Resource*, float position)
{
    // The frame helper shows frame 1 for an open frame of 0 or 1, where the
    // plain range would wrap.
    VideoGoto(m_linking_book_panel_state, RailPositionToFrame(1, m_openFrame, position));
}

void w1_z01_n270::OnVertex(tavik::Resource*, uint32_t vertex, float)
{
    if (!RailLeverAtLastVertex(m_rail_book, vertex))
        return;
    // Set before the book is opened, because OnRelease closes a book that is not marked as open. A
    // release that follows from the opening must find the flag in place.
    m_bookOpened = true;
    w1::OpenBook(m_rail_book, m_hotspotRailBook, m_linking_book_panel_state, m_linking_book_panel_state_kf);
}

// A book let go before the last vertex falls shut. One that reached it stays open and OnRelease
// changes just the cursor.
void w1_z01_n270::OnRelease(tavik::Resource*, float)
{
    w1::CursorState(kReleasedCursor);
    if (!m_bookOpened)
        w1::CloseBook(m_linking_book_panel_state);
}

void w1_z01_n270::OnBookEnd(tavik::Resource*)
{
    w1::BookVideoEnded(m_linking_book_panel_state, m_rail_book, m_flyby_panel, m_flyby_panel_state,
                       m_h_to_w4_z01_n010);
}

// Starts the journey through the book. It marks the elevator as being at n190, raises a counter
// and builds the transition. The start itself comes last, when the panel is visible and turned to
// the view.
void w1_z01_n270::OnFlyBy(tavik::Resource*, bool&, bool&)
{
    VariableSetValue(m_z01n190Elevator_variable, true);
    m_transition.Clear();
    GeometrySetVisibility(m_flybyFS_panel, true);
    // The transition is held by m_transition, and the reference is valid for as long as that keeps
    // it. An earlier one is cleared before, and leaving the node clears this one.
    Transition& flyby = m_transition.Make(m_flybyFS_panel, m_flybyFS_panel_state,
                                          ResPtr("global.transition_interpolator"), ResPtr(), 4ul, 1ul, 10ul,
                                          kFlyByLookTime, true);
    // The full-screen panel faces the view: the panel takes pitch first.
    PanelSetOrientation(m_flybyFS_panel, CameraGetPitch(), CameraGetYaw());
    ResPtr counter("global.state.personality_test.player_personality_LinkingBook");
    // The count starts at 0 before the read, and the value written back is one higher: a stored 2
    // becomes 3.
    uint32_t count = 0;
    VariableGetValue(counter, count);
    VariableSetValue(counter, count + 1);
    flyby.StartFlyBy();
}

// --- Drowsy warp ---------------------------------------------------------------------

namespace {

constexpr uint32_t kDrowsyNode = 310;

} // namespace

Ai* w1_z01_drowsy::Create() { return CreateLogic<w1_z01_drowsy>(); }

void w1_z01_drowsy::OnLoadInitStruct(InitStruct& init)
{
    AiWarpBase::OnLoadInitStruct(init);
    init.ReadMember("m_interpolator", m_interpolator, ResPtr("NULL"));
}

// Asks for the current node directly, where the bridge logics wait for the activation signal. In
// another node it returns before the base activation, so the warp is not even prepared there.
void w1_z01_drowsy::OnActivate()
{
    uint32_t world = 0;
    uint32_t zone = 0;
    uint32_t node = 0;
    ContextGetCurrent(world, zone, node);
    if (world != kZone01World || zone != kZone01Number || node != kDrowsyNode)
        return;
    AiWarpBase::OnActivate();
    if (m_interpolator.Exist()) {
        Connect(InterpolatorGetSignalFinished(m_interpolator), this, &w1_z01_drowsy::OnInterpolatorFinished);
        // The finish is connected before the interpolator is played, so that its end cannot be
        // missed. That end is what turns the warp off.
        InterpolatorPlay(m_interpolator);
    }
    if (HasWarpGeometry())
        EnableWarpEffect();
}

// Looping is switched off so that the interpolator does not begin again, and the warp effect ends
// with it.
void w1_z01_drowsy::OnInterpolatorFinished(tavik::Resource*)
{
    InterpolatorLoop(m_interpolator, false);
    DisableWarpEffect();
}

} // namespace ai
