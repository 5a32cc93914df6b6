#pragma once

#include <input/InputControl.h>
#include <input/InputDevice.h>

#include <array>
#include <cstdint>

namespace input {

// A game controller read through the WinMM joystick functions; the
// DirectInput 3 factory offers one per joystick identifier that answers.
class CInputWin32Joystick : public CInputDevice {
public:
    // The extended position record: size, flags, X, Y, Z, R, U and V
    // positions, button bits, button number, the point of view's angle and two
    // reserved words.
    using Sample = std::array<uint32_t, 13>;

    explicit CInputWin32Joystick(uint32_t joystickId);
    ~CInputWin32Joystick() override;

    void Detect() override;
    void Read() override;

    // Game thread, under the data lock (the controls' `Update`).
    const Sample& GetPublished() const { return *m_published; }
    uint32_t GetJoystickId() const { return m_joystickId; }

protected:
    // Keeps a usable control, deletes one of code 0; null does nothing.
    void CreateControl(CInputControl* control);

private:
    uint32_t m_joystickId;
    Sample* m_published;
    Sample* m_private;
    Sample m_samples[2];
};

class CInputWin32JoystickButton : public CInputControl {
public:
    CInputWin32JoystickButton(CInputWin32Joystick* device, uint32_t index);
    void Update() override;

    uint32_t m_offset; // the button's bit
};

// An axis by WinMM type: 0 X, 1 Y, 2 Z, 3 rudder, 7 U, 8 V.
class CInputWin32JoystickAxis : public CInputControl {
public:
    CInputWin32JoystickAxis(CInputWin32Joystick* device, uint32_t type);
    void Update() override;
    void SetDeadband(float deadband) override { m_deadband = deadband; }
    void SetSaturation(float saturation) override { m_saturation = saturation; }

    uint32_t m_offset; // byte offset of the position word
    float m_rangeFactor;
    float m_rangeOffset;
    float m_deadband;
    float m_saturation;
};

class CInputWin32JoystickPointOfView : public CInputControl {
public:
    explicit CInputWin32JoystickPointOfView(CInputWin32Joystick* device);
    void Update() override;
};

} // namespace input
