/*
 * Turns DirectInput devices into sampled buffers and controls that read them. The factory creates
 * a device for each enumerated instance, and the device creates a control for each usable object.
 * `Read` fills the private buffer and swaps it with the published one under the data lock; a
 * control's `Update` then decodes the published bytes at its own offset. Throughout, a code of 0
 * marks something unusable, which its creator deletes. Relative axes also write to the published
 * buffer, and the movement sum in `Read` depends on that.
 */
#include <input_win32/InputDI5.h>

#include "platform/win32/DirectInputCalls.h"

#include <cstdio>
#include <cstring>

namespace input {

namespace {

constexpr uint32_t kDirectInputVersion = 0x0500;
constexpr float kPointOfViewScale = 0.000174533f; // hundredths of degrees to radians
constexpr size_t kMaxNameLength = 64;

// Copies the bytes because a byte buffer may not be read through an `int32_t` pointer.
int32_t ReadInt32(const uint8_t* bytes)
{
    int32_t value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

void WriteInt32(uint8_t* bytes, int32_t value)
{
    std::memcpy(bytes, &value, sizeof(value));
}

} // namespace

CInputDI5Factory::CInputDI5Factory(void* window) : CInputDI5Factory(window, kDirectInputVersion)
{
    m_code = 2;
}

// Sets no code, which leaves each public constructor, here and in the DirectInput 3 factory, to
// set its own.
CInputDI5Factory::CInputDI5Factory(void* window, uint32_t version)
    : m_directInput(win32::CreateDirectInput(version)), m_window(window)
{
}

CInputDI5Factory::~CInputDI5Factory()
{
    win32::ReleaseDirectInput(m_directInput);
    m_directInput = nullptr;
}

bool CInputDI5Factory::Initialize()
{
    // Only a missing DirectInput counts as failure, and the root then tries the next factory.
    // Finding no devices still succeeds.
    if (!m_directInput)
        return false;
    Detect();
    return true;
}

void CInputDI5Factory::Detect()
{
    Clear();
    win32::EnumerateAttachedDevices(m_directInput, [this](const win32::InstanceGuid& instance) {
        void* created = win32::CreateDevice(m_directInput, instance);
        if (!created)
            return;
        // The queried interface has a reference of its own, which the new device owns and
        // releases. `created` is therefore released below whether or not the query or the device
        // succeeded.
        if (void* device2 = win32::QueryDevice2(created)) {
            auto* device = new CInputDI5Device(device2, m_window);
            if (device->Initialize())
                m_devices.push_back(device);
            else
                delete device;
        }
        win32::ReleaseDevice(created);
    });
    RebuildControlTable();
}

CInputDI5Device::CInputDI5Device(void* device, void* window) : CInputDI5Device(device, window, true) {}

// Each early return before the sizes are set leaves `m_sampleSize` at 0, and `Read` does nothing
// for such a device.
CInputDI5Device::CInputDI5Device(void* device, void* window, bool joysticks)
    : m_device(device), m_sampleSize(0), m_exclusive(false), m_window(window)
{
    win32::DeviceInfo info;
    if (!win32::GetDeviceInfo(m_device, info))
        return;
    m_description = info.name.c_str();
    m_name = info.guidText.substr(0, kMaxNameLength).c_str();
    win32::DataFormat format = win32::DataFormat::Mouse;
    // Size and format must be chosen together: DirectInput refuses a state request whose size
    // differs from that of the format set.
    switch (info.type) {
    case win32::DeviceType::Mouse: m_code = kInputDeviceMouse, m_sampleSize = 16, format = win32::DataFormat::Mouse; break;
    case win32::DeviceType::Keyboard:
        m_code = kInputDeviceKeyboard, m_sampleSize = 256, format = win32::DataFormat::Keyboard;
        break;
    case win32::DeviceType::Joystick:
        if (!joysticks)
            return;
        // Only game controllers ask for exclusive access when they are reacquired.
        m_sampleSize = 272, format = win32::DataFormat::Joystick, m_exclusive = true;
        switch (info.subtype) {
        case win32::JoystickSubtype::FlightStick: m_code = kInputDeviceFlightStick; break;
        case win32::JoystickSubtype::Gamepad: m_code = kInputDeviceGamepad; break;
        case win32::JoystickSubtype::Wheel: m_code = kInputDeviceDrivingWheel; break;
        case win32::JoystickSubtype::Other: m_code = kInputDeviceJoystick; break;
        }
        break;
    case win32::DeviceType::Other: return;
    }
    if (!win32::SetDataFormat(m_device, format)) {
        m_code = 0;
        return;
    }
    m_published.assign(m_sampleSize, 0);
    m_private.assign(m_sampleSize, 0);
}

CInputDI5Device::~CInputDI5Device()
{
    // Controls point back to this device, so they go while it is still whole. The interface is
    // released last, as unacquiring still needs it.
    DeleteControls();
    win32::Unacquire(m_device);
    win32::ReleaseDevice(m_device);
}

void CInputDI5Device::Detect()
{
    Clear();
    using namespace win32;
    EnumerateObjects(m_device,
                     kObjectRelativeAxis | kObjectAbsoluteAxis | kObjectPushButton | kObjectToggleButton |
                         kObjectPointOfView,
                     [this](const ObjectInfo& object) {
                         // The first matching kind wins. An object flagged as both a relative and
                         // an absolute axis is created as relative, but the control's constructor
                         // sets no code for such a mix, so it is dropped below.
                         CInputControl* control = nullptr;
                         if (object.kinds & kObjectRelativeAxis)
                             control = new CInputDI5RelativeAxis(this, object.id);
                         else if (object.kinds & kObjectAbsoluteAxis)
                             control = new CInputDI5AbsoluteAxis(this, object.id);
                         else if (object.kinds & (kObjectPushButton | kObjectToggleButton))
                             control = new CInputDI5Button(this, object.id);
                         else if (object.kinds & kObjectPointOfView)
                             control = new CInputDI5PointOfView(this, object.id);
                         if (!control)
                             return;
                         if (control->m_code == 0)
                             delete control;
                         else
                             m_controls.push_back(control);
                     });
}

CInputDI5Device::SampleResult CInputDI5Device::ToSampleResult(int result)
{
    return static_cast<SampleResult>(result);
}

CInputDI5Device::SampleResult CInputDI5Device::Sample()
{
    // A failed poll returns at once, so `Read` can reacquire before any state is requested.
    const win32::ReadResult polled = win32::Poll(m_device);
    if (polled != win32::ReadResult::Read)
        return ToSampleResult(static_cast<int>(polled));
    // After a swap this buffer holds an older sample, so it is cleared before it is filled again.
    std::fill(m_private.begin(), m_private.end(), 0);
    return ToSampleResult(static_cast<int>(win32::GetState(m_device, m_sampleSize, m_private.data())));
}

void CInputDI5Device::Read()
{
    // The read lock spans the whole pass, device calls included. The data lock is taken only to
    // publish, so an `Update` on the game thread does not wait for the hardware.
    oxa::ScopedLock read(m_readLock);
    if (m_sampleSize == 0)
        return;
    SampleResult result = Sample();
    // One reacquire per pass: a device that keeps losing its input must not
    // hold the worker, and the locks, in a loop.
    if (result == SampleResult::Lost && win32::Reacquire(m_device, GetReacquireWindow(), m_exclusive))
        result = Sample();
    const bool success = result == SampleResult::Read;
    if (success) {
        oxa::ScopedLock data(m_dataLock);
        m_newData = true;
        m_published.swap(m_private);
        // Movement that no update took yet stays in the new sample.
        if (m_code == kInputDeviceMouse) {
            // After the swap `m_private` holds the former sample. If X was left at 5 and 3 is
            // newly read, the result is 8; had the axis been updated in between, it would have
            // zeroed the 5 and the result would be 3. Only the three movement fields are summed,
            // so buttons show their newest state.
            for (uint32_t field = 0; field < 3; ++field) {
                uint8_t* target = m_published.data() + field * 4;
                WriteInt32(target, ReadInt32(target) + ReadInt32(m_private.data() + field * 4));
            }
        }
        return;
    }
    // Reached when the sample failed or stayed lost after the one retry. A device that is still
    // attached, or whose attachment can't be told, keeps its last published sample.
    bool attached = true;
    if (win32::GetAttached(m_device, attached)) {
        m_attached = attached;
        if (!attached && ZeroWhenDetached()) {
            oxa::ScopedLock data(m_dataLock);
            std::fill(m_published.begin(), m_published.end(), 0);
            // The zero sample reaches the controls at the next update.
            m_newData = true;
        }
    }
}

CInputDI5Control::CInputDI5Control(CInputDI5Device* device, uint32_t objectId) : CInputControl(device), m_offset(0)
{
    using namespace win32;
    ObjectInfo info;
    if (!GetObjectInfo(device->GetInterface(), objectId, info))
        return;
    m_displayName = info.name.c_str();
    char name[16];
    // Ten characters and the terminator fit the buffer: id 0x104 becomes "0x00000104".
    std::snprintf(name, sizeof(name), "0x%08X", info.id);
    m_name = name;
    m_offset = info.offset;
    if (info.kinds & (kObjectPushButton | kObjectToggleButton)) {
        // On a keyboard the offset tells keys apart, so offset 30 gives `kInputControlButton` +
        // 30. Buttons of other devices all get the same code.
        m_code = kInputControlButton + (device->m_code == kInputDeviceKeyboard ? m_offset : 0);
    } else if (info.kinds & (kObjectAbsoluteAxis | kObjectRelativeAxis)) {
        const bool absolute = info.kinds & kObjectAbsoluteAxis;
        const bool relative = info.kinds & kObjectRelativeAxis;
        // At least one flag is set in this branch, so equal values mean both are, and the kind is
        // ambiguous.
        if (absolute == relative)
            return;
        m_code = absolute ? kInputControlAbsoluteAxis : kInputControlRelativeAxis;
        if (info.axis != AxisGuid::Other)
            m_code += static_cast<uint32_t>(info.axis);
    } else if (info.kinds & kObjectPointOfView) {
        m_code = kInputControlPointOfView;
    }
}

const uint8_t* CInputDI5Control::Datum() const
{
    // Points into the published buffer, which `Read` swaps away, so the pointer must not be kept
    // beyond the data lock.
    return static_cast<CInputDI5Device*>(m_device)->GetPublished() + m_offset;
}

uint32_t CInputDI5Control::Word() const
{
    uint32_t word;
    std::memcpy(&word, Datum(), sizeof(word));
    return word;
}

void CInputDI5Button::Update()
{
    // DirectInput sets the high bit of a button's byte while it is down. A released button reports
    // minus the scale, not zero.
    SetValue((*Datum() & 0x80) ? Scale() : -Scale());
}

CInputDI5AbsoluteAxis::CInputDI5AbsoluteAxis(CInputDI5Device* device, uint32_t objectId)
    : CInputDI5Control(device, objectId), m_rangeFactor(0.0f), m_rangeOffset(0.0f)
{
    if (m_code == 0)
        return;
    int32_t minimum = 0;
    int32_t maximum = 0;
    // An empty range would divide by zero: such an axis reports nothing.
    if (!win32::GetRange(device->GetInterface(), objectId, minimum, maximum) || minimum == maximum) {
        m_code = 0;
        return;
    }
    // Maps the range onto -1 to 1. For 0 to 1000 the factor is 0.002 and the offset 1, so a raw
    // 750 gives 1.5 - 1 = 0.5. Converting before subtracting keeps a very wide range from
    // overflowing the integer.
    m_rangeFactor = 2.0f / (static_cast<float>(maximum) - static_cast<float>(minimum));
    m_rangeOffset = m_rangeFactor * static_cast<float>(minimum) + 1.0f;
    // Both setters address the object by `m_offset`, which the base constructor has filled in by
    // now.
    SetDeadband(0.05f);
    SetSaturation(0.95f);
}

void CInputDI5AbsoluteAxis::Update()
{
    const float x = m_rangeFactor * static_cast<float>(Word()) - m_rangeOffset;
    // A position within one raw step of the centre counts as centred, since a range with an even
    // number of positions has no exact middle.
    SetValue((x >= -m_rangeFactor && x <= m_rangeFactor) ? 0.0f : x * Scale());
}

// DirectInput applies the dead zone itself, so `Update` has no test for it. The unit is a
// ten-thousandth of the range: 0.05 is passed as 500.
void CInputDI5AbsoluteAxis::SetDeadband(float deadband)
{
    win32::SetDeadZone(static_cast<CInputDI5Device*>(m_device)->GetInterface(), m_offset,
                       static_cast<uint32_t>(deadband * 10000.0f));
}

void CInputDI5AbsoluteAxis::SetSaturation(float saturation)
{
    win32::SetSaturation(static_cast<CInputDI5Device*>(m_device)->GetInterface(), m_offset,
                         static_cast<uint32_t>(saturation * 10000.0f));
}

// Reading consumes the movement: a second update with no new sample in between gives 0. As this
// writes to the published buffer, it needs the data lock just as `Read` does.
void CInputDI5RelativeAxis::Update()
{
    uint8_t* datum = static_cast<CInputDI5Device*>(m_device)->GetPublished() + m_offset;
    SetValue(static_cast<float>(ReadInt32(datum)) * Scale());
    // The next value counts only newer movement.
    WriteInt32(datum, 0);
}

CInputDI5PointOfView::CInputDI5PointOfView(CInputDI5Device* device, uint32_t objectId)
    : CInputDI5Control(device, objectId)
{
    SetScale(kPointOfViewScale);
}

void CInputDI5PointOfView::Update()
{
    const uint32_t angle = Word();
    // Only the low half is tested, so 0xFFFF and 0xFFFFFFFF both mean centred. That case gives an
    // unscaled -1, which no angle from 0 up yields at the default scale; 9000, a quarter turn,
    // gives about 1.571.
    SetValue((angle & 0xFFFFu) == 0xFFFFu ? -1.0f : static_cast<float>(static_cast<int32_t>(angle)) * Scale());
}

} // namespace input
