/*
 * Turns Win32 thread hooks into calls of two plain handlers, one for mouse messages and one for
 * window activation, and wraps the cursor calls that go with them. Installing stores the handler
 * and registers a procedure, which translates each event, calls the handler and passes the event
 * on to the next hook. Handlers and hook handles are process-wide, so there is room for one hook
 * of each kind at a time, and removing it makes room for another.
 */
#include "MouseHooks.h"

#include "../standin/Win32.h"

namespace input::win32 {

namespace {

// One hook of each kind per process, as the mouse device installs them.
MouseHandler g_mouseHandler = nullptr;
// A hook procedure receives no context pointer, so the handlers have to be reachable from file
// scope.
ActivationHandler g_activationHandler = nullptr;
standin::HHOOK g_mouseHook = nullptr;
standin::HHOOK g_activationHook = nullptr;

MouseMessage::Kind KindOf(standin::UINT message)
{
    switch (message) {
    case standin::WM_MOUSEMOVE: return MouseMessage::Kind::Move;
    case standin::WM_LBUTTONDOWN: return MouseMessage::Kind::LeftDown;
    case standin::WM_LBUTTONUP: return MouseMessage::Kind::LeftUp;
    case standin::WM_RBUTTONDOWN: return MouseMessage::Kind::RightDown;
    case standin::WM_RBUTTONUP: return MouseMessage::Kind::RightUp;
    case standin::WM_MBUTTONDOWN: return MouseMessage::Kind::MiddleDown;
    case standin::WM_MBUTTONUP: return MouseMessage::Kind::MiddleUp;
    // Double clicks arrive here as well, so they are reported as Other and not as a button press.
    default: return MouseMessage::Kind::Other;
    }
}

standin::LRESULT MouseProcedure(int code, standin::WPARAM wParam, standin::LPARAM lParam)
{
    // Win32 requires a negative code to be passed on without processing.
    if (code >= 0 && g_mouseHandler) {
        const auto* data = reinterpret_cast<const standin::MOUSEHOOKSTRUCT*>(lParam);
        g_mouseHandler({KindOf(static_cast<standin::UINT>(wParam)), data->pt.x, data->pt.y, data->hwnd});
    }
    return standin::CallNextHookEx(g_mouseHook, code, wParam, lParam);
}

standin::LRESULT WindowProcedure(int code, standin::WPARAM wParam, standin::LPARAM lParam)
{
    if (code >= 0 && g_activationHandler) {
        const auto* data = reinterpret_cast<const standin::CWPSTRUCT*>(lParam);
        // The low word of wParam is the activation state and the high word tells whether the
        // window is minimized. Without the mask, 0x00010000 would count as active although its
        // state is WA_INACTIVE.
        if (data->message == standin::WM_ACTIVATE)
            g_activationHandler(data->hwnd, (data->wParam & 0xFFFF) != standin::WA_INACTIVE);
    }
    return standin::CallNextHookEx(g_activationHook, code, wParam, lParam);
}

} // namespace

void* InstallMouseHook(MouseHandler handler)
{
    // Stored before the hook is installed, so that the first event already finds its handler.
    g_mouseHandler = handler;
    g_mouseHook = standin::SetWindowsHookExA(standin::WH_MOUSE, MouseProcedure, nullptr,
                                             standin::GetCurrentThreadId());
    return g_mouseHook;
}

void* InstallActivationHook(ActivationHandler handler)
{
    g_activationHandler = handler;
    g_activationHook = standin::SetWindowsHookExA(standin::WH_CALLWNDPROC, WindowProcedure, nullptr,
                                                  standin::GetCurrentThreadId());
    return g_activationHook;
}

void RemoveHook(void* hook)
{
    if (!hook)
        return;
    standin::UnhookWindowsHookEx(hook);
    // The handle tells which kind is being removed, so the other hook and its handler stay in
    // place.
    if (hook == g_mouseHook) {
        g_mouseHook = nullptr;
        g_mouseHandler = nullptr;
    } else if (hook == g_activationHook) {
        g_activationHook = nullptr;
        g_activationHandler = nullptr;
    }
}

bool GetWindowScreenRect(void* window, ScreenRect& rect)
{
    standin::RECT r{};
    if (!standin::GetWindowRect(window, &r))
        return false;
    rect = {r.left, r.top, r.right, r.bottom};
    return true;
}

void SetCursorPosition(int32_t x, int32_t y)
{
    standin::SetCursorPos(x, y);
}

void HideCursor()
{
    // Win32 counts these calls, so each one needs a matching show before the cursor is visible
    // again.
    standin::ShowCursor(0);
}

void CaptureMouse(void* window)
{
    standin::SetCapture(window);
}

void ReleaseCursorClip()
{
    standin::ClipCursor(nullptr);
}

} // namespace input::win32
