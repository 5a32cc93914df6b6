/*
 * Forwards every call of the input platform to the matching native_input function and hands back
 * whatever it answers, keeping no state of its own, so one instance is as good as another.
 */
#include <tavik_input/WindowInputPlatform.h>

#include "tavik_input/NativeInput.h"

namespace tavik {

void WindowInputPlatform::StartTextInput()
{
    native_input::StartTextInput();
}

void WindowInputPlatform::StopTextInput()
{
    native_input::StopTextInput();
}

bool WindowInputPlatform::SetMouseCapture(bool capture)
{
    return native_input::SetRelativeMouse(capture);
}

void WindowInputPlatform::HidePointer(bool hidden)
{
    // The two sides count opposite ways: hidden true asks for shown false.
    native_input::ShowPointer(!hidden);
}

bool WindowInputPlatform::WarpPointer(float x, float y)
{
    return native_input::WarpPointer(x, y);
}

oxa::BasicString WindowInputPlatform::GetClipboardText() const
{
    return native_input::GetClipboardText();
}

} // namespace tavik
