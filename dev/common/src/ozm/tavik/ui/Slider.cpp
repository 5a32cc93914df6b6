#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/Slider.h>

#include "core/Warning.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"

#include <base/Serializer.h>

namespace tavik {

const ozm_base::Class Slider::ms_class("Slider", &Widget2D::ms_class, 0, nullptr);

namespace {

constexpr uint32_t kGrabLevel = 1;

} // namespace

Slider::Slider()
{
    m_GrabSlot.Set(this, &Slider::OnScrollGrab);
    m_MoveSlot.Set(this, &Slider::OnScrollMove);
    m_ReleaseSlot.Set(this, &Slider::OnScrollRelease);
    m_CurveSlot.Set(this, &Slider::OnRailCurveChanged);
}

Slider::~Slider()
{
    DisconnectSlots();
}

Resource* Slider::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* Slider::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<Slider>(serializer);
}

void Slider::Serialize(oxa::Serializer& serializer)
{
    SetScreenRegionDirty();
    Resource::Serialize(serializer);
    SerializeScrambledBlock(serializer, m_RailName);
    SerializeScrambledBlock(serializer, m_ButtonName);
    SerializeChildren(serializer);
}

bool Slider::ResolveScrollBarResources()
{
    Resource* rail = m_RailName.empty() ? nullptr : Resource::GetResource(m_RailName.c_str());
    Resource* button = m_ButtonName.empty() ? nullptr : Resource::GetResource(m_ButtonName.c_str());
    m_Rail = rail && rail->IsInstanceOf(RailResource::GetStaticType()) ? static_cast<RailResource*>(rail) : nullptr;
    m_Button = button && button->IsInstanceOf(Widget::GetStaticType()) ? static_cast<Widget*>(button) : nullptr;
    if (m_Rail && m_Button)
        return true;
    TAVIK_WARNING("Slider \"%s\": no rail \"%s\" or no knob widget \"%s\"; the slider does nothing.", GetName(),
                  m_RailName.c_str(), m_ButtonName.c_str());
    m_Rail = nullptr;
    m_Button = nullptr;
    return false;
}

void Slider::ConnectSlots()
{
    m_Button->SignalClick.Connect(m_GrabSlot, kGrabLevel);
    m_Rail->m_SignalControlPointChanged.Connect(m_MoveSlot);
    m_Rail->m_SignalReleased.Connect(m_ReleaseSlot);
    m_Rail->m_SignalFOVChanged.Connect(m_CurveSlot);
}

void Slider::DisconnectSlots()
{
    m_GrabSlot.Disconnect();
    m_MoveSlot.Disconnect();
    m_ReleaseSlot.Disconnect();
    m_CurveSlot.Disconnect();
}

void Slider::Activate()
{
    // A second activation may find other partners: the old ones are let go.
    DisconnectSlots();
    if (!ResolveScrollBarResources())
        return;
    ConnectSlots();
    MoveButton(m_Rail->GetControlPoint());
}

float Slider::GetSliderPosition() const
{
    return m_Rail ? m_Rail->GetControlPoint() : 0.0f;
}

void Slider::SetSliderPosition(float position)
{
    if (m_Rail)
        m_Rail->SetControlPoint(position);
}

void Slider::MoveButton(float position)
{
    if (!m_Rail || !m_Button)
        return;
    // A rail without a curve has no screen point: the knob stays put.
    oxa::Vector2 point(0.0f, 0.0f);
    if (!m_Rail->GetScreenPosition(point, position))
        return;
    point.x -= m_Button->GetWidth() * 0.5f;
    point.y -= m_Button->GetHeight() * 0.5f;
    m_Button->SetPosition(point);
}

void Slider::OnScrollGrab(Resource* sender, bool& handled, bool& stop)
{
    stop = true;
    handled = true;
    CCursorManager::GetSingletonInstance()->GrabRail(m_Rail, true);
    SignalGrab.Emit(sender, GetSliderPosition());
}

void Slider::OnScrollMove(Resource*, float position)
{
    SignalPositionChange.Emit(this, position);
    MoveButton(position);
}

void Slider::OnScrollRelease(Resource*, float position)
{
    SignalReleased.Emit(this, position);
}

void Slider::OnRailCurveChanged(Resource*)
{
    MoveButton(GetSliderPosition());
}

} // namespace tavik
