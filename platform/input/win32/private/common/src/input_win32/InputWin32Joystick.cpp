/*
 * Reads one WinMM joystick into a pair of samples and decodes them into controls. `Read` fills the
 * private sample and swaps the two pointers under the data lock, and each control's `Update` picks
 * its word from the published one. `Detect` creates controls from the reported capabilities and
 * drops those whose constructor left the code at 0. Dead zone and saturation are computed here,
 * whereas the DirectInput 5 axes hand them to the driver interface.
 */
#include <input_win32/InputWin32Joystick.h>

#include "platform/win32/WinMMJoystick.h"

#include <cmath>
#include <cstdio>

namespace input {

namespace {

constexpr float kPointOfViewScale = 0.000174533f; // hundredths of degrees to radians

// The angle word of a centred point of view has all ones in its low half.
bool IsCentred(uint32_t angle)
{
    return (angle & 0xFFFFu) == 0xFFFFu;
}

} // namespace

CInputWin32Joystick::CInputWin32Joystick(uint32_t joystickId)
    : m_joystickId(joystickId), m_published(&m_samples[0]), m_private(&m_samples[1]), m_samples{}
{
    // An identifier that does not answer leaves the device without a name or the joystick code.
    win32::JoystickCapabilities capabilities;
    if (!win32::GetJoystickCapabilities(m_joystickId, capabilities))
        return;
    m_description = capabilities.productName.c_str();
    m_name = capabilities.productName.c_str();
    m_code = kInputDeviceJoystick;
}

CInputWin32Joystick::~CInputWin32Joystick() = default;

void CInputWin32Joystick::Detect()
{
    Clear();
    win32::JoystickCapabilities capabilities;
    if (!win32::GetJoystickCapabilities(m_joystickId, capabilities))
        return;
    for (uint32_t n = 0; n < capabilities.buttonCount; ++n)
        CreateControl(new CInputWin32JoystickButton(this, n));
    // WinMM has capability flags for the further axes but none for X and Y, which every joystick
    // is taken to have.
    CreateControl(new CInputWin32JoystickAxis(this, kInputAxisX));
    CreateControl(new CInputWin32JoystickAxis(this, kInputAxisY));
    if (capabilities.flags & win32::kJoystickHasZ)
        CreateControl(new CInputWin32JoystickAxis(this, kInputAxisZ));
    if (capabilities.flags & win32::kJoystickHasR)
        CreateControl(new CInputWin32JoystickAxis(this, kInputAxisRotationX));
    if (capabilities.flags & win32::kJoystickHasU)
        CreateControl(new CInputWin32JoystickAxis(this, kInputAxisU));
    if (capabilities.flags & win32::kJoystickHasV)
        CreateControl(new CInputWin32JoystickAxis(this, kInputAxisV));
    if (capabilities.flags & win32::kJoystickHasPointOfView)
        CreateControl(new CInputWin32JoystickPointOfView(this));
}

void CInputWin32Joystick::Read()
{
    oxa::ScopedLock read(m_readLock);
    // The buffer holds an older sample after a swap. WinMM reads the size and flags from the
    // record itself, so both must be written again after the clearing and before the call.
    m_private->fill(0);
    (*m_private)[0] = win32::kJoystickPositionSize;
    (*m_private)[1] = win32::kJoystickReturnAll;
    switch (win32::ReadJoystickPosition(m_joystickId, *m_private)) {
    case win32::JoystickReadResult::Read: {
        oxa::ScopedLock data(m_dataLock);
        m_newData = true;
        // Only the pointers change places, so a reference from `GetPublished` must not be used
        // after the data lock is released.
        std::swap(m_published, m_private);
        break;
    }
    case win32::JoystickReadResult::Unplugged: {
        oxa::ScopedLock data(m_dataLock);
        m_attached = false;
        m_published->fill(0);
        // The zero sample reaches the controls at the next update.
        m_newData = true;
        break;
    }
    // Any other failure keeps the last published sample and the attached state, and announces no
    // new data.
    case win32::JoystickReadResult::Failed:
        break;
    }
}

void CInputWin32Joystick::CreateControl(CInputControl* control)
{
    if (!control)
        return;
    if (control->m_code == 0) {
        delete control;
        return;
    }
    m_controls.push_back(control);
}

CInputWin32JoystickButton::CInputWin32JoystickButton(CInputWin32Joystick* device, uint32_t index)
    : CInputControl(device), m_offset(1u << (index % 32))
{
    m_code = kInputControlButton;
    char name[32];
    std::snprintf(name, sizeof(name), "Button/_ %i", static_cast<int>(index));
    m_name = name;
    m_displayName = name;
}

void CInputWin32JoystickButton::Update()
{
    const auto& sample = static_cast<const CInputWin32Joystick*>(m_device)->GetPublished();
    SetValue((sample[win32::kJoystickButtonsWord] & m_offset) ? Scale() : -Scale());
}

CInputWin32JoystickAxis::CInputWin32JoystickAxis(CInputWin32Joystick* device, uint32_t type)
    : CInputControl(device), m_offset(0), m_rangeFactor(0.0f), m_rangeOffset(0.0f), m_deadband(0.2f),
      m_saturation(0.95f)
{
    win32::JoystickCapabilities capabilities;
    if (!win32::GetJoystickCapabilities(device->GetJoystickId(), capabilities))
        return;
    const char* name = nullptr;
    win32::JoystickRange range{};
    // Offsets are in bytes and skip the size and flags words: X at 8 is word 2 of the sample, V at
    // 28 is word 7. An unknown type returns before a code is set, so `CreateControl` deletes the
    // axis.
    switch (type) {
    case kInputAxisX: name = "X Axis", m_offset = 8, range = capabilities.x; break;
    case kInputAxisY: name = "Y Axis", m_offset = 12, range = capabilities.y; break;
    case kInputAxisZ: name = "Z Axis", m_offset = 16, range = capabilities.z; break;
    case kInputAxisRotationX: name = "Rudder", m_offset = 20, range = capabilities.r; break;
    case kInputAxisU: name = "U Axis", m_offset = 24, range = capabilities.u; break;
    case kInputAxisV: name = "V Axis", m_offset = 28, range = capabilities.v; break;
    default: return;
    }
    // An empty range would divide by zero: such an axis reports nothing.
    if (range.maximum == range.minimum)
        return;
    m_code = kInputControlAbsoluteAxis + type;
    m_name = name;
    m_displayName = name;
    // Maps the range onto -1 to 1. For 0 to 65535 the factor is 2/65535 and the offset 1, so 0
    // gives -1 and 65535 gives 1.
    m_rangeFactor = 2.0f / (static_cast<float>(range.maximum) - static_cast<float>(range.minimum));
    m_rangeOffset = m_rangeFactor * static_cast<float>(range.minimum) + 1.0f;
}

void CInputWin32JoystickAxis::Update()
{
    const auto& sample = static_cast<const CInputWin32Joystick*>(m_device)->GetPublished();
    float x = m_rangeFactor * static_cast<float>(sample[m_offset / 4]) - m_rangeOffset;
    // With the defaults 0.2 and 0.95, a position of 0.15 becomes 0, 0.5 stays 0.5 and 0.97 becomes
    // 1. The part between is not stretched, so the value jumps from 0 to 0.2 at the edge of the
    // dead zone.
    if (std::fabs(x) < m_deadband)
        x = 0.0f;
    if (x > m_saturation)
        x = 1.0f;
    else if (x < -m_saturation)
        x = -1.0f;
    SetValue(x * Scale());
}

CInputWin32JoystickPointOfView::CInputWin32JoystickPointOfView(CInputWin32Joystick* device)
    : CInputControl(device)
{
    m_code = kInputControlPointOfView;
    m_name = "Point of View";
    m_displayName = "Point of View";
    SetScale(kPointOfViewScale);
}

void CInputWin32JoystickPointOfView::Update()
{
    const uint32_t angle =
        static_cast<const CInputWin32Joystick*>(m_device)->GetPublished()[win32::kJoystickPointOfViewWord];
    // The -1 for centred bypasses the scale, so at the default scale it can't be mistaken for an
    // angle: 0 gives 0, and 27000 gives about 4.712.
    SetValue(IsCentred(angle) ? -1.0f : static_cast<float>(angle) * Scale());
}

} // namespace input
