// The node logic of world 2, zone 4: the herbivore in the way, node 030's
// footprint, the totem node 080 and the nodes without logic.
#include <ozm_ai_w2/w2_z04.h>

#include "../core/Conventions.h"

#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

constexpr uint32_t kZone04FrameLevel = 5;
constexpr uint32_t kHerbivoreRate = 10;
constexpr const char* kFirstVisitVariable = "global.state.dremmon_general.firstTime_w2_z04_n030";

} // namespace

// --- The herbivore in the way --------------------------------------------------------------

Ai* herbivore_click::Create() { return CreateLogic<herbivore_click>(); }

void herbivore_click::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_herbivore_panel", m_herbivore_panel, "");
    InitReadArray(init, "m_herbivore_panel_state", m_herbivore_panel_state, "");
    init.ReadMember("m_probability_of_seeing_herbivore", m_probability_of_seeing_herbivore, 0.5f);
    init.ReadMember("m_hotspot_behind", m_hotspot_behind, ResPtr(""));
}

// One draw a visit; without the herbivore the hotspot behind keeps the
// state the node's data give it.
void herbivore_click::OnActivate()
{
    // With the default of 0.5 a draw of 0.3 shows the herbivore. A draw of 0.7, or of exactly 0.5,
    // ends here with nothing connected.
    if (!(DrawUnit(m_random) < m_probability_of_seeing_herbivore))
        return;
    // Panel 0 carries the waiting loop and takes the click; panel 1 plays the departure, whose
    // last frame opens the way.
    ConnectCursorClick(*this, m_herbivore_panel[0], &herbivore_click::OnHerbivoreClick, w2::kContextualMotion);
    Connect(VideoGetSignalLastFrame(m_herbivore_panel_state[1]), this, &herbivore_click::OnHerbivoreLeaveLastFrame);
    PanelSetState(m_herbivore_panel[0], m_herbivore_panel_state[0]);
    VideoSetLooping(m_herbivore_panel_state[0], true);
    VideoPlay(m_herbivore_panel_state[0]);
    // Closed last, and reopened by OnHerbivoreLeaveLastFrame: until the herbivore has been clicked
    // and has left, the player cannot pass.
    HotspotEnable(m_hotspot_behind, false);
}

// Swaps the waiting panel for the leaving one. The hotspot behind stays closed while the departure
// plays.
void herbivore_click::OnHerbivoreClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(w2::kActionPanel);
    VideoStop(m_herbivore_panel_state[0]);
    GeometrySetVisibility(m_herbivore_panel[0], false);
    // Disabled as well as hidden, so that the panel takes no second click, which would start the
    // departure again.
    GeometryEnable(m_herbivore_panel[0], false);
    PanelSetState(m_herbivore_panel[1], m_herbivore_panel_state[1]);
    VideoPlay(m_herbivore_panel_state[1]);
}

// Gone: the way behind opens.
void herbivore_click::OnHerbivoreLeaveLastFrame(tavik::Resource*)
{
    HotspotEnable(m_hotspot_behind, true);
    GeometrySetVisibility(m_herbivore_panel[1], false);
}

// --- Node 030: the footprint -----------------------------------------------------------------

Ai* w2_z04_n030::Create() { return CreateLogic<w2_z04_n030>(); }

void w2_z04_n030::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("herbivore_panel", herbivore_panel, ResPtr(""));
    init.ReadMember("footprint_panel", footprint_panel, ResPtr(""));
    init.ReadMember("herbivore_panel_video", herbivore_panel_video, ResPtr(""));
    init.ReadMember("footprint_panel_texture", footprint_panel_texture, ResPtr(""));
}

// The choice between herbivore and footprint waits for the node's first frame.
void w2_z04_n030::OnActivate() { m_firstFrame.Arm<&w2_z04_n030::OnFirstFrame>(*this, kZone04FrameLevel); }

// The visit counts as seen at once, before the herbivore has gone.
void w2_z04_n030::OnFirstFrame()
{
    const ResPtr firstVisit(kFirstVisitVariable);
    VariableGetValue(firstVisit, m_firstTime);
    // On the first visit the footprint panel gets its texture when the herbivore's video ends; on
    // later visits it gets it straight away.
    if (m_firstTime) {
        Connect(VideoGetSignalLastFrame(herbivore_panel_video), this, &w2_z04_n030::OnHerbivoreVideoLastFrame);
        PanelSetState(herbivore_panel, herbivore_panel_video);
        VideoSetFPS(herbivore_panel_video, kHerbivoreRate);
        VideoPlay(herbivore_panel_video);
    } else {
        PanelSetState(footprint_panel, footprint_panel_texture);
    }
    // Written in both branches. m_firstTime keeps the value read above, so this visit still knows
    // which case it is.
    VariableSetValue(firstVisit, false);
}

// The footprint is set before the herbivore's panel is hidden, so there is no moment with neither
// of them shown.
void w2_z04_n030::OnHerbivoreVideoLastFrame(tavik::Resource*)
{
    PanelSetState(footprint_panel, footprint_panel_texture);
    GeometrySetVisibility(herbivore_panel, false);
}

// --- Node 080: the totem -------------------------------------------------------------------

Ai* w2_z04_n080::Create() { return CreateLogic<w2_z04_n080>(); }

void w2_z04_n080::OnActivate()
{
    // The three numbers are this node's own address: world 2, zone 4, node 80. The handler comes
    // from the base, as this class defines none here.
    m_arrival.Connect<&w2_z04_n080::EnterNodeAndResetBridge>(*this, 2, 4, 80);
}

// --- The nodes without logic ---------------------------------------------------------------

Ai* w2_z04_n010::Create() { return CreateLogic<w2_z04_n010>(); }
Ai* w2_z04_n060::Create() { return CreateLogic<w2_z04_n060>(); }
Ai* w2_z04_n070::Create() { return CreateLogic<w2_z04_n070>(); }

} // namespace ai
