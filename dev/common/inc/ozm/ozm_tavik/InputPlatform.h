#pragma once

#include <base/ContainerAllocator.h>

#include <memory>

namespace tavik {

// What the input manager needs of the window system besides its events:
// typed-text delivery, the mouse capture and the clipboard. The program
// installs the window system's own; without one a null platform answers
// (nothing captured, an empty clipboard), as in tests and headless runs.
class InputPlatform {
public:
    virtual ~InputPlatform() = default;

    // Starts and stops the delivery of typed text as text events.
    virtual void StartTextInput() {}
    virtual void StopTextInput() {}
    // Hides the cursor and keeps it in the window, delivering only relative
    // motion, or gives it back. False when the system refused.
    virtual bool SetMouseCapture(bool) { return false; }
    // Hides the system's pointer while it is over the game window (the game
    // draws its own), or shows it again.
    virtual void HidePointer(bool) {}
    // Puts the pointer over the window that has the keyboard, at fractions
    // of its width and height from its top-left corner. False when no
    // window of the game has it or the system refused.
    virtual bool WarpPointer(float, float) { return false; }
    // The clipboard's text, empty when there is none.
    virtual oxa::BasicString GetClipboardText() const { return oxa::BasicString(); }

    // The installed platform (the null one when none is).
    static InputPlatform& Get();
    // Installs a platform; null puts the null one back. The input manager
    // reaches the platform only through Get, so this may happen at any time
    // on the main thread.
    static void Install(std::unique_ptr<InputPlatform> platform);
};

// The clipboard as the console's paste command reads it.
class Clipboard {
public:
    // The clipboard's text, empty without one.
    static oxa::BasicString Text();
};

} // namespace tavik
