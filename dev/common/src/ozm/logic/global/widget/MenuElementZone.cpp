/*
 * Highlights a menu entry while the cursor is over its zone and plays a sound on entry. The enter
 * and leave handlers share one flag with Enable, so a disabled entry ignores the cursor and keeps
 * the look that Enable gave it.
 */
#include <ozm_ai_global/MenuElementZone.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Widget.h>

namespace ai {

void MenuElementZone::Serialize(InitStruct& init)
{
    init.ReadMember("m_zone", m_zone, ResPtr("NULL"));
    init.ReadMember("m_panel", m_panel, ResPtr("NULL"));
    init.ReadMember("m_panelNormalState", m_panelNormalState, ResPtr("NULL"));
    init.ReadMember("m_panelSelectedState", m_panelSelectedState, ResPtr("NULL"));
    init.ReadMember("m_panelDisableState", m_panelDisableState, ResPtr("NULL"));
    init.ReadMember("m_soundMouseOver", m_soundMouseOver, ResPtr("shared.sound.SFX_GL_Menu_Selection_MouseOver"));
}

void MenuElementZone::OnActivate()
{
    PanelSetState(m_panel, m_panelNormalState);
    // The zone may be a widget or a geometry. Each kind has its own enter and leave signals, but
    // both lead to the same handlers.
    if (m_zone.IsInstanceOf(WidgetClass())) {
        Connect(WidgetGetSignalEnter(m_zone), this, &MenuElementZone::OnEnter, 0);
        Connect(WidgetGetSignalLeave(m_zone), this, &MenuElementZone::OnLeave, 0);
    } else {
        Connect(GeometryGetSignalCursorEnter(m_zone), this, &MenuElementZone::OnEnter, 0);
        Connect(GeometryGetSignalCursorLeave(m_zone), this, &MenuElementZone::OnLeave, 0);
    }
}

void MenuElementZone::OnEnter(tavik::Resource*)
{
    if (!m_enabled)
        return;
    PanelSetState(m_panel, m_panelSelectedState);
    if (m_soundMouseOver.Exist())
        SoundPlay(m_soundMouseOver);
}

void MenuElementZone::OnLeave(tavik::Resource*)
{
    if (m_enabled)
        PanelSetState(m_panel, m_panelNormalState);
}

// Enabling gives the normal look even with the cursor already inside; the highlight waits for the
// next entry. Without a disabled state the panel keeps whatever it showed, though it no longer
// reacts.
void MenuElementZone::Enable(bool enable)
{
    m_enabled = enable;
    if (enable)
        PanelSetState(m_panel, m_panelNormalState);
    else if (m_panelDisableState.Exist())
        PanelSetState(m_panel, m_panelDisableState);
}

} // namespace ai
