#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/InputPlatform.h>
#include <ozm_tavik/InputScript.h>
#include <ozm_tavik/KeyTable.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/Text.h>

#include "input/ScriptedRandom.h"

#include <base/CriticalSection.h>
#include <base/InstanceManager.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tavik {
namespace {

using orvo_app::WindowEvent;

// What the static getters give before Init: signals nothing emits.
struct UnusedSignals {
    InputManager::KeySignal m_Key;
    InputManager::MouseSignal m_Mouse;
    InputManager::MouseMoveSignal m_MouseMove;
    InputManager::LocKeySignal m_LocKey;
};

UnusedSignals& Unused()
{
    static UnusedSignals signals;
    return signals;
}

std::function<void()>& CloseHandler()
{
    static std::function<void()> handler;
    return handler;
}

// The window system's modifiers as the framework's flags: the system key
// (Command on a Mac keyboard) counts as Ctrl.
uint8_t TranslateModifiers(uint32_t held)
{
    uint8_t modifiers = 0;
    if (held & (WindowEvent::MODIFIER_CTRL | WindowEvent::MODIFIER_GUI))
        modifiers |= KeyEvent::MODIFIER_CTRL;
    if (held & WindowEvent::MODIFIER_ALT)
        modifiers |= KeyEvent::MODIFIER_ALT;
    if (held & WindowEvent::MODIFIER_SHIFT)
        modifiers |= KeyEvent::MODIFIER_SHIFT;
    return modifiers;
}

void DestroyAtExit()
{
    InputManager::DestroySingletonInstance();
}

} // namespace

InputManager* InputManager::ms_SingletonInstance = nullptr;

void InputManager::Init(Application*)
{
    oxa::CriticalSection* lock = oxa::InstanceManager::GetCriticalSection();
    if (!lock)
        return;
    {
        oxa::ScopedLock guard(*lock);
        if (ms_SingletonInstance)
            return;
        static bool exitRegistered = false;
        if (!exitRegistered) {
            exitRegistered = true;
            std::atexit(&DestroyAtExit);
        }
        ms_SingletonInstance = new InputManager();
    }
    InputPlatform::Get().StartTextInput();
    // The game draws its own hand where the pointer is.
    InputPlatform::Get().HidePointer(true);
    const char* script = Engine::GetSingletonInstance()->GetPreference().Get("input.script", "");
    if (script && *script) {
        auto loaded = std::make_unique<InputScript>();
        if (loaded->Load(script)) {
            FixRandomSourcesForScript();
            ms_SingletonInstance->SetScript(std::move(loaded));
        }
    }
}

void InputManager::DestroySingletonInstance()
{
    InputManager* instance = ms_SingletonInstance;
    ms_SingletonInstance = nullptr;
    delete instance;
}

InputManager::InputManager()
    : m_FrameSlot(this, &InputManager::OnDoFrame),
      m_AfterActivationSlot(this, &InputManager::OnDoFrameAfterActivation),
      m_ActivatedSlot(this, &InputManager::OnActivateContext),
      m_RequestedSlot(this, &InputManager::OnRequestContext),
      m_WithdrawnSlot(this, &InputManager::OnWithdrawContext)
{
    m_ChangedKeys.reserve(KeyEvent::KEY_COUNT);
    m_KeyPresses.reserve(KeyEvent::KEY_COUNT);
    Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, 0);
    ResourceManager* resources = ResourceManager::GetSingletonInstance();
    resources->GetActivatedSignal().Connect(m_ActivatedSlot, 0);
    resources->GetChangeRequestedSignal().Connect(m_RequestedSlot, 0);
    resources->GetChangeWithdrawnSignal().Connect(m_WithdrawnSlot, 0);
}

InputManager::~InputManager() = default;

uint32_t InputManager::ClampCategory(uint32_t category)
{
    return std::min<uint32_t>(category, CATEGORY_NONE);
}

InputManager::KeySignal& InputManager::GetKeySignal(uint32_t category)
{
    return ms_SingletonInstance ? ms_SingletonInstance->m_Signals[ClampCategory(category)].m_Key : Unused().m_Key;
}

InputManager::MouseSignal& InputManager::GetMouseSignal(uint32_t category)
{
    return ms_SingletonInstance ? ms_SingletonInstance->m_Signals[ClampCategory(category)].m_Mouse : Unused().m_Mouse;
}

InputManager::MouseMoveSignal& InputManager::GetMouseMoveSignal(uint32_t category)
{
    return ms_SingletonInstance ? ms_SingletonInstance->m_Signals[ClampCategory(category)].m_MouseMove
                                : Unused().m_MouseMove;
}

InputManager::LocKeySignal& InputManager::GetLocKeySignal()
{
    return ms_SingletonInstance ? ms_SingletonInstance->m_LocKeySignal : Unused().m_LocKey;
}

void InputManager::SetCategory(uint32_t category)
{
    if (ms_SingletonInstance)
        ms_SingletonInstance->m_Category = ClampCategory(category);
}

uint32_t InputManager::GetCategory()
{
    return ms_SingletonInstance ? ms_SingletonInstance->DoGetCategory() : uint32_t(CATEGORY_GAME);
}

void InputManager::Enable(bool enable)
{
    if (ms_SingletonInstance)
        ms_SingletonInstance->DoEnable(enable);
}

void InputManager::EnableKeyboard(bool enable)
{
    if (ms_SingletonInstance)
        ms_SingletonInstance->DoEnableKeyboard(enable);
}

void InputManager::DoEnable(bool enable)
{
    m_DisableCount = std::max(0, m_DisableCount + (enable ? -1 : 1));
}

bool InputManager::IsKeyPressed(KeyEvent::KeyType key)
{
    return ms_SingletonInstance && key < KeyEvent::KEY_COUNT && ms_SingletonInstance->m_Keys[key].m_Pressed;
}

MouseEvent::STATE InputManager::GetMouseButtonState(uint32_t button)
{
    if (!ms_SingletonInstance || button >= MouseEvent::BUTTON_COUNT)
        return MouseEvent::STATE_RELEASED;
    const ButtonState& state = ms_SingletonInstance->m_FrameButtons[button];
    if (!state.m_Pressed)
        return MouseEvent::STATE_RELEASED;
    return state.m_Changed ? MouseEvent::STATE_PRESSED : MouseEvent::STATE_HELD;
}

bool InputManager::IsMouseButton(uint32_t button, uint32_t state)
{
    return ms_SingletonInstance && GetMouseButtonState(button) == state;
}

bool InputManager::IsMouseButtonChanged(uint32_t button, uint32_t state)
{
    if (!ms_SingletonInstance || button >= MouseEvent::BUTTON_COUNT)
        return false;
    const ButtonState& frame = ms_SingletonInstance->m_FrameButtons[button];
    if (!frame.m_Changed)
        return false;
    switch (state) {
    case MouseEvent::STATE_RELEASED:
        return !frame.m_Pressed;
    case MouseEvent::STATE_HELD:
    case MouseEvent::STATE_PRESSED:
        return frame.m_Pressed;
    default:
        return false;
    }
}

bool InputManager::IsMouseMoved()
{
    return ms_SingletonInstance && ms_SingletonInstance->m_FrameMoved;
}

void InputManager::GetMouseMove(oxa::Vector3& move)
{
    if (IsMouseMoved())
        move = ms_SingletonInstance->m_FrameMove;
}

void InputManager::SimulateMouseEventOnNextFrame(uint32_t button, uint32_t state)
{
    if (!ms_SingletonInstance)
        return;
    ms_SingletonInstance->m_Simulated = MouseEvent{button, state};
    ms_SingletonInstance->m_SimulatedPending = true;
}

void InputManager::AddLocKeyEvent(uint16_t code, bool special)
{
    if (ms_SingletonInstance)
        ms_SingletonInstance->m_TextQueue.push_back(LocKeyEvent{code, special});
}

void InputManager::SetMouseCapture(bool capture)
{
    if (!ms_SingletonInstance)
        return;
    ms_SingletonInstance->m_CaptureWanted = capture;
    ms_SingletonInstance->ApplyMouseCapture();
}

bool InputManager::IsMouseCaptured()
{
    return ms_SingletonInstance && ms_SingletonInstance->m_Captured;
}

bool InputManager::GetPointerPosition(oxa::Vector2& position)
{
    if (!ms_SingletonInstance || !ms_SingletonInstance->m_Pointer.m_Known)
        return false;
    position = ms_SingletonInstance->m_Pointer.m_Place;
    return true;
}

void InputManager::WarpPointer(const oxa::Vector2& position)
{
    InputManager* input = ms_SingletonInstance;
    if (!input || input->m_Script || input->m_Captured || !input->m_HasFocus)
        return;
    if (InputPlatform::Get().WarpPointer(position.x, position.y)) {
        input->m_Pointer = Pointer{true, position};
        input->m_PointerReset = true;
    }
}

void InputManager::ApplyMouseCapture()
{
    // A scripted run leaves the player's mouse alone.
    const bool capture = m_CaptureWanted && m_HasFocus && !m_Script;
    if (capture == m_Captured)
        return;
    // A system that refuses the capture (no window, an offscreen display)
    // leaves the pointer free; the motion still arrives.
    InputPlatform::Get().SetMouseCapture(capture);
    m_Captured = capture;
    // Where the pointer is comes with its next move.
    m_Pointer.m_Known = false;
    m_PointerReset = true;
}

bool InputManager::HandleWindowEvent(const WindowEvent& event)
{
    return ms_SingletonInstance && ms_SingletonInstance->DoHandleWindowEvent(event);
}

void InputManager::SetCloseHandler(std::function<void()> handler)
{
    CloseHandler() = std::move(handler);
}

void InputManager::SetScript(std::unique_ptr<InputScript> script)
{
    m_Script = std::move(script);
    ApplyMouseCapture();
}

bool InputManager::DoHandleWindowEvent(const WindowEvent& event)
{
    if (event.type == WindowEvent::TYPE_FOCUS_GAINED || event.type == WindowEvent::TYPE_FOCUS_LOST) {
        m_HasFocus = event.type == WindowEvent::TYPE_FOCUS_GAINED;
        ApplyMouseCapture();
        return false;
    }
    return !m_Script && Record(event);
}

bool InputManager::Record(const WindowEvent& event)
{
    switch (event.type) {
    case WindowEvent::TYPE_KEY_DOWN:
    case WindowEvent::TYPE_KEY_UP:
        RecordKey(event);
        return true;
    case WindowEvent::TYPE_TEXT:
        RecordText(event.text);
        return true;
    case WindowEvent::TYPE_BUTTON_DOWN:
    case WindowEvent::TYPE_BUTTON_UP:
        RecordButton(event.button, event.type == WindowEvent::TYPE_BUTTON_DOWN, event.modifiers);
        return true;
    case WindowEvent::TYPE_MOTION:
        RecordMotion(event);
        return true;
    case WindowEvent::TYPE_WHEEL:
        if (event.y != 0) {
            Motion& motion = PendingMotion();
            motion.m_Moved = true;
            motion.m_Delta.z += static_cast<float>(event.y);
        }
        return true;
    default:
        return false;
    }
}

void InputManager::RecordKey(const WindowEvent& event)
{
    const bool down = event.type == WindowEvent::TYPE_KEY_DOWN;
    // A held key repeats only while no other key goes down after it: a
    // "repeat" of a key that is not the last one pressed is a new press whose
    // release the window system lost (keys typed a millisecond apart).
    const bool repeat = event.repeat && event.key == m_LastKeyDown;
    if (down)
        m_LastKeyDown = event.key;
    KeyEvent::KeyType key = 0;
    if (!KeyTable::FromKeyValue(event.key, key))
        return;
    LocKeyEvent editing;
    if (down && KeyTable::GetEditingEvent(key, editing))
        m_TextQueue.push_back(editing); // repeats too: a held arrow moves on
    if (repeat)
        return;
    // Every press is an event of its own, in the order it came, with the
    // modifiers held then: typing fast puts several keys (and the same key
    // twice) in one frame.
    if (down)
        m_KeyPresses.push_back(KeyEvent{key, TranslateModifiers(event.modifiers)});
    ButtonState& state = m_Keys[key];
    if (state.m_Pressed == down && !state.m_ReleasePending)
        return;
    if (!state.m_Changed)
        m_ChangedKeys.push_back(key);
    RecordChange(state, down);
}

void InputManager::RecordChange(ButtonState& state, bool pressed)
{
    if (!pressed && state.m_Changed && state.m_Pressed) {
        // The press has not been delivered yet: it still counts.
        state.m_ReleasePending = true;
        return;
    }
    if (pressed && state.m_ReleasePending) {
        // Pressed again before the first press went out: one press, held.
        state.m_ReleasePending = false;
        return;
    }
    state = ButtonState{true, pressed};
}

bool InputManager::AfterDelivery(ButtonState& state, bool heard)
{
    state.m_Changed = false;
    if (!state.m_ReleasePending)
        return false;
    if (!heard) {
        // Nobody heard the press: its release is no event either.
        state = ButtonState{};
        return false;
    }
    state = ButtonState{true, false};
    return true;
}

void InputManager::RecordMotion(const WindowEvent& event)
{
    // Every motion of a frame counts: the deltas add up until delivered.
    Motion& motion = PendingMotion();
    if (event.x != 0 || event.y != 0) {
        motion.m_Moved = true;
        motion.m_Delta.x += static_cast<float>(event.x);
        motion.m_Delta.y += static_cast<float>(event.y);
    }
    if (event.absolute && !m_Captured && event.pointerX >= 0.0f && event.pointerX <= 1.0f &&
        event.pointerY >= 0.0f && event.pointerY <= 1.0f) {
        // The pointer found somewhere new without a relative motion (it
        // entered the window there) is a move too: the hand goes to it.
        if (!m_Pointer.m_Known || event.pointerX != m_Pointer.m_Place.x || event.pointerY != m_Pointer.m_Place.y)
            motion.m_Moved = true;
        m_Pointer = Pointer{true, oxa::Vector2(event.pointerX, event.pointerY)};
    }
}

void InputManager::RecordText(const char* text)
{
    // The text must end inside its record; anything else is dropped whole.
    if (!std::memchr(text, '\0', WindowEvent::kTextSize))
        return;
    WideString units;
    if (!Text::DecodeUtf8(text, units))
        return;
    for (const char16_t unit : units) {
        // Control characters come as keys (Enter, Backspace, Tab, Escape).
        if (unit >= 32 && unit != 127)
            m_TextQueue.push_back(LocKeyEvent{static_cast<uint16_t>(unit), false});
    }
}

void InputManager::RecordButton(uint32_t button, bool pressed, uint32_t modifiers)
{
    if (button >= MouseEvent::BUTTON_COUNT)
        return;
    // Ctrl-click is the secondary click of a one-button mouse; the primary
    // release then ends it.
    if (pressed && button == MouseEvent::BUTTON_LEFT && (modifiers & WindowEvent::MODIFIER_CTRL)) {
        button = MouseEvent::BUTTON_RIGHT;
        m_ControlClick = true;
    } else if (!pressed && button == MouseEvent::BUTTON_LEFT && m_ControlClick) {
        button = MouseEvent::BUTTON_RIGHT;
        m_ControlClick = false;
    }
    if (!m_ButtonRecorded) {
        // The motion from here on goes out after the buttons; the press is
        // where the pointer is now.
        m_ButtonRecorded = true;
        m_PointerAtButton = m_Pointer;
    }
    RecordChange(m_Buttons[button], pressed);
}

void InputManager::PlayScript(uint32_t frame)
{
    m_ScriptEvents.clear();
    m_Script->TakeDue(frame, m_ScriptEvents);
    for (const WindowEvent& event : m_ScriptEvents) {
        if (event.type != WindowEvent::TYPE_CLOSE) {
            Record(event);
        } else if (CloseHandler()) {
            CloseHandler()();
        } else {
            Engine::GetSingletonInstance()->Exit();
        }
    }
}

template <class Signal, class Event>
void InputManager::EmitToCategories(Signal Signals::*signal, const Event& event)
{
    (m_Signals[CATEGORY_ALWAYS].*signal).Emit(event);
    if (m_Category != CATEGORY_NONE)
        (m_Signals[m_Category].*signal).Emit(event);
}

void InputManager::OnDoFrame(uint32_t, uint32_t frame)
{
    if (m_Script)
        PlayScript(frame);
    m_FrameMoved = false;
    m_FrameMove = oxa::Vector3(0.0f, 0.0f, 0.0f);
    // The pointer moved on after the button change: the move to the press,
    // the press there, then the rest of the move.
    const bool split = m_ButtonRecorded && m_MotionAfterButton.m_Moved;
    const Pointer latest = m_Pointer;
    if (split)
        m_Pointer = m_PointerAtButton;
    m_PointerReset = false;
    m_ButtonRecorded = false;
    DeliverMotion(m_Motion);
    DeliverButtons();
    if (split && !m_PointerReset)
        m_Pointer = latest;
    DeliverMotion(m_MotionAfterButton);
    DeliverKeys();
    DeliverText();
}

void InputManager::DeliverButtons()
{
    bool pressDelivered = false;
    for (uint32_t button = 0; button < MouseEvent::BUTTON_COUNT; ++button) {
        ButtonState& state = m_Buttons[button];
        ButtonState& frame = m_FrameButtons[button];
        if (!state.m_Changed && !state.m_Pressed) {
            frame = ButtonState{};
            continue;
        }
        MouseEvent event{button, state.m_Pressed ? (state.m_Changed ? uint32_t(MouseEvent::STATE_PRESSED)
                                                                    : uint32_t(MouseEvent::STATE_HELD))
                                                 : uint32_t(MouseEvent::STATE_RELEASED)};
        if (event.m_State == MouseEvent::STATE_PRESSED && pressDelivered) {
            // One press a frame: this one waits for the next frame.
            frame = ButtonState{};
            continue;
        }
        if (m_SimulatedPending) {
            event = m_Simulated;
            m_SimulatedPending = false;
        }
        if (event.m_State == MouseEvent::STATE_PRESSED)
            pressDelivered = true;
        const bool heard = m_DisableCount == 0;
        if (heard)
            EmitToCategories(&Signals::m_Mouse, event);
        frame = ButtonState{state.m_Changed, state.m_Pressed};
        AfterDelivery(state, heard);
    }
}

void InputManager::DeliverMotion(Motion& motion)
{
    if (!motion.m_Moved)
        return;
    const oxa::Vector3 delta = motion.m_Delta;
    motion = Motion{};
    m_FrameMoved = true;
    m_FrameMove = oxa::Vector3(m_FrameMove.x + delta.x, m_FrameMove.y + delta.y, m_FrameMove.z + delta.z);
    EmitToCategories(&Signals::m_MouseMove, MouseMoveEvent{delta.x, delta.y, delta.z});
}

void InputManager::DeliverKeys()
{
    // A listener may press keys (or record anything) while this runs: the
    // lists are taken first.
    std::vector<KeyEvent> presses;
    presses.swap(m_KeyPresses);
    for (const KeyEvent& event : presses) {
        if (KeysHeard())
            EmitToCategories(&Signals::m_Key, event);
        else if (event.m_Key == KeyTable::KEY_X && (event.m_Modifiers & KeyEvent::MODIFIER_CTRL))
            Engine::GetSingletonInstance()->Exit();
    }
    if (m_KeyPresses.empty()) {
        presses.clear();
        m_KeyPresses.swap(presses); // keeps the reserved room
    }

    std::vector<KeyEvent::KeyType> changed;
    changed.swap(m_ChangedKeys);
    const bool heard = KeysHeard();
    for (const KeyEvent::KeyType key : changed) {
        // A key tapped within the frame is let go in the next delivery.
        const bool releaseNext = AfterDelivery(m_Keys[key], heard);
        if (releaseNext && std::find(m_ChangedKeys.begin(), m_ChangedKeys.end(), key) == m_ChangedKeys.end())
            m_ChangedKeys.push_back(key);
    }
    if (m_ChangedKeys.empty()) {
        changed.clear();
        m_ChangedKeys.swap(changed);
    }
}

void InputManager::DeliverText()
{
    std::vector<LocKeyEvent> queue;
    queue.swap(m_TextQueue);
    if (m_DisableCount == 0 && m_KeyboardEnabled) {
        for (const LocKeyEvent& event : queue)
            m_LocKeySignal.Emit(event);
    }
    if (m_TextQueue.empty()) {
        queue.clear();
        m_TextQueue.swap(queue);
    }
}

void InputManager::OnRequestContext(uint32_t, uint32_t, uint32_t)
{
    DoEnable(false);
}

void InputManager::OnWithdrawContext(uint32_t, uint32_t, uint32_t)
{
    DoEnable(true);
}

void InputManager::OnActivateContext(uint32_t, uint32_t, uint32_t)
{
    // The first context gives back the start's disable too: its own request
    // counted one more, and the player's input would stay off for good.
    if (!m_ContextActivated) {
        m_ContextActivated = true;
        ++m_PendingActivations;
    }
    ++m_PendingActivations;
    if (!m_AfterActivationSlot.IsConnected())
        Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_AfterActivationSlot, 0);
}

void InputManager::OnDoFrameAfterActivation(uint32_t, uint32_t)
{
    m_TextQueue.clear();
    m_AfterActivationSlot.Disconnect();
    m_DisableCount = std::max(0, m_DisableCount - m_PendingActivations);
    m_PendingActivations = 0;
}

} // namespace tavik
