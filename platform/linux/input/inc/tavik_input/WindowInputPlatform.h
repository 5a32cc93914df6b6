#pragma once

#include <ozm_tavik/InputPlatform.h>

namespace tavik {

// The input platform of the program's window system: typed text comes as
// text events while the manager lives, the capture is the window system's
// relative mouse mode, the pointer is hidden over the window and warped
// within it, and the clipboard is its clipboard text. The program
// installs it (InputPlatform::Install) before the input manager starts.
class WindowInputPlatform final : public InputPlatform {
public:
    void StartTextInput() override;
    void StopTextInput() override;
    bool SetMouseCapture(bool capture) override;
    void HidePointer(bool hidden) override;
    bool WarpPointer(float x, float y) override;
    oxa::BasicString GetClipboardText() const override;
};

} // namespace tavik
