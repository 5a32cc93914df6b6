/*
 * Turns a rail control into an elevator lever whose video follows the hand. Activation wires three
 * signals: a click on the hotspot starts the grab, movement along the rail drives the video, and
 * arrival at a vertex is tested for a completed pull. The result is kept in m_leverPulled, which a
 * new grab clears. Locking and unlocking change the rail and the vertex connection together, so
 * the two must stay paired.
 */
#include <ozm_ai_w1/elevator_lever.h>

#include <ozm_ai_worldkit/RailLever.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// The hand's pose over the lever, and while it is held.
constexpr auto kElevatorLeverOverLeverCursor = static_cast<AiUserControls::CursorState>(4);
constexpr uint32_t kElevatorLeverHoldingLeverCursor = 6;
// The share of its travel a locked lever may move.
constexpr float kLockedReach = 0.1f;

} // namespace

elevator_lever::~elevator_lever() = default;

void elevator_lever::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_lever_panel", m_lever_panel, ResPtr(""));
    init.ReadMember("m_lever_panel_state", m_lever_panel_state, ResPtr(""));
    init.ReadMember("m_rail", m_rail, ResPtr(""));
    init.ReadMember("m_railHotspot", m_railHotspot, ResPtr(""));
    init.ReadMember("m_railSensitivity", m_railSensitivity, 0.5f);
}

void elevator_lever::OnActivate()
{
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().ConnectContextualClick(GeometryGetSignalCursorClick(m_railHotspot), this,
                                                             &elevator_lever::OnRailGrab, m_railHotspot,
                                                             kElevatorLeverOverLeverCursor);
    Connect(CursorGetSignalRailControlPointChanged(m_rail), this, &elevator_lever::OnRailMove);
    Connect(CursorGetSignalRailControlPointAtVertex(m_rail), this, &elevator_lever::OnRailVertex);
    PanelSetState(m_lever_panel, m_lever_panel_state);
    CursorRailSetSensitivity(m_rail, -1, m_railSensitivity);
    // Every activation starts with the control point on vertex 0, whatever position an earlier
    // visit left.
    CursorRailSetControlPointPositionOnVertex(m_rail, 0);
}

void elevator_lever::OnRailGrab(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    // A pull of an earlier grab is never reported again.
    m_leverPulled = false;
    RailLeverGrab(m_rail, kElevatorLeverHoldingLeverCursor);
}

void elevator_lever::OnRailMove(tavik::Resource*, float position) { RailLeverFollow(m_lever_panel_state, position); }

void elevator_lever::OnRailVertex(tavik::Resource*, uint32_t vertex, float)
{
    // Vertices before the last one are passed over, so a partial pull neither sets the flag nor
    // lets go of the rail.
    if (!RailLeverAtLastVertex(m_rail, vertex))
        return;
    m_leverPulled = true;
    CursorRailRelease(m_rail);
}

void elevator_lever::SlideLeverBack()
{
    const uint32_t frame = VideoGetCurrentFrame(m_lever_panel_state);
    // Frame 1 is the rest position. From frame 12, say, the video runs back from 12 to 1 and the
    // hotspot goes off; at frame 1 there is nothing to play and the hotspot keeps its state.
    if (frame == 1)
        return;
    VideoPlayReverse(m_lever_panel_state, frame, 1);
    GeometryEnable(m_railHotspot, false);
}

void elevator_lever::LockLever()
{
    RailLeverLock(m_rail, kLockedReach);
    // With the vertex handler off, a locked lever cannot set m_leverPulled, however the rail
    // reports its small remaining travel.
    DisableConnection(CursorGetSignalRailControlPointAtVertex(m_rail), this, &elevator_lever::OnRailVertex);
}

void elevator_lever::UnlockLever()
{
    RailLeverUnlock(m_rail);
    EnableConnection(CursorGetSignalRailControlPointAtVertex(m_rail), this, &elevator_lever::OnRailVertex);
}

} // namespace ai
