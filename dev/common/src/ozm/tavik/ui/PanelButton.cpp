/*
 * A button that shows one resource per state by switching the state of the panel it is tied to.
 * Load or Serialize reads the names, Activate looks the resources up, and SetState is where a
 * change of state reaches the panel. The cursor handlers are reached through the slots of
 * PanelWidget.
 */
#include <ozm_tavik/PanelButton.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/Widget2D.h>

#include "core/Warning.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"

#include <base/ParsedSection.h>
#include <base/Serializer.h>

namespace tavik {

const ozm_base::Class PanelButton::ms_class("PanelButton", &PanelWidget::ms_class, 0, nullptr);

Resource* PanelButton::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* PanelButton::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<PanelButton>(serializer);
}

void PanelButton::Serialize(oxa::Serializer& serializer)
{
    SerializePanel(serializer);
    for (oxa::BasicString& name : m_Names)
        SerializeScrambledBlock(serializer, name);
}

void PanelButton::Load(oxa::ParsedSection* section, bool loadChildren)
{
    LoadPanel(section);
    for (uint32_t state = 0; state < kStateCount; ++state)
        ReadWidgetField(section, 2 + state, *this, m_Names[state]);
    if (loadChildren && section && section->GetChildCount() > 5)
        LoadChildren(section->GetBegin() + 5, section->GetEnd());
}

void PanelButton::Activate()
{
    PanelWidget::Activate();
    for (uint32_t state = 0; state < kStateCount; ++state) {
        const oxa::BasicString& name = m_Names[state];
        m_Resources[state] = name.empty() ? nullptr : Resource::GetResource(name.c_str());
        if (!m_Resources[state] && !name.empty())
            TAVIK_WARNING("Panel button \"%s\": no resource \"%s\" for state %u; that state shows nothing.",
                          GetName(), name.c_str(), state);
    }
    // A state set before activation had no resources to show, so it is applied again now that they
    // are known.
    SetState(m_State);
}

void PanelButton::SetState(State state)
{
    if (state >= kStateCount)
        return;
    // Without a resource or a panel the picture is left alone, but the state is still recorded and
    // governs the cursor handlers.
    if (Resource* shown = m_Resources[state])
        if (PanelResource* panel = GetPanel())
            panel->SetState(shown);
    m_State = state;
}

void PanelButton::Enable(bool enable)
{
    // The panel's collision events stay as they are, so the cursor is still heard while disabled;
    // the tests on m_State in the handlers keep the button from reacting.
    SetState(enable ? Normal : Disabled);
}

void PanelButton::CursorEnter()
{
    Widget::CursorEnter();
    if (m_State == Normal)
        SetState(Over);
}

void PanelButton::CursorLeave()
{
    Widget::CursorLeave();
    if (m_State == Over)
        SetState(Normal);
}

void PanelButton::CursorClick(bool& handled, bool& stop)
{
    Widget::CursorClick(handled, stop);
    if (m_State != Disabled)
        SignalPress.Emit(this, handled, stop);
}

} // namespace tavik
