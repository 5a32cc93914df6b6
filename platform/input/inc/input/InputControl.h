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

    uint32_t m_code;
    oxa::BasicString m_name;
    oxa::BasicString m_displayName;
    float m_value;
    float m_scale;
    CInputDevice* m_device;
};

} // namespace input
