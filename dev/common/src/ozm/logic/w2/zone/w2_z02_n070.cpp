// Zone 2's node 070: the rock dragged aside once the crab has gone.
#include <ozm_ai_w2/w2_z02_n070.h>

#include "../core/Conventions.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

// Runs the view of a rock that the player drags along a rail once a crab has left. Activation
// reads the saved rock and crab states and, while the rock is still in place, connects the rail,
// video and marker signals. The rail then drives the rock video frame by frame; its last vertex
// sets m_rockPulled and releases the rail, and the release handler plays the video out or back.
// The end of that play opens the hotspot to node 071 or lets the rock be grabbed again.
// m_rockPulled steers these handlers and is written to its variable at deactivation and pause.
Ai* w2_z02_n070::Create() { return CreateLogic<w2_z02_n070>(); }

void w2_z02_n070::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_h_to_w2_z02_n071", m_h_to_w2_z02_n071, ResPtr(""));
    init.ReadMember("m_rock_panel", m_rock_panel, ResPtr(""));
    // Element 0 is the video the rail drives; element 1 is the state shown when the node is
    // entered with the rock already pulled.
    InitReadArray(init, "m_rock_panel_state", m_rock_panel_state, "");
    init.ReadMember("m_rock_panel_state_kf", m_rock_panel_state_kf, ResPtr(""));
    init.ReadMember("m_crab_panel_state", m_crab_panel_state, ResPtr(""));
    init.ReadMember("m_crab_panel", m_crab_panel, ResPtr(""));
    init.ReadMember("m_rock_rail", m_rock_rail, ResPtr(""));
    init.ReadMember("m_rock_hotspot", m_rock_hotspot, ResPtr(""));
    init.ReadMember("m_rock_pulledVariable", m_rock_pulledVariable, ResPtr(""));
    init.ReadMember("m_crab_stateVariable", m_crab_stateVariable, ResPtr(""));
}

void w2_z02_n070::OnActivate()
{
    VariableGetValue(m_rock_pulledVariable, m_rockPulled);
    VariableGetValue(m_rock_panel_state_kf, m_rockKeyFrame);
    VariableGetValue(m_crab_stateVariable, m_crabState);

    // A marker still held (activated again without leaving) comes off the
    // crab video before another goes on, so that none is left behind.
    m_crabMarker.Clear();
    if (m_rockPulled) {
        HotspotEnable(m_h_to_w2_z02_n071, true);
        PanelSetState(m_rock_panel, m_rock_panel_state[1]);
    } else {
        HotspotEnable(m_h_to_w2_z02_n071, false);
        PanelSetState(m_rock_panel, m_rock_panel_state[0]);
        m_crabMarker.Add(m_crab_panel_state, kCrabLeavesFrame, "crab_marker", true);
        ConnectCursorClick(*this, m_rock_hotspot, &w2_z02_n070::OnRockHotspotClick, w2::kContextualHandle);
        Connect(CursorGetSignalRailControlPointChanged(m_rock_rail), this, &w2_z02_n070::OnRockRailChanged);
        Connect(CursorGetSignalRailReleased(m_rock_rail), this, &w2_z02_n070::OnRockRailReleased);
        Connect(VideoGetSignalLastFrame(m_rock_panel_state[0]), this, &w2_z02_n070::OnRockVideoLastFrame);
        Connect(CursorGetSignalRailControlPointAtVertex(m_rock_rail), this, &w2_z02_n070::OnRockRailAtVertex);
        Connect(VideoGetSignalMarker(m_crab_panel_state), this, &w2_z02_n070::OnCrabMarker);
    }
    // The crab's state is read here but not written by this node. If the crab is still there at
    // activation, the hotspot stays off until OnCrabMarker sees the marker.
    if (m_crabState == kCrabGone)
        FreeRock();
    else
        GeometryEnable(m_rock_hotspot, false);
}

// The crab is out of the way: the rock can be grabbed.
void w2_z02_n070::FreeRock()
{
    GeometryEnable(m_rock_hotspot, true);
    GeometryEnable(m_crab_panel, false);
}

// Only the node's own marker counts; other nodes mark the same video.
void w2_z02_n070::OnCrabMarker(tavik::Resource*, tavik::VideoMarker* marker)
{
    // Get(0) is the marker added at activation, as the list is cleared just before. The
    // m_rockPulled test keeps a late marker from turning the hotspot back on after the pull has
    // turned it off.
    if (!m_rockPulled && marker && marker == m_crabMarker.Get(0))
        FreeRock();
}

void w2_z02_n070::OnRockHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w2::kCursorHoldsRail);
    CursorRailGrab(m_rock_rail, true);
}

void w2_z02_n070::OnRockRailChanged(tavik::Resource*, float position)
{
    // The start of the rail shows frame 1 and its end the key frame: with a key frame of 40, the
    // drag covers frames 1 to 40 and the release plays what follows.
    VideoGoto(m_rock_panel_state[0], RailPositionToFrame(1, m_rockKeyFrame, position));
}

// The rail's end pulls the rock: the hand lets go at once, and the release
// plays the rest of the way.
void w2_z02_n070::OnRockRailAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    if (!RailLeverAtLastVertex(m_rock_rail, vertex))
        return;
    // Set before the rail is released, because OnRockRailReleased reads it to choose between
    // playing on and sliding back.
    m_rockPulled = true;
    GeometryEnable(m_rock_hotspot, false);
    CursorRailRelease(m_rock_rail);
}

void w2_z02_n070::OnRockRailReleased(tavik::Resource*, float)
{
    const uint32_t current = VideoGetCurrentFrame(m_rock_panel_state[0]);
    if (m_rockPulled) {
        VideoPlay(m_rock_panel_state[0], current, VideoGetLastFrame(m_rock_panel_state[0]));
    } else if (current != 1) {
        // Let go at frame 12, the rock slides from 12 back to 1, with the hotspot off so that it
        // can't be grabbed on the way. At frame 1 nothing has moved and the hotspot stays on.
        VideoPlayReverse(m_rock_panel_state[0], current, 1);
        GeometryEnable(m_rock_hotspot, false);
    }
}

void w2_z02_n070::OnRockVideoLastFrame(tavik::Resource*)
{
    if (m_rockPulled) {
        HotspotEnable(m_h_to_w2_z02_n071, true);
        return;
    }
    // The end of a slide back.
    GeometryEnable(m_rock_hotspot, true);
    // The video is back at frame 1, so the rail's control point must return to its start too, or
    // the next grab would begin from the old position.
    CursorRailSetControlPointPositionOnVertex(m_rock_rail, 0);
}

void w2_z02_n070::WriteState() { VariableSetValue(m_rock_pulledVariable, m_rockPulled); }

void w2_z02_n070::OnDesactivate()
{
    m_crabMarker.Clear();
    WriteState();
}

void w2_z02_n070::ResPause()
{
    Ai::ResPause();
    // The flag goes into its variable before the save point is taken.
    WriteState();
    TakeSavePoint();
}

} // namespace ai
