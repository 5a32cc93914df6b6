#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/Popup.h>
#include <ozm_tavik/WindowManager.h>

#include "core/Warning.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"

#include <base/ParsedSection.h>
#include <base/Serializer.h>

namespace tavik {

const ozm_base::Class Popup::ms_class("Popup", &Widget2D::ms_class, 0, nullptr);

namespace {

constexpr uint32_t kPopupClickLevel = 1;
constexpr uint32_t kFrameLevel = 5;
constexpr const char* kNoButton = "NULL";

} // namespace

Popup::Popup()
{
    m_ClickSlots[0].Set(this, &Popup::OnButton1Click);
    m_ClickSlots[1].Set(this, &Popup::OnButton2Click);
    m_ClickSlots[2].Set(this, &Popup::OnButton3Click);
    m_FrameSlot.Set(this, &Popup::OnEngineDoFrame);
}

Popup::~Popup()
{
    for (ClickSlot& slot : m_ClickSlots)
        slot.Disconnect();
    m_FrameSlot.Disconnect();
}

Resource* Popup::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* Popup::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<Popup>(serializer);
}

void Popup::Serialize(oxa::Serializer& serializer)
{
    SerializeFrame(serializer);
    SerializeScrambledBlock(serializer, m_WindowName);
    for (oxa::BasicString& name : m_ButtonNames)
        SerializeScrambledBlock(serializer, name);
    SerializeChildren(serializer);
}

void Popup::Load(oxa::ParsedSection* section, bool loadChildren)
{
    Widget2D::Load(section, false);
    ReadWidgetField(section, 4, *this, m_WindowName);
    for (uint32_t i = 0; i < 3; ++i)
        ReadWidgetField(section, 5 + i, *this, m_ButtonNames[i]);
    if (loadChildren && section->GetChildCount() > 7)
        LoadChildren(section->GetBegin() + 7, section->GetEnd());
}

Widget* Popup::FindWidget(const oxa::BasicString& name)
{
    Resource* resource = Resource::GetResource(name.c_str());
    return resource && resource->IsInstanceOf(Widget::GetStaticType()) ? static_cast<Widget*>(resource) : nullptr;
}

void Popup::Activate()
{
    Resource::Activate();
    m_Window = FindWidget(m_WindowName);
    for (uint32_t i = 0; i < 3; ++i) {
        m_Buttons[i] = i == 0 || m_ButtonNames[i] != kNoButton ? FindWidget(m_ButtonNames[i]) : nullptr;
        if (m_Buttons[i])
            SignalActivatePopupButton.Emit(m_Buttons[i], i + 1);
    }
    if (!m_Window || !m_Buttons[0])
        TAVIK_WARNING("Popup: the window \"%s\" or the button \"%s\" of \"%s\" is not loaded; it will not pop up.",
                      m_WindowName.c_str(), m_ButtonNames[0].c_str(), GetName());
    Visible(false);
    for (uint32_t i = 0; i < 3; ++i) {
        if (m_Buttons[i])
            m_Buttons[i]->SignalClick.Connect(m_ClickSlots[i], kPopupClickLevel);
    }
    Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, kFrameLevel);
    m_FrameSlot.Disable();
}

void Popup::Deactivate()
{
    Widget::Deactivate();
    for (Widget* button : m_Buttons) {
        if (button)
            SignalDeactivatePopupButton.Emit(button);
    }
}

void Popup::Pop()
{
    // Without its window or a button the interface would be taken away with
    // no way back.
    if (!m_Window || !m_Buttons[0] || !m_FrameSlot.IsConnected()) {
        TAVIK_WARNING("Popup: \"%s\" has no window or first button and does not pop up.", GetName());
        return;
    }
    // Up already (fading in, shown or fading out with its answer): it stays
    // the one question. Putting the interface aside again would put aside
    // only the pop-up's own window, and the widgets and hotspots of the
    // first pop would never come back.
    if (IsVisible())
        return;
    CCollisionManager::GetSingletonInstance()->DisableAndBackup();
    WindowManager* windows = WindowManager::GetSingletonInstance();
    windows->DisableAndBackup();
    InputManager::EnableKeyboard(false);
    windows->AddTopLevelWidget(m_Window);
    SetBlendAlpha(0.0f);
    Visible(true);
    StartFade(0.0f, 1.0f);
}

void Popup::StartFade(float from, float to)
{
    m_FrameSlot.Enable();
    m_FadeTime = 0.0f;
    m_StartAlpha = from;
    m_TargetAlpha = to;
    m_FadeDuration = kFadeSeconds;
    m_Fading = true;
}

void Popup::ButtonClicked(uint32_t number)
{
    m_PressedButton = number;
    StartFade(1.0f, 0.0f);
}

void Popup::OnButton1Click(Resource*, bool&, bool&)
{
    ButtonClicked(1);
}

void Popup::OnButton2Click(Resource*, bool&, bool&)
{
    ButtonClicked(2);
}

void Popup::OnButton3Click(Resource*, bool&, bool&)
{
    ButtonClicked(3);
}

void Popup::OnEngineDoFrame(uint32_t elapsedMs, uint32_t)
{
    m_FadeTime += static_cast<float>(elapsedMs) * 0.001f;
    if (m_FadeTime < m_FadeDuration) {
        SetBlendAlpha(m_StartAlpha + (m_TargetAlpha - m_StartAlpha) * m_FadeTime / m_FadeDuration);
        return;
    }
    m_FrameSlot.Disable();
    SetBlendAlpha(m_TargetAlpha);
    if (m_TargetAlpha == 0.0f) {
        Visible(false);
        CCollisionManager::GetSingletonInstance()->EnableBackup();
        WindowManager::GetSingletonInstance()->EnableBackup();
        InputManager::EnableKeyboard(true);
        SignalButtonPressed.Emit(this, m_PressedButton);
    }
    m_Fading = false;
}

} // namespace tavik
