// The prison door seen from outside.
#include <ozm_ai_w3/w3_z05_n030.h>

#include "Controls.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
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

// Shows a door that either stands open or plays a short video when clicked. With the flag set,
// panel 2 is put up and no click is connected; otherwise panels 0 and 1 take clicks and the
// hotspot leading on is off. A click starts both videos and disables both panels until panel 0's
// video ends.
Ai* w3_z05_n030::Create() { return CreateLogic<w3_z05_n030>(); }

void w3_z05_n030::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_prisondoor_panel", m_prisondoor_panel, "");
    InitReadArray(init, "m_prisondoor_panel_state", m_prisondoor_panel_state, "");
    init.ReadMember("m_h_to_w3_z05_n040", m_h_to_w3_z05_n040, ResPtr(""));
    init.ReadMember("m_door_opened_variable", m_door_opened_variable,
                    ResPtr("global.state.corvath_general.prisondoor_locked"));
}

void w3_z05_n030::OnActivate()
{
    VariableGetValue(m_door_opened_variable, m_door_opened);
    if (m_door_opened) {
        PanelSetState(m_prisondoor_panel[2], m_prisondoor_panel_state[2]);
        return;
    }
    for (uint32_t k = 0; k < 2; ++k) {
        ConnectHotspot(*this, m_prisondoor_panel[k], &w3_z05_n030::OnDoorClick, vantrel::kCursorOverButton);
        PanelSetState(m_prisondoor_panel[k], m_prisondoor_panel_state[k]);
    }
    // Panel 0's video reports the end for the pair, as the two are started together.
    Connect(VideoGetSignalLastFrame(m_prisondoor_panel_state[0]), this, &w3_z05_n030::OnDoorVideoEnd);
    HotspotEnable(m_h_to_w3_z05_n040, false);
}

void w3_z05_n030::OnDoorClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(vantrel::kActionButton);
    // With the panels off, a second click can't restart the videos; OnDoorVideoEnd turns them on
    // again.
    for (uint32_t k = 0; k < 2; ++k) {
        VideoPlay(m_prisondoor_panel_state[k]);
        GeometryEnable(m_prisondoor_panel[k], false);
    }
}

void w3_z05_n030::OnDoorVideoEnd(tavik::Resource*)
{
    for (uint32_t k = 0; k < 2; ++k)
        GeometryEnable(m_prisondoor_panel[k], true);
}

} // namespace ai
