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

oxa::BasicString WindowInputPlatform::GetClipboardText() const
{
    return native_input::GetClipboardText();
}

} // namespace tavik
