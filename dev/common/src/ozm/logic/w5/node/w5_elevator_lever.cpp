/*
 * Runs an elevator landing's lever and the timed door it opens. The lever part turns rail signals
 * into frames of the lever video and records in m_leverAtEnd whether the pull reached the last
 * vertex. The door part builds on it: a full pull turns the camera to the door, the end of that
 * turn starts the opening, the opening's last frame starts the timer, and the timer's end starts
 * the closing, whose last frame frees the lever again. m_lockLever spans the time from the pull
 * until the lever has settled. On leaving or pausing, the elapsed time and the open flag go to
 * variables, from which the next activation picks up the time.
 */
#include <ozm_ai_w5/w5_elevator_lever.h>

#include "../core/Conventions.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// The cursor's glide to the centre while the camera turns to the door.
constexpr float kCentreSpeed = 2.0f;
constexpr const char* kDoorLookAt = "lookAt_door_opening";
// The cabin: stepping out of it finds the door open for half its time.
constexpr const char* kFromCabin = "w5_z01_n290";

} // namespace

// --- The lever.

w5_elevator_lever::~w5_elevator_lever() = default;

void w5_elevator_lever::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_lever_panel", m_lever_panel, ResPtr(""));
    init.ReadMember("m_lever_panel_state", m_lever_panel_state, ResPtr(""));
    init.ReadMember("m_rail", m_rail, ResPtr(""));
    init.ReadMember("m_railHotspot", m_railHotspot, ResPtr(""));
    init.ReadMember("m_railSensitivity", m_railSensitivity, 0.5f);
}

// These handlers move the lever whether or not there is power. What a release does is connected in
// ActivateDoor, so without power a pull has no effect on the door.
void w5_elevator_lever::OnActivate()
{
    ConnectHotspot(*this, m_railHotspot, &w5_elevator_lever::OnRailCursorClick, w5::kContextualHandle);
    Connect(CursorGetSignalRailControlPointChanged(m_rail), this, &w5_elevator_lever::OnRailMove);
    Connect(CursorGetSignalRailControlPointAtVertex(m_rail), this, &w5_elevator_lever::OnRailVertex);
    PanelSetState(m_lever_panel, m_lever_panel_state);
    CursorRailSetSensitivity(m_rail, -1, m_railSensitivity);
    CursorRailSetControlPointPositionOnVertex(m_rail, 0);
}

void w5_elevator_lever::OnRailCursorClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    // A pull of an earlier grab is never reported again.
    m_leverAtEnd = false;
    RailLeverGrab(m_rail, w5::kCursorHoldsLever);
}

void w5_elevator_lever::OnRailMove(tavik::Resource*, float position)
{
    RailLeverFollow(m_lever_panel_state, position);
}

void w5_elevator_lever::OnRailVertex(tavik::Resource*, uint32_t vertex, float)
{
    if (!RailLeverAtLastVertex(m_rail, vertex))
        return;
    // Set before the release, because OnRailRelease reads the flag to tell a full pull from a
    // lever let go halfway.
    m_leverAtEnd = true;
    CursorRailRelease(m_rail);
}

void w5_elevator_lever::BlockRail()
{
    RailLeverLock(m_rail, w5::kBlockedReach);
    // With the vertex handler off, a blocked lever can't report another full pull while the door
    // is open. UnBlockRail must undo both steps.
    DisableConnection(CursorGetSignalRailControlPointAtVertex(m_rail), this, &w5_elevator_lever::OnRailVertex);
}

void w5_elevator_lever::UnBlockRail()
{
    RailLeverUnlock(m_rail);
    EnableConnection(CursorGetSignalRailControlPointAtVertex(m_rail), this, &w5_elevator_lever::OnRailVertex);
}

void w5_elevator_lever::PlayLeverBack() { w5::PlayLeverBack(m_lever_panel_state, m_railHotspot); }

// --- The door.

void w5_elevator_door::ReadDoorMembers(InitStruct& init)
{
    init.ReadMember("m_h_to_w5_z01_n290", m_h_to_w5_z01_n290, ResPtr(""));
    init.ReadMember("m_last_node_variable", m_last_node_variable, ResPtr(""));
    init.ReadMember("m_door_openedVariable", m_door_openedVariable, ResPtr(""));
    init.ReadMember("m_timer_valueVariable", m_timer_valueVariable, ResPtr(""));
    init.ReadMember("m_timer_length", m_timer_length, 10000u);
}

void w5_elevator_door::ActivateDoor(bool powered)
{
    m_lastNode.clear();
    VariableGetValue(m_last_node_variable, m_lastNode);
    // A saved time beyond the door's length would only count on past it.
    ReadSavedValue(m_timer_valueVariable, m_timerValue, 0u, m_timer_length, 0u);
    // Without power the door still gets its arrival state below, but neither the lever's release
    // nor the timer's ticks reach it.
    if (powered) {
        Connect(VideoGetSignalLastFrame(OpeningVideo()), this, &w5_elevator_door::OnDoorLastFrame);
        Connect(VideoGetSignalLastFrame(ClosingVideo()), this, &w5_elevator_door::OnDoorLastFrame);
        Connect(CursorGetSignalRailReleased(m_rail), this, &w5_elevator_door::OnRailRelease);
        Connect(VideoGetSignalLastFrame(m_lever_panel_state), this, &w5_elevator_door::OnLeverLastFrame);
        Connect(m_doorTimer, this, &w5_elevator_door::OnDoorTimer);
        Connect(OrientationGetSignalEndOfLookAt(), this, &w5_elevator_door::OnEndOfLookAt);
    }
    RefreshDoor();
}

void w5_elevator_door::RefreshDoor()
{
    m_doorTimer.SetTick(kDoorTick);
    bool kept = false;
    for (const char* node : KeptFromNodes())
        kept = kept || m_lastNode == node;
    // Coming from the cabin overrides any saved time: with a length of 10000 the count starts at
    // 5000, so the door stays open for the other 5000. From a node in KeptFromNodes the saved time
    // goes on, and from elsewhere it is dropped. The division is whole, so a length of 1 gives 0
    // and a shut door.
    if (m_lastNode == kFromCabin)
        m_timerValue = m_timer_length / 2;
    else if (!kept)
        m_timerValue = 0;

    // Zero stands for a shut door, any other value for an open one that resumes its count.
    // m_doorOpened must be true here, since the closing video's last frame flips it.
    if (m_timerValue != 0) {
        ShowDoorOpen();
        HotspotEnable(m_h_to_w5_z01_n290, true);
        HoldLeverOpenOnArrival();
        m_doorOpened = true;
        BlockRail();
        VideoGoto(m_lever_panel_state, 1);
        m_doorTimer.Start();
        return;
    }
    ShowDoorClosed();
    HotspotEnable(m_h_to_w5_z01_n290, false);
    m_lockLever = false;
    m_doorOpened = false;
}

void w5_elevator_door::OnRailRelease(tavik::Resource*, float)
{
    ChangeCursorState(w5::kCursorReleased);
    if (m_leverAtEnd) {
        OnLeverPulled();
        return;
    }
    // While the door opens the lever stays where it was let go.
    if (m_lockLever)
        return;
    PlayLeverBack();
}

// The player loses the controls until OnEndOfLookAt gives them back, so the door starts to open
// with the camera already on it.
void w5_elevator_door::OnLeverPulled()
{
    if (AiUserControls* const controls = FindUserControls()) {
        controls->SetMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
        controls->ShowHand(false, false);
    }
    CursorMoveToCenter(kCentreSpeed);
    OrientationLookAt(kDoorLookAt, DoorTarget(), LookAtSpeed(), nullptr);
    GeometryEnable(m_railHotspot, false);
    // The lever runs back from the frame it was pulled to while the camera turns. m_lockLever
    // makes the end of this video block the rail in SettleLever instead of resetting the control
    // point.
    VideoPlayReverse(m_lever_panel_state, VideoGetCurrentFrame(m_lever_panel_state), 1);
    m_lockLever = true;
}

void w5_elevator_door::OnEndOfLookAt(const oxa::BasicString& name)
{
    // Other look-at moves end with the same signal; without the name test they would open the door
    // too.
    if (!(name == kDoorLookAt))
        return;
    if (AiUserControls* const controls = FindUserControls()) {
        controls->ShowHand(true, false);
        controls->SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
    }
    PlayDoorOpening();
}

// The lever back at rest: blocked when the door is being opened, else at its
// first vertex, and grabbable again.
void w5_elevator_door::SettleLever()
{
    GeometryEnable(m_railHotspot, true);
    if (m_lockLever) {
        BlockRail();
        m_lockLever = false;
    } else {
        CursorRailSetControlPointPositionOnVertex(m_rail, 0);
    }
}

void w5_elevator_door::OnLeverLastFrame(tavik::Resource*) { SettleLever(); }

void w5_elevator_door::OnDoorLastFrame(tavik::Resource*)
{
    // Both door videos end here, and the flipped flag tells which one it was: true after the
    // opening, false after the closing.
    m_doorOpened = !m_doorOpened;
    if (m_doorOpened) {
        // The count starts once the door is fully open, so the opening video's length is not taken
        // from it.
        m_timerValue = 0;
        m_doorTimer.Start();
        HotspotEnable(m_h_to_w5_z01_n290, true);
        return;
    }
    VideoStop(m_lever_panel_state);
    SettleLever();
    CursorRailRelease(m_rail);
    // Comes last because SettleLever blocks the rail when m_lockLever is still set; the door is
    // shut now and the lever must be free for the next pull.
    UnBlockRail();
}

void w5_elevator_door::OnDoorTimer(Timer&)
{
    m_timerValue += kDoorTick;
    if (m_timerValue < m_timer_length)
        return;
    // Back to zero before the closing video plays, so that a state saved while the door closes is
    // read as a shut door on the next arrival.
    m_timerValue = 0;
    m_doorTimer.Stop();
    PlayDoorClosing();
    HotspotEnable(m_h_to_w5_z01_n290, false);
}

void w5_elevator_door::WriteDoorState()
{
    VariableSetValue(m_timer_valueVariable, m_timerValue);
    VariableSetValue(m_door_openedVariable, m_doorOpened);
}

// Nothing is disconnected and the timer keeps its state: a later activation
// connects the same handlers again, which only enables them.
void w5_elevator_door::OnDesactivate() { WriteDoorState(); }

void w5_elevator_door::ResPause()
{
    Ai::ResPause();
    // Written before the save point is taken, so that it holds the current time and flag.
    WriteDoorState();
    TakeSavePoint();
}

} // namespace ai
