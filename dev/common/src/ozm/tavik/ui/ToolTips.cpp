/*
 * Shows a text widget while the cursor is over another resource, which the data names and
 * activation looks up. The target's enter and leave signals start a fade; the engine's frame
 * signal then moves the blend alpha until the fade ends and its slot is switched off. Nothing can
 * appear before activation, since that makes the connections.
 */
#include <ozm_tavik/ToolTips.h>

#include "core/Warning.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"

#include <base/ParsedSection.h>
#include <base/Serializer.h>

namespace tavik {

const ozm_base::Class ToolTips::ms_class("ToolTips", &TextWidget::ms_class, 0, nullptr);

namespace {

constexpr uint32_t kToolTipFrameLevel = 5;
// The text widget's own nodes come first.
constexpr uint32_t kTargetNode = 11;

} // namespace

ToolTips::ToolTips()
{
    BindSlots();
}

ToolTips::ToolTips(const char* fontName, float width, float height, float relativeFontHeight)
    : TextWidget(fontName, width, height, relativeFontHeight, false, orvo_tools::Page::ALIGNMENT_LEFT)
{
    BindSlots();
}

void ToolTips::BindSlots()
{
    m_EnterSlot.Set(this, &ToolTips::OnEnter);
    m_LeaveSlot.Set(this, &ToolTips::OnLeave);
    m_FrameSlot.Set(this, &ToolTips::OnDoFrame);
}

ToolTips::~ToolTips()
{
    DisconnectSlots();
}

Resource* ToolTips::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* ToolTips::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<ToolTips>(serializer);
}

void ToolTips::Serialize(oxa::Serializer& serializer)
{
    TextWidget::Serialize(serializer);
    SerializeScrambledBlock(serializer, m_TargetName);
}

void ToolTips::Load(oxa::ParsedSection* section, bool loadChildren)
{
    // The base is told to leave the children alone, because the extra node comes before them.
    // ReadWidgetField counts from 1, so node 11 lies at index 10 and the children begin at index
    // 11.
    TextWidget::Load(section, false);
    ReadWidgetField(section, kTargetNode, *this, m_TargetName);
    if (loadChildren && section && section->GetChildCount() > kTargetNode)
        LoadChildren(section->GetBegin() + kTargetNode, section->GetEnd());
    SetScreenRegionDirty();
}

void ToolTips::DisconnectSlots()
{
    m_EnterSlot.Disconnect();
    m_LeaveSlot.Disconnect();
    m_FrameSlot.Disconnect();
}

void ToolTips::Activate()
{
    TextWidget::Activate();
    // Drops the connections of an earlier activation first, as the target may have changed since.
    DisconnectSlots();
    m_Target = m_TargetName.empty() ? nullptr : Resource::GetResource(m_TargetName.c_str());
    if (m_Target && m_Target->IsInstanceOf(Widget::GetStaticType())) {
        Widget* widget = static_cast<Widget*>(m_Target);
        widget->SignalEnter.Connect(m_EnterSlot);
        widget->SignalLeave.Connect(m_LeaveSlot);
    } else if (m_Target && m_Target->IsInstanceOf(GeometryResource::GetStaticType())) {
        GeometryResource* geometry = static_cast<GeometryResource*>(m_Target);
        geometry->GetSignalCursorEnter().Connect(m_EnterSlot);
        geometry->GetSignalCursorLeave().Connect(m_LeaveSlot);
    } else {
        TAVIK_WARNING("Tool tips \"%s\": \"%s\" names no widget or geometry; the tool tip is never shown.",
                      GetName(), m_TargetName.c_str());
        m_Target = nullptr;
    }
    Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, kToolTipFrameLevel, false);
    // Hidden means transparent too, so that the first enter fades in.
    SetBlendAlpha(0.0f);
    TextWidget::Visible(false);
}

void ToolTips::Visible(bool visible)
{
    TextWidget::Visible(visible && IsCursorOver());
}

void ToolTips::StartFade(float duration, float to)
{
    m_FrameSlot.Enable();
    m_FadeTime = 0.0f;
    m_FadeDuration = duration;
    // Starts from the alpha reached so far, so a leave during the fade-in turns round without a
    // jump.
    m_StartAlpha = GetBlendAlpha();
    m_EndAlpha = to;
}

void ToolTips::Show()
{
    TextWidget::Visible(true);
    StartFade(kShowSeconds, 1.0f);
}

void ToolTips::Hide()
{
    StartFade(kHideSeconds, 0.0f);
}

void ToolTips::OnEnter(Resource*)
{
    Show();
}

void ToolTips::OnLeave(Resource*)
{
    Hide();
}

void ToolTips::OnDoFrame(uint32_t elapsedMs, uint32_t)
{
    m_FadeTime += static_cast<float>(elapsedMs) * 0.001f;
    if (m_FadeTime < m_FadeDuration) {
        // Linear in time: fading from 0.4 to 0, half the duration gives 0.4 - 0.4 * 0.5 = 0.2. A
        // duration of zero never gets here, so nothing is divided by it.
        SetBlendAlpha(m_StartAlpha + (m_EndAlpha - m_StartAlpha) * m_FadeTime / m_FadeDuration);
        return;
    }
    m_FrameSlot.Disable();
    SetBlendAlpha(m_EndAlpha);
    // The exact comparison works because Show and Hide pass the literals 1 and 0. A fade-out hides
    // the widget here and not in Hide, so that it stays drawn until the end.
    TextWidget::Visible(m_EndAlpha == 1.0f);
}

} // namespace tavik
