#include "DirectInputCalls.h"

#include "../standin/DirectInput.h"
#include "../standin/Win32.h"

#include <cstring>

namespace input::win32 {

namespace {

using namespace standin;

IDirectInputA* DI(void* directInput) { return static_cast<IDirectInputA*>(directInput); }
IDirectInputDeviceA* Dev(void* device) { return static_cast<IDirectInputDeviceA*>(device); }

ReadResult ResultOf(HRESULT result)
{
    if (result == DI_OK)
        return ReadResult::Read;
    return result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED ? ReadResult::Lost : ReadResult::Failed;
}

AxisGuid AxisOf(const GUID& guid)
{
    const GUID* axes[] = {&GUID_XAxis, &GUID_YAxis, &GUID_ZAxis, &GUID_RxAxis, &GUID_RyAxis, &GUID_RzAxis, &GUID_Slider};
    for (size_t i = 0; i < std::size(axes); ++i) {
        if (guid == *axes[i])
            return static_cast<AxisGuid>(i);
    }
    return AxisGuid::Other;
}

ObjectInfo InfoOf(const DIDEVICEOBJECTINSTANCEA& record)
{
    return {record.dwType, record.dwOfs, record.dwType & 0xFF, DIDFT_GETINSTANCE(record.dwType),
            AxisOf(record.guidType), std::string(record.tszName, strnlen(record.tszName, sizeof(record.tszName)))};
}

HRESULT SetDword(void* device, int property, uint32_t offset, uint32_t value)
{
    DIPROPDWORD dword{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), offset, DIPH_BYOFFSET}, value};
    return Dev(device)->SetProperty(property, &dword.diph);
}

} // namespace

void* CreateDirectInput(uint32_t version)
{
    IDirectInputA* directInput = nullptr;
    return DirectInputCreateA(nullptr, version, &directInput, nullptr) == DI_OK ? directInput : nullptr;
}

void ReleaseDirectInput(void* directInput)
{
    if (directInput)
        DI(directInput)->Release();
}

void EnumerateAttachedDevices(void* directInput, const std::function<void(const InstanceGuid&)>& visit)
{
    DI(directInput)->EnumDevices(
        DIDEVTYPE_ALL,
        [](const DIDEVICEINSTANCEA* record, void* context) {
            InstanceGuid guid;
            static_assert(sizeof(guid) == sizeof(record->guidInstance));
            std::memcpy(guid.data(), &record->guidInstance, sizeof(guid));
            (*static_cast<const std::function<void(const InstanceGuid&)>*>(context))(guid);
            return DIENUM_CONTINUE;
        },
        const_cast<std::function<void(const InstanceGuid&)>*>(&visit), DIEDFL_ATTACHEDONLY);
}

void* CreateDevice(void* directInput, const InstanceGuid& instance)
{
    GUID guid;
    std::memcpy(&guid, instance.data(), sizeof(guid));
    IDirectInputDeviceA* device = nullptr;
    return DI(directInput)->CreateDevice(guid, &device, nullptr) == DI_OK ? device : nullptr;
}

void* QueryDevice2(void* device)
{
    void* device2 = nullptr;
    return Dev(device)->QueryInterface(IID_IDirectInputDevice2A, &device2) == DI_OK ? device2 : nullptr;
}

void ReleaseDevice(void* device)
{
    if (device)
        Dev(device)->Release();
}

bool GetDeviceInfo(void* device, DeviceInfo& info)
{
    DIDEVICEINSTANCEA record{};
    record.dwSize = sizeof(record);
    if (Dev(device)->GetDeviceInfo(&record) != DI_OK)
        return false;
    info.name.assign(record.tszInstanceName, strnlen(record.tszInstanceName, sizeof(record.tszInstanceName)));
    char16_t text[64];
    const int length = StringFromGUID2(record.guidInstance, text, 64);
    info.guidText.clear();
    for (int i = 0; i + 1 < length; ++i)
        info.guidText.push_back(static_cast<char>(text[i]));
    switch (record.dwDevType & 0xFF) {
    case DIDEVTYPE_MOUSE: info.type = DeviceType::Mouse; break;
    case DIDEVTYPE_KEYBOARD: info.type = DeviceType::Keyboard; break;
    case DIDEVTYPE_JOYSTICK: info.type = DeviceType::Joystick; break;
    default: info.type = DeviceType::Other; break;
    }
    switch ((record.dwDevType >> 8) & 0xFF) {
    case DIDEVTYPEJOYSTICK_FLIGHTSTICK: info.subtype = JoystickSubtype::FlightStick; break;
    case DIDEVTYPEJOYSTICK_GAMEPAD: info.subtype = JoystickSubtype::Gamepad; break;
    case DIDEVTYPEJOYSTICK_WHEEL: info.subtype = JoystickSubtype::Wheel; break;
    default: info.subtype = JoystickSubtype::Other; break;
    }
    return true;
}

bool SetDataFormat(void* device, DataFormat format)
{
    const DIDATAFORMAT* formats[] = {&c_dfDIMouse, &c_dfDIKeyboard, &c_dfDIJoystick2};
    return Dev(device)->SetDataFormat(formats[static_cast<int>(format)]) == DI_OK;
}

bool Reacquire(void* device, void* window, bool exclusive)
{
    Dev(device)->SetCooperativeLevel(window, (exclusive ? DISCL_EXCLUSIVE : DISCL_NONEXCLUSIVE) | DISCL_FOREGROUND);
    return Dev(device)->Acquire() == DI_OK;
}

void Unacquire(void* device)
{
    Dev(device)->Unacquire();
}

bool GetAttached(void* device, bool& attached)
{
    DIDEVCAPS caps{sizeof(DIDEVCAPS), 0};
    if (Dev(device)->GetCapabilities(&caps) != DI_OK)
        return false;
    attached = (caps.dwFlags & DIDC_ATTACHED) != 0;
    return true;
}

void EnumerateObjects(void* device, uint32_t kinds, const std::function<void(const ObjectInfo&)>& visit)
{
    Dev(device)->EnumObjects(
        [](const DIDEVICEOBJECTINSTANCEA* record, void* context) {
            (*static_cast<const std::function<void(const ObjectInfo&)>*>(context))(InfoOf(*record));
            return DIENUM_CONTINUE;
        },
        const_cast<std::function<void(const ObjectInfo&)>*>(&visit), kinds);
}

bool GetObjectInfo(void* device, uint32_t id, ObjectInfo& info)
{
    DIDEVICEOBJECTINSTANCEA record{};
    record.dwSize = sizeof(record);
    if (Dev(device)->GetObjectInfo(&record, id, DIPH_BYID) != DI_OK)
        return false;
    info = InfoOf(record);
    return true;
}

bool GetRange(void* device, uint32_t id, int32_t& minimum, int32_t& maximum)
{
    DIPROPRANGE range{{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), id, DIPH_BYID}, 0, 0};
    if (Dev(device)->GetProperty(DIPROP_RANGE, &range.diph) != DI_OK)
        return false;
    minimum = range.lMin;
    maximum = range.lMax;
    return true;
}

void SetDeadZone(void* device, uint32_t offset, uint32_t value)
{
    SetDword(device, DIPROP_DEADZONE, offset, value);
}

void SetSaturation(void* device, uint32_t offset, uint32_t value)
{
    SetDword(device, DIPROP_SATURATION, offset, value);
}

void* GetForegroundWindowHandle()
{
    return standin::GetForegroundWindow();
}

ReadResult Poll(void* device2)
{
    return ResultOf(static_cast<IDirectInputDevice2A*>(device2)->Poll());
}

ReadResult GetState(void* device, uint32_t size, void* data)
{
    return ResultOf(Dev(device)->GetDeviceState(size, data));
}

} // namespace input::win32
