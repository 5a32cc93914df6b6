// The node logic of world 5, zone 9.
#include <ozm_ai_w5/Init.h>
#include <ozm_ai_w5/w5_z09.h>

#include "../core/ZoneTables.h"

#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

namespace ai {

// Creates the zone's nodes by name and gives two of them their click behaviour. The table near the
// end pairs each node name with its Create function, and the registration function hands that
// table over in one call. The fireplace button and the desk lamp follow the same path: the init
// struct names their resources, activation connects the click, and the handler takes the click,
// plays the hand's button action and triggers the effect. Neither keeps any state between clicks.
Ai* w5_z09_n010::Create() { return CreateLogic<w5_z09_n010>(); }
Ai* w5_z09_n020::Create() { return CreateLogic<w5_z09_n020>(); }
Ai* w5_z09_n050::Create() { return CreateLogic<w5_z09_n050>(); }
Ai* w5_z09_n060::Create() { return CreateLogic<w5_z09_n060>(); }
Ai* w5_z09_n070::Create() { return CreateLogic<w5_z09_n070>(); }

// --- The fireplace button.

Ai* w5_z09_n030::Create() { return CreateLogic<w5_z09_n030>(); }

void w5_z09_n030::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_fplacebutton_panel", m_fplacebutton_panel, ResPtr("w5_z09_n030.p_fplace_bouton"));
    init.ReadMember("m_fplacebutton_panel_video", m_fplacebutton_panel_video,
                    ResPtr("w5_z09_n030.p_fplace_bouton.states.p_fplace_bouton_on"));
}

// The video is made the panel's state on entry, so a click only has to play it.
void w5_z09_n030::OnActivate()
{
    ConnectCursorClick(*this, m_fplacebutton_panel, &w5_z09_n030::OnClick, AiUserControls::CURSOR_STATE_BUTTON);
    PanelSetState(m_fplacebutton_panel, m_fplacebutton_panel_video);
}

void w5_z09_n030::OnClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(AiUserControls::CURSOR_ACTION_BUTTON);
    VideoPlay(m_fplacebutton_panel_video);
}

// --- The desk lamp.

Ai* w5_z09_n040::Create() { return CreateLogic<w5_z09_n040>(); }

void w5_z09_n040::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_lampclick_panel", m_lampclick_panel, ResPtr("w5_z09_n040.p_lampe_bureau"));
    init.ReadMember("m_lampclick_cmdblk", m_lampclick_cmdblk, ResPtr("w5_z09_n040.on_click"));
}

void w5_z09_n040::OnActivate()
{
    ConnectCursorClick(*this, m_lampclick_panel, &w5_z09_n040::OnClick, AiUserControls::CURSOR_STATE_BUTTON);
}

void w5_z09_n040::OnClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(AiUserControls::CURSOR_ACTION_BUTTON);
    // What the lamp does is defined by the command block. No on or off state is held here, so
    // every click starts the same block.
    CommandBlockStart(m_lampclick_cmdblk);
}

// --- Registration.

namespace detail {

namespace {

// A node needs both its Create function and a row here, since registration sees only this table.
const CreatorRow kRows_w5_z09[] = {
    {"w5_z09_n010", &w5_z09_n010::Create}, {"w5_z09_n020", &w5_z09_n020::Create},
    {"w5_z09_n030", &w5_z09_n030::Create}, {"w5_z09_n040", &w5_z09_n040::Create},
    {"w5_z09_n050", &w5_z09_n050::Create}, {"w5_z09_n060", &w5_z09_n060::Create},
    {"w5_z09_n070", &w5_z09_n070::Create},
};

} // namespace

// The zone's rows, in the zone's order.
CreatorTable Rows_w5_z09() { return kRows_w5_z09; }

} // namespace detail

void RegisterZone_w5_z09() { RegisterCreators(detail::Rows_w5_z09()); }

} // namespace ai
