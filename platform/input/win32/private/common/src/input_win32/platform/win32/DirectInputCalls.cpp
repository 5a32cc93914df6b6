/*
 * Wraps the DirectInput COM interfaces so that callers handle opaque pointers, plain structs and
 * small enums. A caller creates the root interface, enumerates instance identifiers, creates a
 * device from one of them, sets its data format, acquires it and then reads states. Interface
 * pointers come back as void pointers and are cast again on the way in, so each must be passed to
 * the functions meant for its kind. Result codes are reduced to a bool, a null pointer or a read
 * result, and the caller owns the interfaces it gets until it releases them.
 */
#include "DirectInputCalls.h"

#include "../standin/DirectInput.h"
#include "../standin/Win32.h"

#include <cstring>

namespace input::win32 {

namespace {

standin::IDirectInputA* DI(void* directInput) { return static_cast<standin::IDirectInputA*>(directInput); }
standin::IDirectInputDeviceA* Dev(void* device) { return static_cast<standin::IDirectInputDeviceA*>(device); }

// Separates the two errors that reacquiring can cure from the rest, so that a caller can tell when
// it is worth acquiring the device again.
ReadResult ResultOf(standin::HRESULT result)
{
    if (result == standin::DI_OK)
        return ReadResult::Read;
    return result == standin::DIERR_INPUTLOST || result == standin::DIERR_NOTACQUIRED ? ReadResult::Lost : ReadResult::Failed;
}

AxisGuid AxisOf(const standin::GUID& guid)
{
    // The order must match the AxisGuid enumerators, because the index found is cast to the enum:
    // GUID_RxAxis at index 3 becomes RotationX.
    const standin::GUID* axes[] = {&standin::GUID_XAxis, &standin::GUID_YAxis, &standin::GUID_ZAxis, &standin::GUID_RxAxis, &standin::GUID_RyAxis, &standin::GUID_RzAxis, &standin::GUID_Slider};
    for (size_t i = 0; i < std::size(axes); ++i) {
        if (guid == *axes[i])
            return static_cast<AxisGuid>(i);
    }
    // Buttons, keys and points of view end here too, as their type is not an axis.
    return AxisGuid::Other;
}

ObjectInfo InfoOf(const standin::DIDEVICEOBJECTINSTANCEA& record)
{
    // The type word holds the kind bits in its low byte and the instance number above them: 0x1E04
    // is push button (0x04) number 0x1E. The name is cut at the field's size in case it has no
    // terminator.
    return {record.dwType, record.dwOfs, record.dwType & 0xFF, standin::DIDFT_GETINSTANCE(record.dwType),
            AxisOf(record.guidType), std::string(record.tszName, strnlen(record.tszName, sizeof(record.tszName)))};
}

standin::HRESULT SetDword(void* device, int property, uint32_t offset, uint32_t value)
{
    // The header addresses the object by its offset in the data format, so the format has to be
    // set first. GetRange below addresses by type word instead, and the two numbers must not be
    // mixed up.
    standin::DIPROPDWORD dword{{sizeof(standin::DIPROPDWORD), sizeof(standin::DIPROPHEADER), offset, standin::DIPH_BYOFFSET}, value};
    return Dev(device)->SetProperty(property, &dword.diph);
}

} // namespace

void* CreateDirectInput(uint32_t version)
{
    standin::IDirectInputA* directInput = nullptr;
    return DirectInputCreateA(nullptr, version, &directInput, nullptr) == standin::DI_OK ? directInput : nullptr;
}

void ReleaseDirectInput(void* directInput)
{
    if (directInput)
        DI(directInput)->Release();
}

void EnumerateAttachedDevices(void* directInput, const std::function<void(const InstanceGuid&)>& visit)
{
    // The callback has to be a plain function pointer, so the lambda captures nothing and the
    // visitor travels as the context pointer. That works because the enumeration calls back before
    // it returns, while the visitor still exists.
    DI(directInput)->EnumDevices(
        standin::DIDEVTYPE_ALL,
        [](const standin::DIDEVICEINSTANCEA* record, void* context) {
            InstanceGuid guid;
            static_assert(sizeof(guid) == sizeof(record->guidInstance));
            // The identifier is copied as raw bytes in memory order; CreateDevice copies them back
            // the same way, so the round trip is exact.
            std::memcpy(guid.data(), &record->guidInstance, sizeof(guid));
            (*static_cast<const std::function<void(const InstanceGuid&)>*>(context))(guid);
            return standin::DIENUM_CONTINUE;
        },
        const_cast<std::function<void(const InstanceGuid&)>*>(&visit), standin::DIEDFL_ATTACHEDONLY);
}

void* CreateDevice(void* directInput, const InstanceGuid& instance)
{
    standin::GUID guid;
    std::memcpy(&guid, instance.data(), sizeof(guid));
    standin::IDirectInputDeviceA* device = nullptr;
    return DI(directInput)->CreateDevice(guid, &device, nullptr) == standin::DI_OK ? device : nullptr;
}

void* QueryDevice2(void* device)
{
    // QueryInterface adds a reference, so a non-null result needs a release of its own besides
    // that of the first interface.
    void* device2 = nullptr;
    return Dev(device)->QueryInterface(standin::IID_IDirectInputDevice2A, &device2) == standin::DI_OK ? device2 : nullptr;
}

void ReleaseDevice(void* device)
{
    if (device)
        Dev(device)->Release();
}

bool GetDeviceInfo(void* device, DeviceInfo& info)
{
    standin::DIDEVICEINSTANCEA record{};
    // DirectInput checks the size field to learn which version of the record it is given, so it
    // must be set before the call.
    record.dwSize = sizeof(record);
    if (Dev(device)->GetDeviceInfo(&record) != standin::DI_OK)
        return false;
    info.name.assign(record.tszInstanceName, strnlen(record.tszInstanceName, sizeof(record.tszInstanceName)));
    char16_t text[64];
    const int length = StringFromGUID2(record.guidInstance, text, 64);
    info.guidText.clear();
    // The length returned counts the terminator, so the loop stops one short: 39 gives the 38
    // characters of the braced form. A length of 0 leaves the text empty. Narrowing is lossless
    // because the text is plain ASCII.
    for (int i = 0; i + 1 < length; ++i)
        info.guidText.push_back(static_cast<char>(text[i]));
    switch (record.dwDevType & 0xFF) {
    case standin::DIDEVTYPE_MOUSE: info.type = DeviceType::Mouse; break;
    case standin::DIDEVTYPE_KEYBOARD: info.type = DeviceType::Keyboard; break;
    case standin::DIDEVTYPE_JOYSTICK: info.type = DeviceType::Joystick; break;
    default: info.type = DeviceType::Other; break;
    }
    // The second byte is the subtype, compared here with joystick values only, so the result has a
    // meaning only when the type is Joystick.
    switch ((record.dwDevType >> 8) & 0xFF) {
    case standin::DIDEVTYPEJOYSTICK_FLIGHTSTICK: info.subtype = JoystickSubtype::FlightStick; break;
    case standin::DIDEVTYPEJOYSTICK_GAMEPAD: info.subtype = JoystickSubtype::Gamepad; break;
    case standin::DIDEVTYPEJOYSTICK_WHEEL: info.subtype = JoystickSubtype::Wheel; break;
    default: info.subtype = JoystickSubtype::Other; break;
    }
    return true;
}

bool SetDataFormat(void* device, DataFormat format)
{
    // Indexed by DataFormat, so the order must follow the enumerators.
    const standin::DIDATAFORMAT* formats[] = {&standin::c_dfDIMouse, &standin::c_dfDIKeyboard, &standin::c_dfDIJoystick2};
    return Dev(device)->SetDataFormat(formats[static_cast<int>(format)]) == standin::DI_OK;
}

bool Reacquire(void* device, void* window, bool exclusive)
{
    // The level is set before acquiring because DirectInput does not let it change while the
    // device is acquired. Only the outcome of Acquire is returned.
    Dev(device)->SetCooperativeLevel(window, (exclusive ? standin::DISCL_EXCLUSIVE : standin::DISCL_NONEXCLUSIVE) | standin::DISCL_FOREGROUND);
    return Dev(device)->Acquire() == standin::DI_OK;
}

void Unacquire(void* device)
{
    Dev(device)->Unacquire();
}

bool GetAttached(void* device, bool& attached)
{
    // On failure the caller's flag keeps its value, so the return value must be looked at first.
    standin::DIDEVCAPS caps{sizeof(standin::DIDEVCAPS), 0};
    if (Dev(device)->GetCapabilities(&caps) != standin::DI_OK)
        return false;
    attached = (caps.dwFlags & standin::DIDC_ATTACHED) != 0;
    return true;
}

void EnumerateObjects(void* device, uint32_t kinds, const std::function<void(const ObjectInfo&)>& visit)
{
    // The visitor is passed as the context, as in the device enumeration. The kinds go to
    // DirectInput unchanged as its filter, so the kObject bits have to equal the DIDFT bits.
    Dev(device)->EnumObjects(
        [](const standin::DIDEVICEOBJECTINSTANCEA* record, void* context) {
            (*static_cast<const std::function<void(const ObjectInfo&)>*>(context))(InfoOf(*record));
            return standin::DIENUM_CONTINUE;
        },
        const_cast<std::function<void(const ObjectInfo&)>*>(&visit), kinds);
}

bool GetObjectInfo(void* device, uint32_t id, ObjectInfo& info)
{
    standin::DIDEVICEOBJECTINSTANCEA record{};
    record.dwSize = sizeof(record);
    if (Dev(device)->GetObjectInfo(&record, id, standin::DIPH_BYID) != standin::DI_OK)
        return false;
    info = InfoOf(record);
    return true;
}

bool GetRange(void* device, uint32_t id, int32_t& minimum, int32_t& maximum)
{
    // Both sizes are required: that of the whole property record and that of its header. The
    // identifier is the type word from ObjectInfo.
    standin::DIPROPRANGE range{{sizeof(standin::DIPROPRANGE), sizeof(standin::DIPROPHEADER), id, standin::DIPH_BYID}, 0, 0};
    if (Dev(device)->GetProperty(standin::DIPROP_RANGE, &range.diph) != standin::DI_OK)
        return false;
    minimum = range.lMin;
    maximum = range.lMax;
    return true;
}

void SetDeadZone(void* device, uint32_t offset, uint32_t value)
{
    SetDword(device, standin::DIPROP_DEADZONE, offset, value);
}

void SetSaturation(void* device, uint32_t offset, uint32_t value)
{
    SetDword(device, standin::DIPROP_SATURATION, offset, value);
}

void* GetForegroundWindowHandle()
{
    return standin::GetForegroundWindow();
}

ReadResult Poll(void* device2)
{
    return ResultOf(static_cast<standin::IDirectInputDevice2A*>(device2)->Poll());
}

ReadResult GetState(void* device, uint32_t size, void* data)
{
    // The size has to be that of the data format set on the device.
    return ResultOf(Dev(device)->GetDeviceState(size, data));
}

} // namespace input::win32
