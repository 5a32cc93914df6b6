#pragma once

#include <input/InputControl.h>
#include <input/InputDevice.h>

#include <cstdint>

namespace input {

// A mouse read through two Win32 thread hooks, without DirectInput. A caller
// constructs and initialises it and adds it to a factory itself.
// `Initialize` installs the hooks on the calling thread, which must be the
// thread that runs the window's messages: thread hooks see only the messages
// of their own thread's windows. The hooks collect movement and buttons
// under the device's data lock; `Read` hands them over under the same lock.
class CInputWin32Mouse : public CInputDevice {
public:
    CInputWin32Mouse();
    ~CInputWin32Mouse() override;

    bool Initialize() override;
    void Detect() override;
    void Read() override;

    // The state shared by every instance, back to its start (for tests).
    static void ResetSharedState();

    int32_t m_moveX;
    int32_t m_moveY;
    bool m_buttons[4]; // left, right, middle, and one nothing sets
};

class CInputWin32MouseAxis : public CInputControl {
public:
    CInputWin32MouseAxis(CInputWin32Mouse* device, uint32_t axis);
    void Update() override;

    uint32_t m_offset; // 0 X, 1 Y
};

class CInputWin32MouseButton : public CInputControl {
public:
    CInputWin32MouseButton(CInputWin32Mouse* device, uint32_t button);
    void Update() override;

    uint32_t m_offset; // 0 left, 1 right, 2 middle
};

} // namespace input
