#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace input {

class CInputDevice;

// Control codes, shared by every back end. A button's low 16 bits hold its
// scan code on keyboards (0 elsewhere); an axis's hold its index.
constexpr uint32_t kInputControlButton = 0x10000;
constexpr uint32_t kInputControlAbsoluteAxis = 0x20000;
constexpr uint32_t kInputControlRelativeAxis = 0x40000;
constexpr uint32_t kInputControlPointOfView = 0x80000;
// Axes and points of view: what a sequence never takes for a held button.
constexpr uint32_t kInputControlAnalogBits = 0xE0000;

// Axis indices in the low bits of an axis code.
constexpr uint32_t kInputAxisX = 0;
constexpr uint32_t kInputAxisY = 1;
constexpr uint32_t kInputAxisZ = 2;
constexpr uint32_t kInputAxisRotationX = 3; // the rudder on WinMM joysticks
constexpr uint32_t kInputAxisRotationY = 4;
constexpr uint32_t kInputAxisRotationZ = 5;
constexpr uint32_t kInputAxisSlider = 6;
constexpr uint32_t kInputAxisU = 7;
constexpr uint32_t kInputAxisV = 8;

// One button, axis or point of view of a device. Its value changes only in
// `Update`, which reads the device's published sample, so the game sees one
// consistent sample per frame. A control of code 0 is not usable and is
// never kept by its device.
//
// The value and the scale live in the device's dense storage (a control made
// without a device, or when that storage could not grow, keeps them itself):
// a frame's pass over the controls then writes a few lines of floats.
class CInputControl {
    OXA_GENERAL_ALLOCATION_OPERATORS
public:
    explicit CInputControl(CInputDevice* device);
    virtual ~CInputControl();
    CInputControl(const CInputControl&) = delete;
    CInputControl& operator=(const CInputControl&) = delete;

    // Reads the control's datum from the device's published sample.
    virtual void Update() = 0;
    virtual void PrintOut() const {}
    // Only absolute axes use these.
    virtual void SetDeadband(float) {}
    virtual void SetSaturation(float) {}

    float Value() const { return *m_valueSlot; }
    void SetValue(float value) { *m_valueSlot = value; }
    float Scale() const { return *m_scaleSlot; }
    void SetScale(float scale) { *m_scaleSlot = scale; }
    // Where the value is kept, for a reader that follows it every frame.
    const float* ValueSlot() const { return m_valueSlot; }

    uint32_t m_code;
    oxa::BasicString m_name;
    oxa::BasicString m_displayName;
    CInputDevice* m_device;

private:
    float* m_valueSlot;
    float* m_scaleSlot;
    // The device whose storage holds the slots, told when the control goes.
    CInputDevice* m_storedIn;
    float m_ownValue;
    float m_ownScale;
};

} // namespace input
