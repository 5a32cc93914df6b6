/*
 * Moves a bridge up or down with a reel and shows the result in two nodes that share one saved
 * variable. In the reel's node a click on the bridge or a drag of the reel moves the control point
 * of one rail, and the rail's signals drive the reel and bridge videos. The end that a glide
 * reaches sets the bridge flag and the hotspot beyond it. The flag is written back on
 * deactivation, and the second node picks its panel state from the variable when it activates.
 */
#include <ozm_ai_w4/w4_z06_n020.h>

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

constexpr uint32_t kClickLevel = 5;
constexpr uint32_t kReelCursorState = 4;
constexpr uint32_t kReelGrabState = 5;
// Rail 0 holds the bridge up, rail 1 down.
constexpr float kUp = 0.0f;
constexpr float kDown = 1.0f;
constexpr float kZ06N020GlideTime = 1.0f;

} // namespace

// --- The reel ----------------------------------------------------------------

Ai* w4_z06_n020::Create() { return CreateLogic<w4_z06_n020>(); }

void w4_z06_n020::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_pont_panel", m_pont_panel, ResPtr(""));
    init.ReadMember("m_pontDescend_panel_video", m_pontDescend_panel_video, ResPtr(""));
    init.ReadMember("m_bobine_panel", m_bobine_panel, ResPtr(""));
    init.ReadMember("m_bobine_panel_state", m_bobine_panel_state, ResPtr(""));
    init.ReadMember("m_bobine_r", m_bobine_r, ResPtr(""));
    init.ReadMember("m_bobine_h", m_bobine_h, ResPtr(""));
    init.ReadMember("m_h_to_w4_z06_n140", m_h_to_w4_z06_n140, ResPtr(""));
    init.ReadMember("m_w4_z06_n140_bridgeUp", m_w4_z06_n140_bridgeUp, ResPtr(""));
    init.ReadMember("m_bathy_state", m_bathy_state, ResPtr(""));
    init.ReadMember("m_bathy_panel", m_bathy_panel, ResPtr(""));
    InitReadArray(init, "m_bathy_panel_state", m_bathy_panel_state, "");
}

void w4_z06_n020::OnActivate()
{
    // Both flags are read before any panel is set, because the branches below and the index into
    // m_bathy_panel_state depend on them.
    VariableGetValue(m_w4_z06_n140_bridgeUp, m_bridgeUp);
    VariableGetValue(m_bathy_state, m_bathyState);
    PanelSetState(m_pont_panel, m_pontDescend_panel_video);
    if (m_bridgeUp) {
        HotspotEnable(m_h_to_w4_z06_n140, false);
        Connect(GeometryGetSignalCursorClick(m_pont_panel), this, &w4_z06_n020::OnBridgeClick, kClickLevel);
    } else {
        // The bridge is shown down; its click is not connected in this
        // visit, so raising it again leaves it unclickable until the next.
        VideoGoto(m_pontDescend_panel_video, RailLeverFrame(m_pontDescend_panel_video, kDown));
        // The rail goes to the same end as the bridge video, so a drag of the reel starts from the
        // picture on screen.
        CursorRailSetControlPointPosition(m_bobine_r, kDown);
        HotspotEnable(m_h_to_w4_z06_n140, true);
    }
    // Index 1 is the state for a true variable. The bridge states in w4_z06_n010 run the other
    // way, with up at index 0.
    PanelSetState(m_bathy_panel, m_bathy_panel_state[m_bathyState ? 1 : 0]);
    ConnectHotspot(*this, m_bobine_h, &w4_z06_n020::OnReelClick, kReelCursorState);
    Connect(CursorGetSignalRailControlPointChanged(m_bobine_r), this, &w4_z06_n020::OnReelMove);
    Connect(CursorGetSignalRailReleased(m_bobine_r), this, &w4_z06_n020::OnReelRelease);
    Connect(CursorGetSignalMoveToFinished(m_bobine_r), this, &w4_z06_n020::OnReelMoveToFinished);
    PanelSetState(m_bobine_panel, m_bobine_panel_state);
}

// The variable keeps its old value during the visit. Leaving in the middle of a glide stores the
// last end reached, not the end the glide was heading for.
void w4_z06_n020::OnDesactivate() { VariableSetValue(m_w4_z06_n140_bridgeUp, m_bridgeUp); }

void w4_z06_n020::OnBridgeClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    // The click only starts the glide. The flag and the hotspot wait for OnReelMoveToFinished, so
    // the way across does not open before the bridge is down.
    CursorRailMoveTo(m_bobine_r, kDown, kZ06N020GlideTime);
}

void w4_z06_n020::OnReelClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    RailLeverGrab(m_bobine_r, kReelGrabState);
}

void w4_z06_n020::OnReelMove(tavik::Resource*, float position)
{
    // Both videos follow the same rail position, which keeps the reel and the bridge in step.
    RailLeverFollow(m_bobine_panel_state, position);
    RailLeverFollow(m_pontDescend_panel_video, position);
}

void w4_z06_n020::OnReelRelease(tavik::Resource*, float position)
{
    // A released reel is sent on to one of the two ends. A position of exactly kLowerFrom counts
    // as lowered.
    CursorRailMoveTo(m_bobine_r, position < kLowerFrom ? kUp : kDown, kZ06N020GlideTime);
}

// Only a glide that reached either end changes the bridge.
void w4_z06_n020::OnReelMoveToFinished(tavik::Resource*)
{
    const float position = CursorRailGetControlPointPosition(m_bobine_r);
    // The exact comparison works because glides are sent to kUp or kDown themselves, 0.0 or 1.0. A
    // stop at 0.5, say, matches neither branch and leaves flag, hotspot and click as they were.
    if (position == kUp) {
        m_bridgeUp = true;
        HotspotEnable(m_h_to_w4_z06_n140, false);
        // OnBridgeClick can only lower the bridge, so its click is wanted only while the bridge is
        // up.
        EnableConnection(GeometryGetSignalCursorClick(m_pont_panel), this, &w4_z06_n020::OnBridgeClick);
    } else if (position == kDown) {
        m_bridgeUp = false;
        HotspotEnable(m_h_to_w4_z06_n140, true);
        DisableConnection(GeometryGetSignalCursorClick(m_pont_panel), this, &w4_z06_n020::OnBridgeClick);
    }
}

// --- The bridge panel --------------------------------------------------------

Ai* w4_z06_n010::Create() { return CreateLogic<w4_z06_n010>(); }

void w4_z06_n010::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_w4_z06_n140_bridgeUp", m_w4_z06_n140_bridgeUp, ResPtr(""));
    init.ReadMember("m_pont_panel", m_pont_panel, ResPtr(""));
    InitReadArray(init, "m_pont_panel_state", m_pont_panel_state, "");
}

void w4_z06_n010::OnActivate()
{
    VariableGetValue(m_w4_z06_n140_bridgeUp, m_bridgeUp);
    PanelSetState(m_pont_panel, m_pont_panel_state[m_bridgeUp ? 0 : 1]);
}

// Writes back the value it read: the reel's node alone moves the bridge.
void w4_z06_n010::OnDesactivate() { VariableSetValue(m_w4_z06_n140_bridgeUp, m_bridgeUp); }

} // namespace ai
