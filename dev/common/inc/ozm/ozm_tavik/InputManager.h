#pragma once

#include <ozm_tavik/InputEvents.h>

#include <orvo_app/WindowEvent.h>

#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tavik {

class Application;
class InputScript;

// The framework's input manager. The window system's key, text, button and
// motion events (or a script's, see InputScript) are recorded as they come;
// once a frame, from the engine's per-frame signal, the manager turns what
// was recorded into the framework's events, per input category:
// first to category 3's signal, then to the current category's.
//
// Input is delivered only while the disable count is 0. The count starts at
// 1, goes up with Enable(false), a context change request and an accepted
// context resume, and down with Enable(true), a withdrawn change request and
// in the first frame after a context activation; it never goes below 0. The keyboard switch lets key
// and localised-key events through or not.
//
// Every key press is delivered, in the order the presses came, however
// many fall between two deliveries (the same key twice gives two events).
// A key or button pressed and let go before a delivery (a tap) is delivered
// as its press in that delivery and its release in the next; a tap whose
// press nobody heard (input off) gives nothing later.
//
// A report of the pointer's place over the window counts as a motion when
// the place is new, even without relative motion (the pointer entering the
// window).
//
// The manager exists only after Init; before it every static operation does
// nothing and answers false (an up button, no motion), and the signal
// getters give signals that are never emitted.
class InputManager {
public:
    using KeySignal = oxa::Signal<oxa::DescArg1<void, const KeyEvent&>>;
    using MouseSignal = oxa::Signal<oxa::DescArg1<void, const MouseEvent&>>;
    using MouseMoveSignal = oxa::Signal<oxa::DescArg1<void, const MouseMoveEvent&>>;
    using LocKeySignal = oxa::Signal<oxa::DescArg1<void, const LocKeyEvent&>>;

    // Categories 0 to 2 are the capture modes (game, menu, console); events
    // go to category 3 whatever the mode; category 4 is never emitted (any
    // larger value selects it too).
    enum InputCategory : uint32_t {
        CATEGORY_GAME = 0,
        CATEGORY_MENU = 1,
        CATEGORY_CONSOLE = 2,
        CATEGORY_ALWAYS = 3,
        CATEGORY_NONE = 4,
        CATEGORY_COUNT = 5
    };

    // Creates the manager once (under the instance lock; destroyed at exit),
    // connects it to the engine's per-frame signal and the resource
    // manager's context signals, starts typed-text input and, when the
    // engine's preference "input.script" names a script, takes its input
    // from that script instead of the window system. The application is
    // not used.
    static void Init(Application* application);
    static InputManager* GetSingletonInstance() { return ms_SingletonInstance; }
    static InputManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    static bool IsInitialised() { return ms_SingletonInstance != nullptr; }
    // Destroys the manager (shutdown, tests); Init may make a new one.
    static void DestroySingletonInstance();

    static KeySignal& GetKeySignal(uint32_t category);
    static MouseSignal& GetMouseSignal(uint32_t category);
    static MouseMoveSignal& GetMouseMoveSignal(uint32_t category);
    static LocKeySignal& GetLocKeySignal();

    static void SetCategory(uint32_t category);
    static uint32_t GetCategory();

    static void Enable(bool enable);
    static void EnableKeyboard(bool enable);

    // Whether a key is down now.
    static bool IsKeyPressed(KeyEvent::KeyType key);
    // The button as the last delivery left it: RELEASED when up, PRESSED when
    // it went down in that frame, HELD otherwise.
    static MouseEvent::STATE GetMouseButtonState(uint32_t button);
    static bool IsMouseButton(uint32_t button, uint32_t state);
    // False unless the button changed in the last delivery; then true for
    // RELEASED when it is up, for HELD and PRESSED when it is down.
    static bool IsMouseButtonChanged(uint32_t button, uint32_t state);
    static bool IsMouseMoved();
    // The motion of the last delivery (x, y, wheel) when there was one;
    // otherwise `move` is left as it is.
    static void GetMouseMove(oxa::Vector3& move);

    // The next delivery of a button event gives this button and state instead.
    static void SimulateMouseEventOnNextFrame(uint32_t button, uint32_t state);
    // Queues a localised-key event for the next delivery.
    static void AddLocKeyEvent(uint16_t code, bool special);
    // The game's wish for the mouse: captured (hidden, kept in the window,
    // relative motion only: free look) or free over the window. It is
    // applied while the window has the focus and no script supplies the
    // input; losing the focus gives the mouse back, gaining it takes it
    // again.
    static void SetMouseCapture(bool capture);
    // Whether the mouse is captured now.
    static bool IsMouseCaptured();
    // Where the system's pointer is over the window, as fractions of its
    // width and height from the top-left corner; false while that is not
    // known (captured, scripted, not yet moved over the window).
    static bool GetPointerPosition(oxa::Vector2& position);
    // Puts the system's pointer at such a position, when the game has it
    // (focused, not captured, not scripted); the move is no motion of the
    // player's.
    static void WarpPointer(const oxa::Vector2& position);

    // Records one window event; true when it was input. Ignored (false)
    // while a script supplies the input.
    static bool HandleWindowEvent(const orvo_app::WindowEvent& event);
    // What a script's "close" does: the window's close box. Without one the
    // engine is asked to exit.
    static void SetCloseHandler(std::function<void()> handler);

    // The per-frame delivery (level 0 of the engine's per-frame signal).
    void OnDoFrame(uint32_t timeStep, uint32_t frame);
    // Context signals: a change request disables input; an activation
    // enables it again in the next frame (OnDoFrameAfterActivation), a
    // withdrawn request at once. The first activation also gives back the
    // disable input starts with.
    void OnRequestContext(uint32_t world, uint32_t zone, uint32_t node);
    void OnWithdrawContext(uint32_t world, uint32_t zone, uint32_t node);
    void OnActivateContext(uint32_t world, uint32_t zone, uint32_t node);
    void OnDoFrameAfterActivation(uint32_t timeStep, uint32_t frame);

    // Replaces the window system's input by a script (null gives it back).
    void SetScript(std::unique_ptr<InputScript> script);
    bool IsScripted() const { return m_Script != nullptr; }

    uint32_t DoGetCategory() const { return m_Category; }
    int32_t GetDisableCount() const { return m_DisableCount; }
    bool IsKeyboardEnabled() const { return m_KeyboardEnabled; }

    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

private:
    struct ButtonState {
        bool m_Changed = false;
        bool m_Pressed = false;
        // Let go before its press was delivered (a tap sends both at once):
        // the press is delivered first, the release in the frame after.
        bool m_ReleasePending = false;
    };
    // A button's or key's change recorded: a release before the press was
    // delivered waits for it; a press again before then makes one press.
    static void RecordChange(ButtonState& state, bool pressed);
    // After the delivery of a state: the release of a tap follows in the
    // next delivery, unless its press was not heard (input off), when the
    // tap gives nothing more. True when a release is left for the next.
    static bool AfterDelivery(ButtonState& state, bool heard);
    struct Signals {
        KeySignal m_Key;
        MouseSignal m_Mouse;
        MouseMoveSignal m_MouseMove;
    };
    using FrameSlot =
        oxa::DescArg2<void, uint32_t, uint32_t>::FunctionMember<InputManager>;
    using ContextSlot = oxa::DescArg3<void, uint32_t, uint32_t, uint32_t>::FunctionMember<InputManager>;

    InputManager();
    ~InputManager();

    static uint32_t ClampCategory(uint32_t category);

    void DoEnable(bool enable);
    void DoEnableKeyboard(bool enable) { m_KeyboardEnabled = enable; }
    bool KeysHeard() const { return m_KeyboardEnabled && m_DisableCount == 0; }
    bool DoHandleWindowEvent(const orvo_app::WindowEvent& event);
    // Records an event, from whichever source.
    bool Record(const orvo_app::WindowEvent& event);
    void RecordKey(const orvo_app::WindowEvent& event);
    void RecordText(const char* text);
    void RecordButton(uint32_t button, bool pressed, uint32_t modifiers);
    void RecordMotion(const orvo_app::WindowEvent& event);
    void PlayScript(uint32_t frame);
    void ApplyMouseCapture();

    template <class Signal, class Event>
    void EmitToCategories(Signal Signals::*signal, const Event& event);
    // The motion recorded since the last delivery, or since the frame's
    // first button change.
    struct Motion {
        bool m_Moved = false;
        oxa::Vector3 m_Delta{0.0f, 0.0f, 0.0f};
    };
    // Where the pointer is, as far as the window system told.
    struct Pointer {
        bool m_Known = false;
        oxa::Vector2 m_Place{0.0f, 0.0f};
    };
    // The motion that still goes to the listeners, recorded before or after
    // the frame's first button change.
    Motion& PendingMotion() { return m_ButtonRecorded ? m_MotionAfterButton : m_Motion; }
    void DeliverButtons();
    void DeliverMotion(Motion& motion);
    void DeliverKeys();
    void DeliverText();

    static InputManager* ms_SingletonInstance;

    std::array<Signals, CATEGORY_COUNT> m_Signals;
    LocKeySignal m_LocKeySignal;
    FrameSlot m_FrameSlot;
    FrameSlot m_AfterActivationSlot;
    ContextSlot m_ActivatedSlot;
    ContextSlot m_RequestedSlot;
    ContextSlot m_WithdrawnSlot;

    uint32_t m_Category = CATEGORY_GAME;
    std::vector<LocKeyEvent> m_TextQueue;
    // Input starts off; the first context's activation turns it on.
    int32_t m_DisableCount = 1;
    bool m_ContextActivated = false;
    // Activations since the last frame; each takes one disable away.
    int32_t m_PendingActivations = 0;
    bool m_KeyboardEnabled = true;
    bool m_SimulatedPending = false;
    MouseEvent m_Simulated;

    std::array<ButtonState, KeyEvent::KEY_COUNT> m_Keys{};
    // Keys whose state changed since the last delivery, each once.
    std::vector<KeyEvent::KeyType> m_ChangedKeys;
    // The key presses since the last delivery, in the order they came.
    std::vector<KeyEvent> m_KeyPresses;
    // The window system's value of the key that went down last.
    int32_t m_LastKeyDown = 0;

    std::array<ButtonState, MouseEvent::BUTTON_COUNT> m_Buttons{};
    // A primary press with Ctrl held became a secondary press; its release
    // follows it.
    bool m_ControlClick = false;
    // A frame delivers the motion that came before its first button change,
    // then the buttons, then the motion that came after: a press acts where
    // the pointer was when it was pressed.
    Motion m_Motion;
    Motion m_MotionAfterButton;
    bool m_ButtonRecorded = false;
    Pointer m_PointerAtButton;
    Pointer m_Pointer;
    // Set when the game warps the pointer or changes the capture while a
    // frame's buttons are delivered: the pointer's recorded place is stale.
    bool m_PointerReset = false;
    bool m_CaptureWanted = false;
    bool m_Captured = false;
    bool m_HasFocus = true;

    // What the last delivery delivered, for the state queries.
    std::array<ButtonState, MouseEvent::BUTTON_COUNT> m_FrameButtons{};
    bool m_FrameMoved = false;
    oxa::Vector3 m_FrameMove{0.0f, 0.0f, 0.0f};

    std::unique_ptr<InputScript> m_Script;
    std::vector<orvo_app::WindowEvent> m_ScriptEvents;
};

} // namespace tavik
