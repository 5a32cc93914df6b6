/*
 * Lets a panel, found by name, act as a widget. Activate looks the panel up and connects its
 * cursor signals, which are passed on to CursorEnter, CursorLeave and CursorClick, where a derived
 * class such as PanelButton puts its own behaviour. Visibility and enabling go straight to the
 * panel. The pointer in m_Panel is a cache: reading a new name clears it, and ResolvePanel fills
 * it again on demand.
 */
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/PanelWidget.h>
#include <ozm_tavik/Widget2D.h>

#include "core/Warning.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"

#include <base/ParsedSection.h>
#include <base/Serializer.h>

namespace tavik {

const ozm_base::Class PanelWidget::ms_class("PanelWidget", &Widget::ms_class, 0, nullptr);

namespace {

constexpr uint32_t kClickLevel = 2;

} // namespace

PanelWidget::PanelWidget()
{
    m_EnterSlot.Set(this, &PanelWidget::OnCursorEnter);
    m_LeaveSlot.Set(this, &PanelWidget::OnCursorLeave);
    m_ClickSlot.Set(this, &PanelWidget::OnCursorClick);
}

PanelWidget::~PanelWidget()
{
    DisconnectSlots();
}

Resource* PanelWidget::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* PanelWidget::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<PanelWidget>(serializer);
}

void PanelWidget::SerializePanel(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    SerializeScrambledBlock(serializer, m_PanelName);
    // The name may have changed, so the cached panel is dropped and a missing one may be warned of
    // once more.
    m_Panel = nullptr;
    m_MissingReported = false;
}

void PanelWidget::Serialize(oxa::Serializer& serializer)
{
    SerializePanel(serializer);
}

void PanelWidget::LoadPanel(oxa::ParsedSection* section)
{
    ReadWidgetField(section, 1, *this, m_PanelName);
    m_Panel = nullptr;
    m_MissingReported = false;
}

void PanelWidget::Load(oxa::ParsedSection* section, bool loadChildren)
{
    LoadPanel(section);
    if (loadChildren && section && section->GetChildCount() > 1)
        LoadChildren(section->GetBegin() + 1, section->GetEnd());
}

const oxa::Vector2& PanelWidget::GetPosition() const
{
    // Static because a reference is returned; the widget reports the origin wherever its panel
    // lies.
    static const oxa::Vector2 kOrigin(0.0f, 0.0f);
    return kOrigin;
}

PanelResource* PanelWidget::ResolvePanel() const
{
    Resource* resource = m_PanelName.empty() ? nullptr : Resource::GetResource(m_PanelName.c_str());
    // A resource of another type counts as no panel. The cast relies on this test.
    m_Panel = resource && resource->IsInstanceOf(PanelResource::GetStaticType()) ? static_cast<PanelResource*>(resource)
                                                                                 : nullptr;
    // While the panel is missing, each use looks it up again, so one created later is still found;
    // the flag keeps those repeats from warning each time.
    if (!m_Panel && !m_MissingReported) {
        m_MissingReported = true;
        TAVIK_WARNING("Panel widget \"%s\": no panel \"%s\"; the widget stays invisible and does nothing.",
                      GetName(), m_PanelName.c_str());
    }
    return m_Panel;
}

PanelResource* PanelWidget::GetPanel()
{
    return m_Panel ? m_Panel : ResolvePanel();
}

void PanelWidget::DisconnectSlots()
{
    m_EnterSlot.Disconnect();
    m_LeaveSlot.Disconnect();
    m_ClickSlot.Disconnect();
}

void PanelWidget::Activate()
{
    // Done before the lookup, so that an activation that finds no panel does not leave the slots
    // on an earlier one.
    DisconnectSlots();
    PanelResource* panel = ResolvePanel();
    if (!panel)
        return;
    panel->EnableCollisionEvents(true);
    panel->SetCollisionPrecision(GeometryResource::COLLISION_PRECISION_TEXEL);
    panel->GetSignalCursorEnter().Connect(m_EnterSlot);
    panel->GetSignalCursorLeave().Connect(m_LeaveSlot);
    panel->GetSignalClick().Connect(m_ClickSlot, kClickLevel);
}

bool PanelWidget::IsVisible() const
{
    // Looks the panel up if need be, even though the method is const; a widget without one counts
    // as invisible.
    const PanelResource* panel = m_Panel ? m_Panel : ResolvePanel();
    return panel && panel->IsVisible();
}

void PanelWidget::Visible(bool visible)
{
    if (PanelResource* panel = GetPanel())
        panel->Visible(visible);
}

void PanelWidget::Enable(bool enable)
{
    // Disabling only stops the panel's collision events; its visibility is not touched.
    if (PanelResource* panel = GetPanel())
        panel->EnableCollisionEvents(enable);
}

void PanelWidget::OnCursorEnter(Resource*)
{
    CursorEnter();
}

void PanelWidget::OnCursorLeave(Resource*)
{
    CursorLeave();
}

void PanelWidget::OnCursorClick(Resource*, bool& handled, bool& stop)
{
    CursorClick(handled, stop);
}

} // namespace tavik
