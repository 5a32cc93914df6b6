#include <input_win32/InputWin32Mouse.h>

#include "platform/win32/MouseHooks.h"

namespace input {

namespace {

// Process-wide, since the hooks are: the hook handles, whether movement is
// captured (always, once started), whether the cursor is still shown, the
// last cursor position, and what the hooks collected since the last `Read`.
struct SharedState {
    void* activationHook = nullptr;
    void* mouseHook = nullptr;
    bool capturing = true;
    bool cursorShown = true;
    // Until the first move there is no position to count from.
    bool positionKnown = false;
    int32_t lastX = -1;
    int32_t lastY = -1;
    int32_t moveX = 0;
    int32_t moveY = 0;
    bool buttons[4] = {};
    CInputWin32Mouse* instance = nullptr;
};

SharedState g_state;

void OnMouse(const win32::MouseMessage& message)
{
    if (!g_state.capturing || !g_state.instance)
        return;
    oxa::ScopedLock data(g_state.instance->m_dataLock);
    using Kind = win32::MouseMessage::Kind;
    switch (message.kind) {
    case Kind::Move: {
        if (g_state.positionKnown) {
            g_state.moveX += message.x - g_state.lastX;
            g_state.moveY += message.y - g_state.lastY;
        }
        g_state.positionKnown = true;
        g_state.lastX = message.x;
        g_state.lastY = message.y;
        // Sent back to the centre at the border, the cursor never leaves the
        // window and movement keeps accumulating.
        win32::ScreenRect rect;
        if (win32::GetWindowScreenRect(message.window, rect) &&
            (message.x == rect.left || message.x == rect.right - 1 || message.y == rect.top ||
             message.y == rect.bottom - 1)) {
            g_state.lastX = (rect.left + rect.right) / 2;
            g_state.lastY = (rect.top + rect.bottom) / 2;
            win32::SetCursorPosition(g_state.lastX, g_state.lastY);
        }
        win32::CaptureMouse(message.window);
        break;
    }
    case Kind::LeftDown: g_state.buttons[0] = true; break;
    case Kind::LeftUp: g_state.buttons[0] = false; break;
    case Kind::RightDown: g_state.buttons[1] = true; break;
    case Kind::RightUp: g_state.buttons[1] = false; break;
    case Kind::MiddleDown: g_state.buttons[2] = true; break;
    case Kind::MiddleUp: g_state.buttons[2] = false; break;
    case Kind::Other: break;
    }
}

void OnActivation(void* window, bool active)
{
    if (!g_state.capturing)
        return;
    if (!active) {
        win32::ReleaseCursorClip();
        return;
    }
    if (g_state.cursorShown) {
        win32::HideCursor();
        g_state.cursorShown = false;
    }
    win32::ScreenRect rect;
    if (win32::GetWindowScreenRect(window, rect))
        win32::SetCursorPosition((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

constexpr const char* kMouseName = "Mouse (win32 native)";

} // namespace

CInputWin32Mouse::CInputWin32Mouse() : m_moveX(0), m_moveY(0), m_buttons{}
{
    m_code = kInputDeviceMouse;
    m_name = kMouseName;
    m_description = kMouseName;
}

CInputWin32Mouse::~CInputWin32Mouse()
{
    win32::RemoveHook(g_state.activationHook);
    g_state.activationHook = nullptr;
    win32::RemoveHook(g_state.mouseHook);
    g_state.mouseHook = nullptr;
    if (g_state.instance == this)
        g_state.instance = nullptr;
}

bool CInputWin32Mouse::Initialize()
{
    Detect();
    g_state.instance = this;
    if (!g_state.activationHook)
        g_state.activationHook = win32::InstallActivationHook(OnActivation);
    if (!g_state.mouseHook)
        g_state.mouseHook = win32::InstallMouseHook(OnMouse);
    return true;
}

void CInputWin32Mouse::Detect()
{
    Clear();
    m_controls.push_back(new CInputWin32MouseAxis(this, 0));
    m_controls.push_back(new CInputWin32MouseAxis(this, 1));
    for (uint32_t button = 0; button < 3; ++button)
        m_controls.push_back(new CInputWin32MouseButton(this, button));
}

void CInputWin32Mouse::Read()
{
    oxa::ScopedLock data(m_dataLock);
    m_newData = true;
    m_moveX = g_state.moveX;
    m_moveY = g_state.moveY;
    for (int button = 0; button < 4; ++button)
        m_buttons[button] = g_state.buttons[button];
    g_state.moveX = 0;
    g_state.moveY = 0;
}

void CInputWin32Mouse::ResetSharedState()
{
    g_state = SharedState();
}

CInputWin32MouseAxis::CInputWin32MouseAxis(CInputWin32Mouse* device, uint32_t axis)
    : CInputControl(device), m_offset(axis)
{
    m_code = kInputControlRelativeAxis + axis;
    m_name = axis == 0 ? "X Axis" : "Y Axis";
    m_displayName = m_name;
}

void CInputWin32MouseAxis::Update()
{
    const auto* mouse = static_cast<const CInputWin32Mouse*>(m_device);
    SetValue(static_cast<float>(m_offset == 0 ? mouse->m_moveX : mouse->m_moveY) * Scale());
}

CInputWin32MouseButton::CInputWin32MouseButton(CInputWin32Mouse* device, uint32_t button)
    : CInputControl(device), m_offset(button)
{
    static constexpr const char* kNames[] = {"Left button", "Right button", "Middle button"};
    m_code = kInputControlButton;
    m_name = kNames[button];
    m_displayName = m_name;
}

void CInputWin32MouseButton::Update()
{
    const auto* mouse = static_cast<const CInputWin32Mouse*>(m_device);
    SetValue(mouse->m_buttons[m_offset] ? Scale() : -Scale());
}

} // namespace input
