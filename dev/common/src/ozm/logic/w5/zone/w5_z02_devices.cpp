// The devices of world 5, zone 2: the planetarium crank of node 020, the
// short lever of node 060, the map of node 070 and the drawers of node 140.
#include <ozm_ai_w5/w5_z02.h>

#include "../core/Conventions.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// The map's handle lets go with the hand's idle state.
constexpr uint32_t kCursorMapReleased = 1;
// Applies to node 060's rail alone; no other rail in these nodes has its sensitivity set.
constexpr float kShortLeverSensitivity = 0.3f;
// The map stays unrolled from here on; short of it, it rolls back.
constexpr float kMapEndThreshold = 0.99f;
constexpr float kMapRollBackTime = 1.5f;

} // namespace

// --- Node 020: the planetarium crank ----------------------------------------------

Ai* w5_z02_n020::Create() { return CreateLogic<w5_z02_n020>(); }

w5_z02_n020::~w5_z02_n020() = default;

void w5_z02_n020::OnLoadInitStruct(InitStruct& init)
{
    // Unlike the other nodes here, this one falls back on full resource names rather than empty
    // ones.
    init.ReadMember("m_lever_panel", m_lever_panel, ResPtr("w5_z02_n020.p_manivelle"));
    init.ReadMember("m_lever_panel_state", m_lever_panel_state,
                    ResPtr("w5_z02_n020.p_manivelle.states.p_manivelle_enclenche_i"));
    init.ReadMember("m_planetarium_panel", m_planetarium_panel, ResPtr("w5_z02_n020.p_planetarium"));
    init.ReadMember("m_planetarium_panel_state", m_planetarium_panel_state,
                    ResPtr("w5_z02_n020.p_planetarium.states.p_planetarium_tourne_c"));
    init.ReadMember("m_leverRail", m_leverRail, ResPtr("w5_z02_n020.r_w5_z02_n020_p_manivelle"));
    init.ReadMember("m_leverHotspot", m_leverHotspot, ResPtr("w5_z02_n020.h_w5_z02_n020_p_manivelle"));
}

// Two flags carry the crank through its signals. Reaching the last vertex sets m_leverEngaged, the
// release that follows trades it for m_planetariumTurning, and the planetarium video's last frame
// clears that. Lever and planetarium run on separate videos, so the lever can be back before the
// turn ends.
void w5_z02_n020::OnActivate()
{
    ConnectHotspot(*this, m_leverHotspot, &w5_z02_n020::OnLeverClick, w5::kContextualHandle);
    Connect(CursorGetSignalRailControlPointChanged(m_leverRail), this, &w5_z02_n020::OnLeverMove);
    Connect(CursorGetSignalRailControlPointAtVertex(m_leverRail), this, &w5_z02_n020::OnLeverVertex);
    Connect(CursorGetSignalRailReleased(m_leverRail), this, &w5_z02_n020::OnLeverRelease);
    Connect(VideoGetSignalLastFrame(m_lever_panel_state), this, &w5_z02_n020::OnLeverBack);
    Connect(VideoGetSignalLastFrame(m_planetarium_panel_state), this, &w5_z02_n020::OnTurnEnd);
    PanelSetState(m_lever_panel, m_lever_panel_state);
    PanelSetState(m_planetarium_panel, m_planetarium_panel_state);
    // The rail's range stays as the last engagement or turn left it.
    m_leverEngaged = false;
    // Both flags start clear, so a turn has to be earned by a new full pull on this visit.
    m_planetariumTurning = false;
}

void w5_z02_n020::OnLeverClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    RailLeverGrab(m_leverRail, w5::kCursorHoldsLever);
}

void w5_z02_n020::OnLeverMove(tavik::Resource*, float position) { RailLeverFollow(m_lever_panel_state, position); }

void w5_z02_n020::OnLeverVertex(tavik::Resource*, uint32_t vertex, float)
{
    // Vertices before the last one do not engage the crank.
    if (!RailLeverAtLastVertex(m_leverRail, vertex))
        return;
    // Set before the rail is released below, because OnLeverRelease starts the turn only if it
    // finds this flag.
    m_leverEngaged = true;
    // Keeps the crank from being pulled all the way again during the turn; OnTurnEnd restores the
    // full range.
    CursorRailSetRange(m_leverRail, 0.0f, w5::kBlockedReach);
    // Ends the grab from code, so the turn does not wait for the player to let go.
    CursorRailRelease(m_leverRail);
}

void w5_z02_n020::OnLeverRelease(tavik::Resource*, float)
{
    ChangeCursorState(w5::kCursorReleased);
    // On a false result no turn starts, and m_leverEngaged keeps its value.
    if (!w5::PlayLeverBack(m_lever_panel_state, m_leverHotspot))
        return;
    // A release short of the last vertex finds the flag clear and only sends the lever back. The
    // second test keeps a running planetarium video from being started over.
    if (m_leverEngaged && !m_planetariumTurning) {
        m_leverEngaged = false;
        m_planetariumTurning = true;
        VideoPlay(m_planetarium_panel_state);
    }
}

void w5_z02_n020::OnLeverBack(tavik::Resource*)
{
    // The video is back at its start by now, so the control point is moved there too before the
    // hotspot accepts a new grab.
    CursorRailSetControlPointPositionOnVertex(m_leverRail, 0);
    GeometryEnable(m_leverHotspot, true);
}

void w5_z02_n020::OnTurnEnd(tavik::Resource*)
{
    m_planetariumTurning = false;
    // The last vertex is within reach again only once the planetarium has stopped.
    CursorRailSetRange(m_leverRail, 0.0f, 1.0f);
}

// --- Node 060: the short lever --------------------------------------------------

Ai* w5_z02_n060::Create() { return CreateLogic<w5_z02_n060>(); }

w5_z02_n060::~w5_z02_n060() = default;

void w5_z02_n060::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_lever_panel", m_lever_panel, ResPtr(""));
    init.ReadMember("m_lever_panel_state", m_lever_panel_state, ResPtr(""));
    init.ReadMember("m_leverRail", m_leverRail, ResPtr(""));
    init.ReadMember("m_leverHotspot", m_leverHotspot, ResPtr(""));
}

void w5_z02_n060::OnActivate()
{
    ConnectHotspot(*this, m_leverHotspot, &w5_z02_n060::OnLeverClick, w5::kContextualHandle);
    Connect(CursorGetSignalRailControlPointChanged(m_leverRail), this, &w5_z02_n060::OnLeverMove);
    Connect(CursorGetSignalRailReleased(m_leverRail), this, &w5_z02_n060::OnLeverRelease);
    Connect(VideoGetSignalLastFrame(m_lever_panel_state), this, &w5_z02_n060::OnLeverBack);
    PanelSetState(m_lever_panel, m_lever_panel_state);
    // The reach is cut from the moment of entry and no vertex handler is connected, so pulling
    // this lever moves its own picture and triggers nothing else.
    CursorRailSetRange(m_leverRail, 0.0f, w5::kBlockedReach);
    CursorRailSetSensitivity(m_leverRail, -1, kShortLeverSensitivity);
}

void w5_z02_n060::OnLeverClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    RailLeverGrab(m_leverRail, w5::kCursorHoldsLever);
}

void w5_z02_n060::OnLeverMove(tavik::Resource*, float position) { RailLeverFollow(m_lever_panel_state, position); }

void w5_z02_n060::OnLeverRelease(tavik::Resource*, float)
{
    ChangeCursorState(w5::kCursorReleased);
    // The result is not needed here, as nothing follows the lever's return but OnLeverBack.
    w5::PlayLeverBack(m_lever_panel_state, m_leverHotspot);
}

void w5_z02_n060::OnLeverBack(tavik::Resource*)
{
    GeometryEnable(m_leverHotspot, true);
    // Without this the next grab would start from where the lever was let go, while its picture
    // shows it at rest.
    CursorRailSetControlPointPosition(m_leverRail, 0.0f);
}

// --- Node 070: the map ------------------------------------------------------------

Ai* w5_z02_n070::Create() { return CreateLogic<w5_z02_n070>(); }

w5_z02_n070::~w5_z02_n070() = default;

void w5_z02_n070::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_map_panel", m_map_panel, "");
    InitReadArray(init, "m_map_panel_video", m_map_panel_video, "");
    init.ReadMember("m_mapRail", m_mapRail, ResPtr(""));
    init.ReadMember("m_mapRailHotspot", m_mapRailHotspot, ResPtr(""));
}

void w5_z02_n070::OnActivate()
{
    ConnectHotspot(*this, m_mapRailHotspot, &w5_z02_n070::OnMapClick, w5::kContextualHandle);
    Connect(CursorGetSignalRailControlPointChanged(m_mapRail), this, &w5_z02_n070::OnMapMove);
    Connect(CursorGetSignalRailReleased(m_mapRail), this, &w5_z02_n070::OnMapRelease);
    // The literal 4 must not exceed the length of either array. OnMapMove walks m_map_panel_video
    // by its real length instead, so a change of size has to be made here as well.
    for (uint32_t i = 0; i < 4; ++i)
        PanelSetState(m_map_panel[i], m_map_panel_video[i]);
}

void w5_z02_n070::OnMapClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    RailLeverGrab(m_mapRail, w5::kCursorHoldsLever);
}

void w5_z02_n070::OnMapMove(tavik::Resource*, float position)
{
    // A single rail position goes to all the videos, which keeps the pieces of the map unrolling
    // in step.
    for (const ResPtr& video : m_map_panel_video)
        RailLeverFollow(video, position);
}

void w5_z02_n070::OnMapRelease(tavik::Resource*, float position)
{
    ChangeCursorState(kCursorMapReleased);
    // Let go at 0.98, the map heads back to 0; at exactly the threshold or beyond, the comparison
    // fails and it stays where it is.
    if (position < kMapEndThreshold)
        CursorRailMoveTo(m_mapRail, 0.0f, kMapRollBackTime);
}

// --- Node 140: the drawers --------------------------------------------------------

Ai* w5_z02_n140::Create() { return CreateLogic<w5_z02_n140>(); }

w5_z02_n140::~w5_z02_n140() = default;

void w5_z02_n140::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_video141", m_video141, ResPtr(""));
    init.ReadMember("m_video142", m_video142, ResPtr(""));
    init.ReadMember("m_video143", m_video143, ResPtr(""));
    // Two sets of names differ by one underscore: m_tiroir141_open is the resource of the saved
    // variable, m_tiroir141Open the flag held in memory.
    init.ReadMember("m_tiroir141_open", m_tiroir141_open, ResPtr(""));
    init.ReadMember("m_tiroir142_open", m_tiroir142_open, ResPtr(""));
    init.ReadMember("m_tiroir143_open", m_tiroir143_open, ResPtr(""));
}

void w5_z02_n140::OnActivate()
{
    // The three videos share one handler, which tells them apart by resource pointer.
    Connect(VideoGetSignalLastFrame(m_video141), this, &w5_z02_n140::OnDrawerLastFrame);
    Connect(VideoGetSignalLastFrame(m_video142), this, &w5_z02_n140::OnDrawerLastFrame);
    Connect(VideoGetSignalLastFrame(m_video143), this, &w5_z02_n140::OnDrawerLastFrame);
    // The flags must match the saved state before a video ends, because the handler inverts them
    // rather than setting a known value.
    ReadSavedValue(m_tiroir141_open, m_tiroir141Open, false);
    ReadSavedValue(m_tiroir142_open, m_tiroir142Open, false);
    ReadSavedValue(m_tiroir143_open, m_tiroir143Open, false);
}

void w5_z02_n140::OnDrawerLastFrame(tavik::Resource* video)
{
    // Any video but the first two's is drawer 143's.
    if (video == m_video141.GetPtr()) {
        // Each finished video flips its drawer: false becomes true after the first run and false
        // again after the second. A video that does not reach its last frame changes nothing.
        m_tiroir141Open = !m_tiroir141Open;
        // Flag and variable are written together, so the saved state is current without waiting
        // for the node to be left.
        VariableSetValue(m_tiroir141_open, m_tiroir141Open);
    } else if (video == m_video142.GetPtr()) {
        m_tiroir142Open = !m_tiroir142Open;
        VariableSetValue(m_tiroir142_open, m_tiroir142Open);
    } else {
        m_tiroir143Open = !m_tiroir143Open;
        VariableSetValue(m_tiroir143_open, m_tiroir143Open);
    }
}

void w5_z02_n140::ResPause() { PauseWithSavePoint(*this); }

} // namespace ai
