#pragma once

// The stand-in for DirectInput: the objects, records and calls the device
// families use, over devices a test scripts, recording what they are asked.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

using HRESULT = int32_t;
using DWORD = uint32_t;
using LONG = int32_t;
using HWND = void*;

constexpr HRESULT DI_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001Eu);
constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000Cu);

struct GUID {
    uint32_t Data1;
    uint16_t Data2, Data3;
    uint8_t Data4[8];
    bool operator==(const GUID&) const = default;
};

extern const GUID GUID_XAxis, GUID_YAxis, GUID_ZAxis, GUID_RxAxis, GUID_RyAxis, GUID_RzAxis, GUID_Slider,
    GUID_Button, GUID_Key, GUID_POV, IID_IDirectInputDevice2A;

// Registry text form, braces included, into a buffer of 16-bit characters;
// the count written with the terminator, 0 when it does not fit.
int StringFromGUID2(const GUID& guid, char16_t* text, int size);

constexpr DWORD DIDEVTYPE_MOUSE = 2;
constexpr DWORD DIDEVTYPE_KEYBOARD = 3;
constexpr DWORD DIDEVTYPE_JOYSTICK = 4;
constexpr DWORD DIDEVTYPEJOYSTICK_GAMEPAD = 2;
constexpr DWORD DIDEVTYPEJOYSTICK_WHEEL = 3;
constexpr DWORD DIDEVTYPEJOYSTICK_FLIGHTSTICK = 4;
constexpr DWORD DIDEVTYPE_ALL = 0;
constexpr DWORD DIEDFL_ATTACHEDONLY = 1;
constexpr int DIENUM_CONTINUE = 1;

constexpr DWORD DIDFT_RELAXIS = 0x01;
constexpr DWORD DIDFT_ABSAXIS = 0x02;
constexpr DWORD DIDFT_PSHBUTTON = 0x04;
constexpr DWORD DIDFT_TGLBUTTON = 0x08;
constexpr DWORD DIDFT_POV = 0x10;
constexpr DWORD DIDFT_MAKEINSTANCE(DWORD n) { return n << 8; }
constexpr DWORD DIDFT_GETINSTANCE(DWORD type) { return (type >> 8) & 0xFFFF; }

constexpr DWORD DISCL_EXCLUSIVE = 0x1;
constexpr DWORD DISCL_NONEXCLUSIVE = 0x2;
constexpr DWORD DISCL_FOREGROUND = 0x4;
constexpr DWORD DIDC_ATTACHED = 0x1;

constexpr DWORD DIPH_BYOFFSET = 1;
constexpr DWORD DIPH_BYID = 2;
constexpr int DIPROP_RANGE = 4;
constexpr int DIPROP_DEADZONE = 5;
constexpr int DIPROP_SATURATION = 6;

struct DIPROPHEADER {
    DWORD dwSize, dwHeaderSize, dwObj, dwHow;
};
struct DIPROPRANGE {
    DIPROPHEADER diph;
    LONG lMin, lMax;
};
struct DIPROPDWORD {
    DIPROPHEADER diph;
    DWORD dwData;
};

struct DIDEVICEINSTANCEA {
    DWORD dwSize;
    GUID guidInstance;
    DWORD dwDevType;
    char tszInstanceName[260];
};
struct DIDEVICEOBJECTINSTANCEA {
    DWORD dwSize;
    GUID guidType;
    DWORD dwOfs;
    DWORD dwType;
    char tszName[260];
};
struct DIDEVCAPS {
    DWORD dwSize;
    DWORD dwFlags;
};
struct DIDATAFORMAT {
    DWORD dwSize;
    DWORD dwDataSize;
};
extern const DIDATAFORMAT c_dfDIMouse, c_dfDIKeyboard, c_dfDIJoystick2;

// One scripted object of a device: its record, its range and what was set.
struct ScriptedObject {
    GUID guidType{};
    DWORD dwOfs = 0;
    DWORD dwType = 0;
    std::string name;
    LONG minimum = 0;
    LONG maximum = 65535;
    bool infoFails = false;
    bool rangeFails = false;
    std::map<int, DWORD> setByOffset; // property → value, as set by offset
};

// One answer of a read: the poll's and the state's results and the state.
struct ScriptedRead {
    HRESULT poll = DI_OK;
    HRESULT state = DI_OK;
    std::vector<uint8_t> data;
};

struct ScriptedDevice {
    GUID guidInstance{};
    DWORD devType = 0;
    std::string name;
    std::vector<ScriptedObject> objects;
    HRESULT createResult = DI_OK;
    HRESULT queryResult = DI_OK;
    HRESULT infoResult = DI_OK;
    HRESULT formatResult = DI_OK;
    HRESULT acquireResult = DI_OK;
    HRESULT capsResult = DI_OK;
    bool attached = true;
    // Reads take the queued answers in turn, then repeat the last one.
    std::deque<ScriptedRead> reads;
    ScriptedRead last;
    // Recorded.
    DWORD formatSize = 0;
    HWND cooperativeWindow = nullptr;
    DWORD cooperativeFlags = 0;
    uint32_t acquires = 0, unacquires = 0, polls = 0, stateReads = 0, references = 0, releases = 0;
};

class IDirectInputDeviceA;
using LPDIENUMDEVICEOBJECTSCALLBACKA = int (*)(const DIDEVICEOBJECTINSTANCEA* object, void* context);
using LPDIENUMDEVICESCALLBACKA = int (*)(const DIDEVICEINSTANCEA* device, void* context);

class IDirectInputDeviceA {
public:
    explicit IDirectInputDeviceA(size_t index) : m_index(index) {}
    virtual ~IDirectInputDeviceA() = default;
    HRESULT QueryInterface(const GUID& iid, void** out);
    uint32_t AddRef();
    uint32_t Release();
    HRESULT GetCapabilities(DIDEVCAPS* caps);
    HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* context, DWORD flags);
    HRESULT GetProperty(int property, DIPROPHEADER* header);
    HRESULT SetProperty(int property, const DIPROPHEADER* header);
    HRESULT Acquire();
    HRESULT Unacquire();
    HRESULT GetDeviceState(DWORD size, void* data);
    HRESULT SetDataFormat(const DIDATAFORMAT* format);
    HRESULT SetCooperativeLevel(HWND window, DWORD flags);
    HRESULT GetObjectInfo(DIDEVICEOBJECTINSTANCEA* object, DWORD id, DWORD how);
    HRESULT GetDeviceInfo(DIDEVICEINSTANCEA* instance);

protected:
    size_t m_index;
};

class IDirectInputDevice2A : public IDirectInputDeviceA {
public:
    using IDirectInputDeviceA::IDirectInputDeviceA;
    HRESULT Poll();
};

class IDirectInputA {
public:
    HRESULT CreateDevice(const GUID& instance, IDirectInputDeviceA** device, void* outer);
    HRESULT EnumDevices(DWORD type, LPDIENUMDEVICESCALLBACKA callback, void* context, DWORD flags);
    uint32_t Release();
};

HRESULT DirectInputCreateA(void* instance, DWORD version, IDirectInputA** directInput, void* outer);

struct DirectInputScript {
    std::recursive_mutex lock;
    // DirectInput versions that cannot be created.
    std::vector<DWORD> failingVersions;
    std::vector<DWORD> createdVersions;
    uint32_t directInputReleases = 0;
    std::vector<ScriptedDevice> devices;
    // One interface object per device, shared by every reference to it.
    std::vector<std::unique_ptr<IDirectInputDevice2A>> interfaces;

    static DirectInputScript& Get();
    void Reset();
    ScriptedDevice& Add(DWORD devType, const char* name, GUID guid);
    // Queues a read answer of a device under the lock.
    void Answer(size_t device, ScriptedRead read);
};

} // namespace standin
