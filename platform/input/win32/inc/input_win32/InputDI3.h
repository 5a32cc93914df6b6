#pragma once

#include <input_win32/InputDI5.h>

#include <cstdint>

namespace input {

// Keyboards and mice through DirectInput 3, game controllers through WinMM.
// It reads as the DirectInput 5 family does, except as said here.
class CInputDI3Factory : public CInputDI5Factory {
public:
    explicit CInputDI3Factory(void* window);

    // DirectInput devices, then one WinMM joystick per identifier that
    // initialises.
    void Detect() override;
};

// Keeps the created interface itself; mice and keyboards only.
class CInputDI3Device : public CInputDI5Device {
public:
    CInputDI3Device(void* device, void* window);

    // Relative axes and buttons only.
    void Detect() override;

    // Mouse buttons created by the current detection.
    uint32_t m_mouseButtons;

protected:
    // No poll: the state alone.
    SampleResult Sample() override;
    // The window the user works with.
    void* GetReacquireWindow() const override;
    // A failed read keeps the last sample.
    bool ZeroWhenDetached() const override { return false; }
};

// Keyboard keys by scan code (the object's instance number); mouse buttons
// after the three movement fields; other buttons give no control.
class CInputDI3Button : public CInputDI5Button {
public:
    CInputDI3Button(CInputDI3Device* device, uint32_t objectId);
};

// X, Y and Z only, at offsets 0, 4 and 8.
class CInputDI3RelativeAxis : public CInputDI5RelativeAxis {
public:
    CInputDI3RelativeAxis(CInputDI3Device* device, uint32_t objectId);
};

} // namespace input
