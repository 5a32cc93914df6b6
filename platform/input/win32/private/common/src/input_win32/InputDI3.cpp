/*
 * Adapts the DirectInput 5 classes to DirectInput 3 by overriding only what differs: which devices
 * and objects are taken, how a state is read and where its data lie. The inherited `Read` still
 * drives locking, swapping and reacquiring, and calls the `Sample` and `GetReacquireWindow` given
 * here. Control constructors let the base fill in a code first, then move the offset or set the
 * code back to 0, upon which the device's `Detect` deletes the control.
 */
#include <input_win32/InputDI3.h>

#include <input_win32/InputWin32Joystick.h>

#include "platform/win32/DirectInputCalls.h"
#include "platform/win32/WinMMJoystick.h"

namespace input {

namespace {

constexpr uint32_t kDirectInputVersion = 0x0300;
constexpr uint32_t kMouseButtonsOffset = 12; // after X, Y and Z movement

} // namespace

CInputDI3Factory::CInputDI3Factory(void* window) : CInputDI5Factory(window, kDirectInputVersion)
{
    // The base constructor that takes a version sets no code, so it is set here.
    m_code = 1;
}

void CInputDI3Factory::Detect()
{
    Clear();
    win32::EnumerateAttachedDevices(m_directInput, [this](const win32::InstanceGuid& instance) {
        void* created = win32::CreateDevice(m_directInput, instance);
        if (!created)
            return;
        // The device owns `created` and releases it in its destructor, so the failure path needs
        // only the delete. There is no second interface to release, as there is in the DirectInput
        // 5 factory.
        auto* device = new CInputDI3Device(created, m_window);
        if (device->Initialize())
            m_devices.push_back(device);
        else
            delete device;
    });
    const uint32_t joysticks = win32::GetJoystickCount();
    for (uint32_t id = 0; id < joysticks; ++id) {
        auto* joystick = new CInputWin32Joystick(id);
        if (joystick->Initialize())
            m_devices.push_back(joystick);
        else
            delete joystick;
    }
    RebuildControlTable();
}

CInputDI3Device::CInputDI3Device(void* device, void* window)
    : CInputDI5Device(device, window, false), m_mouseButtons(0)
{
}

void CInputDI3Device::Detect()
{
    Clear();
    // Button offsets are counted from this, so a repeated detection must start again at 0.
    m_mouseButtons = 0;
    using namespace win32;
    EnumerateObjects(m_device, kObjectRelativeAxis | kObjectPushButton | kObjectToggleButton,
                     [this](const ObjectInfo& object) {
                         CInputControl* control = nullptr;
                         if (object.kinds & kObjectRelativeAxis)
                             control = new CInputDI3RelativeAxis(this, object.id);
                         else
                             control = new CInputDI3Button(this, object.id);
                         if (control->m_code == 0)
                             delete control;
                         else
                             m_controls.push_back(control);
                     });
}

CInputDI5Device::SampleResult CInputDI3Device::Sample()
{
    std::fill(m_private.begin(), m_private.end(), 0);
    return ToSampleResult(static_cast<int>(win32::GetState(m_device, m_sampleSize, m_private.data())));
}

void* CInputDI3Device::GetReacquireWindow() const
{
    return win32::GetForegroundWindowHandle();
}

CInputDI3Button::CInputDI3Button(CInputDI3Device* device, uint32_t objectId) : CInputDI5Button(device, objectId)
{
    if (m_code == 0)
        return;
    win32::ObjectInfo info;
    win32::GetObjectInfo(device->GetInterface(), objectId, info);
    if (device->m_code == kInputDeviceKeyboard) {
        // The instance number serves twice: key 30 is read from byte 30 of the sample and gets the
        // code `kInputControlButton` + 30.
        m_offset = info.instance;
        m_code = kInputControlButton + info.instance;
    } else if (device->m_code == kInputDeviceMouse) {
        // Offsets follow the order of enumeration: the first button created takes byte 12, the
        // next byte 13.
        m_offset = kMouseButtonsOffset + device->m_mouseButtons++;
        m_code = kInputControlButton;
    } else {
        m_code = 0;
    }
}

CInputDI3RelativeAxis::CInputDI3RelativeAxis(CInputDI3Device* device, uint32_t objectId)
    : CInputDI5RelativeAxis(device, objectId)
{
    if (m_code == 0)
        return;
    win32::ObjectInfo info;
    win32::GetObjectInfo(device->GetInterface(), objectId, info);
    if (info.axis != win32::AxisGuid::X && info.axis != win32::AxisGuid::Y && info.axis != win32::AxisGuid::Z) {
        m_code = 0;
        return;
    }
    m_offset = static_cast<uint32_t>(info.axis) * 4;
}

} // namespace input
