/*
 * Draws a clickable widget by swapping the texture of its Canvas base for the one kept for the
 * current state. State changes go through SetState into SetStateHelper, which stores the state and
 * has ShowState put its texture on the canvas. Flash starts a timer whose ticks reach OnTimer and
 * alternate two states, until the duration runs out or a SetState call ends the flash through
 * ClearFlash. Hovering does not change the state while a flash runs.
 */
#include <ozm_tavik/Button.h>
#include <ozm_tavik/TextureResource.h>

#include "core/Warning.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"
#include "ui/WidgetClock.h"

#include <base/ParsedSection.h>
#include <base/Serializer.h>

namespace tavik {

const ozm_base::Class IButton::ms_class("IButton", nullptr, 0, nullptr);
const ozm_base::Class Button::ms_class("Button", &Canvas::ms_class, 0, nullptr);

Button::Button() : m_FlashTimer(WidgetClock(), 1000, false)
{
    m_TimerSlot.Set(this, &Button::OnTimer);
    m_FlashTimer.GetSignal().Connect(m_TimerSlot, 0, false);
}

Button::~Button()
{
    m_TimerSlot.Disconnect();
}

Resource* Button::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* Button::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<Button>(serializer);
}

void Button::SerializeTextures(oxa::Serializer& serializer, uint32_t state)
{
    oxa::BasicString name;
    SerializeScrambledBlock(serializer, name);
    CreateButtonTexture(static_cast<State>(state), name.c_str());
}

void Button::Serialize(oxa::Serializer& serializer)
{
    SerializeFrame(serializer);
    for (uint32_t state = 0; state < kStateCount; ++state)
        SerializeTextures(serializer, state);
    // Loading a texture stores it without drawing it, so this call must come after the loop to put
    // the Normal one on the canvas.
    SetState(Normal);
}

void Button::Load(oxa::ParsedSection* section, bool loadChildren)
{
    // The base is told to skip the children: they sit behind the texture nodes and are loaded
    // below.
    Widget2D::Load(section, false);
    for (uint32_t state = 0; state < kStateCount; ++state) {
        oxa::BasicString name;
        if (ReadWidgetField(section, 4 + state, *this, name))
            CreateButtonTexture(static_cast<State>(state), name.c_str());
    }
    if (loadChildren && section->GetChildCount() > 7)
        LoadChildren(section->GetBegin() + 7, section->GetEnd());
    SetState(Normal);
}

// On failure the slot for the state keeps what it held, and the warning copes with a null name.
bool Button::CreateButtonTexture(State state, const char* name)
{
    Resource* resource = Resource::GetResource(name);
    if (state >= kStateCount || !resource || !resource->IsInstanceOf(TextureResource::GetStaticType())) {
        TAVIK_WARNING("Button: the texture \"%s\" of \"%s\" is not loaded.", name ? name : "", GetName());
        return false;
    }
    m_Textures[state] = static_cast<TextureResource*>(resource);
    AddResource(resource);
    return true;
}

void Button::SetStateTexture(State state, TextureResource* texture)
{
    if (state >= kStateCount)
        return;
    m_Textures[state] = texture;
    if (state == m_State)
        ShowState(state);
}

// A state without a texture leaves the previous picture on the canvas.
void Button::ShowState(State state)
{
    if (TextureResource* texture = GetStateTexture(state))
        Canvas::SetTexture(texture->Get());
}

void Button::SetStateHelper(State state, bool keepFlash)
{
    // A state set from outside ends the flash first; OnTimer passes keepFlash so that its own
    // changes do not.
    if (m_Flashing && !keepFlash)
        ClearFlash();
    m_State = state;
    ShowState(state);
}

void Button::SetState(State state)
{
    SetStateHelper(state, false);
}

void Button::Enable(bool enable)
{
    SetState(enable ? Normal : Disabled);
}

void Button::CursorEnter()
{
    if (!m_Flashing && m_State == Normal)
        SetState(Over);
    Widget::CursorEnter();
}

void Button::CursorLeave()
{
    if (!m_Flashing && m_State == Over)
        SetState(Normal);
    Widget::CursorLeave();
}

void Button::CursorClick(bool& handled, bool& stop)
{
    // The click slots work on copies, so the press slots see the flags as the caller passed them.
    // Both answers are merged at the end.
    bool clickHandled = handled;
    bool clickStop = stop;
    Widget::CursorClick(clickHandled, clickStop);
    // The press slots all run, whatever a click slot decided.
    if (m_Flashing || m_State != Disabled)
        SignalPress.Emit(this, handled, stop);
    handled = handled || clickHandled;
    stop = stop || clickStop;
}

void Button::Flash(float period, float duration, State first, State second)
{
    m_Flashing = true;
    m_FlashTimer.Reset();
    // Seconds become milliseconds: a period of 0.5 and a duration of 2 give a tick of 500 and a
    // limit of 2000. Ticks one to three swap the state and the fourth ends the flash.
    m_FlashTimer.SetTick(static_cast<uint32_t>(period * 1000.0f));
    m_FlashTimer.Start();
    m_FlashStates[0] = first;
    m_FlashStates[1] = second;
    m_FlashDuration = duration * 1000.0f;
    m_FlashElapsed = 0.0f;
    m_FlashPhase = 0;
    m_TimerSlot.Enable();
}

void Button::OnTimer(ozm_base::Timer& timer)
{
    m_FlashElapsed += static_cast<float>(timer.GetTick());
    // A duration of zero or less never expires here; such a flash runs until a state is set.
    if (m_FlashDuration > 0.0f && m_FlashElapsed >= m_FlashDuration) {
        ClearFlash();
        return;
    }
    // The phase starts at 0 and is advanced before use, so the first tick shows the second state
    // and emits 0, the index of the other one.
    m_FlashPhase = static_cast<uint8_t>((m_FlashPhase + 1) % 2);
    SetStateHelper(m_FlashStates[m_FlashPhase], true);
    SignalFlash.Emit(this, static_cast<uint32_t>((m_FlashPhase + 1) % 2));
}

void Button::ClearFlash()
{
    // Must be cleared before the SetState below, which would otherwise call back into ClearFlash
    // without end.
    m_Flashing = false;
    m_FlashTimer.Stop();
    m_TimerSlot.Disable();
    m_FlashDuration = 1.0f;
    m_FlashElapsed = 0.0f;
    m_FlashStates[0] = Normal;
    m_FlashStates[1] = Over;
    m_FlashPhase = 0;
    SetState(IsCursorOver() ? Over : Normal);
}

} // namespace tavik
