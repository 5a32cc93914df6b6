/*
 * Makes a checkbox of one panel: a click flips the state, and the state shows as the panel being
 * opaque or fully transparent. Serialize has to run before OnActivate, which uses the handles it
 * reads.
 */
#include <ozm_ai_global/CheckboxHandler.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>

namespace ai {

void CheckboxHandler::Serialize(InitStruct& init)
{
    init.ReadMember("m_panel", m_panel, ResPtr("NULL"));
    init.ReadMember("m_panelCheckedState", m_panelCheckedState, ResPtr("NULL"));
    m_checkSound = "shared.sound.SFX_GL_Menu_Box_Check";
    m_uncheckSound = "shared.sound.SFX_GL_Menu_Box_UnCheck";
}

void CheckboxHandler::OnActivate()
{
    PanelSetState(m_panel, m_panelCheckedState);
    AiUserControls::GetInstance().ConnectContextualClick(GeometryGetSignalCursorClick(m_panel), this,
                                                         &CheckboxHandler::OnPanelClick, m_panel,
                                                         AiUserControls::CURSOR_STATE_BUTTON);
}

void CheckboxHandler::Check(bool checked)
{
    // Setting the state it already has changes no alpha and plays no sound.
    if (checked != m_checked) {
        m_checked = checked;
        GeometrySetBlendAlpha(m_panel, m_checked ? 1.0f : 0.0f);
        if (!m_silent)
            SoundPlay(m_checked ? m_checkSound : m_uncheckSound);
    }
    // The silence lasts for one call, even one that changed nothing, so it has to be set just
    // before the call it is meant for.
    m_silent = false;
}

void CheckboxHandler::Enable(bool enable) { GeometryEnable(m_panel, enable); }

bool CheckboxHandler::IsEnabled() { return GeometryIsEnable(m_panel); }

void CheckboxHandler::OnPanelClick(tavik::Resource*, bool& handled, bool&)
{
    handled = true;
    Check(!m_checked);
    // Only a click is announced; a direct call of Check leaves listeners untold.
    m_signalCheckChanged.Emit(this, m_checked);
    AiUserControls::GetInstance().PlayActionAnim(AiUserControls::CURSOR_ACTION_BUTTON);
}

} // namespace ai
