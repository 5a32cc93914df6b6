#include "DirectInput.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace standin {

namespace {

constexpr GUID Guid(uint32_t n) { return GUID{0xA0000000u + n, 0x1111, 0x2222, {0x33, 0x44, 0, 0, 0, 0, 0, 0x55}}; }

using Lock = std::lock_guard<std::recursive_mutex>;

DirectInputScript& Script() { return DirectInputScript::Get(); }

ScriptedObject* FindObject(ScriptedDevice& device, DWORD id, DWORD how)
{
    for (ScriptedObject& object : device.objects) {
        if ((how == DIPH_BYID && object.dwType == id) || (how == DIPH_BYOFFSET && object.dwOfs == id))
            return &object;
    }
    return nullptr;
}

IDirectInputA g_directInput;

} // namespace

const GUID GUID_XAxis = Guid(1), GUID_YAxis = Guid(2), GUID_ZAxis = Guid(3), GUID_RxAxis = Guid(4),
           GUID_RyAxis = Guid(5), GUID_RzAxis = Guid(6), GUID_Slider = Guid(7), GUID_Button = Guid(8),
           GUID_Key = Guid(9), GUID_POV = Guid(10), IID_IDirectInputDevice2A = Guid(11);

const DIDATAFORMAT c_dfDIMouse{sizeof(DIDATAFORMAT), 16};
const DIDATAFORMAT c_dfDIKeyboard{sizeof(DIDATAFORMAT), 256};
const DIDATAFORMAT c_dfDIJoystick2{sizeof(DIDATAFORMAT), 272};

int StringFromGUID2(const GUID& guid, char16_t* text, int size)
{
    char buffer[40];
    const int length = std::snprintf(buffer, sizeof(buffer),
                                     "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                                     guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
                                     guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    if (!text || size < length + 1)
        return 0;
    for (int i = 0; i <= length; ++i)
        text[i] = static_cast<char16_t>(buffer[i]);
    return length + 1;
}

HRESULT IDirectInputDeviceA::QueryInterface(const GUID& iid, void** out)
{
    Lock lock(Script().lock);
    ScriptedDevice& device = Script().devices[m_index];
    if (iid != IID_IDirectInputDevice2A || device.queryResult != DI_OK)
        return device.queryResult != DI_OK ? device.queryResult : E_FAIL;
    ++device.references;
    *out = static_cast<IDirectInputDevice2A*>(this);
    return DI_OK;
}

uint32_t IDirectInputDeviceA::AddRef()
{
    Lock lock(Script().lock);
    return ++Script().devices[m_index].references;
}

uint32_t IDirectInputDeviceA::Release()
{
    Lock lock(Script().lock);
    ScriptedDevice& device = Script().devices[m_index];
    ++device.releases;
    return device.references - std::min(device.references, device.releases);
}

HRESULT IDirectInputDeviceA::GetCapabilities(DIDEVCAPS* caps)
{
    Lock lock(Script().lock);
    const ScriptedDevice& device = Script().devices[m_index];
    if (device.capsResult != DI_OK)
        return device.capsResult;
    caps->dwFlags = device.attached ? DIDC_ATTACHED : 0;
    return DI_OK;
}

HRESULT IDirectInputDeviceA::EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* context, DWORD flags)
{
    std::vector<DIDEVICEOBJECTINSTANCEA> records;
    {
        Lock lock(Script().lock);
        for (const ScriptedObject& object : Script().devices[m_index].objects) {
            if (!(object.dwType & flags & 0xFF))
                continue;
            DIDEVICEOBJECTINSTANCEA record{};
            record.dwSize = sizeof(record);
            record.guidType = object.guidType;
            record.dwOfs = object.dwOfs;
            record.dwType = object.dwType;
            std::strncpy(record.tszName, object.name.c_str(), sizeof(record.tszName) - 1);
            records.push_back(record);
        }
    }
    for (const DIDEVICEOBJECTINSTANCEA& record : records) {
        if (callback(&record, context) != DIENUM_CONTINUE)
            break;
    }
    return DI_OK;
}

HRESULT IDirectInputDeviceA::GetProperty(int property, DIPROPHEADER* header)
{
    Lock lock(Script().lock);
    ScriptedObject* object = FindObject(Script().devices[m_index], header->dwObj, header->dwHow);
    if (property != DIPROP_RANGE || !object || object->rangeFails || header->dwSize != sizeof(DIPROPRANGE))
        return E_FAIL;
    auto* range = reinterpret_cast<DIPROPRANGE*>(header);
    range->lMin = object->minimum;
    range->lMax = object->maximum;
    return DI_OK;
}

HRESULT IDirectInputDeviceA::SetProperty(int property, const DIPROPHEADER* header)
{
    Lock lock(Script().lock);
    ScriptedObject* object = FindObject(Script().devices[m_index], header->dwObj, header->dwHow);
    if (!object || header->dwSize != sizeof(DIPROPDWORD) || header->dwHow != DIPH_BYOFFSET)
        return E_FAIL;
    object->setByOffset[property] = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
    return DI_OK;
}

HRESULT IDirectInputDeviceA::Acquire()
{
    Lock lock(Script().lock);
    ScriptedDevice& device = Script().devices[m_index];
    ++device.acquires;
    return device.acquireResult;
}

HRESULT IDirectInputDeviceA::Unacquire()
{
    Lock lock(Script().lock);
    ++Script().devices[m_index].unacquires;
    return DI_OK;
}

HRESULT IDirectInputDeviceA::GetDeviceState(DWORD size, void* data)
{
    Lock lock(Script().lock);
    ScriptedDevice& device = Script().devices[m_index];
    ++device.stateReads;
    if (!device.reads.empty()) {
        device.last = device.reads.front();
        device.reads.pop_front();
    }
    if (device.last.state != DI_OK)
        return device.last.state;
    if (size != device.formatSize)
        return E_FAIL;
    std::memset(data, 0, size);
    if (!device.last.data.empty())
        std::memcpy(data, device.last.data.data(), std::min<size_t>(size, device.last.data.size()));
    return DI_OK;
}

HRESULT IDirectInputDevice2A::Poll()
{
    Lock lock(Script().lock);
    ScriptedDevice& device = Script().devices[m_index];
    ++device.polls;
    // A poll's failure is the next read's, which it then consumes.
    if (!device.reads.empty() && device.reads.front().poll != DI_OK) {
        const HRESULT result = device.reads.front().poll;
        device.reads.pop_front();
        return result;
    }
    return DI_OK;
}

HRESULT IDirectInputDeviceA::SetDataFormat(const DIDATAFORMAT* format)
{
    Lock lock(Script().lock);
    ScriptedDevice& device = Script().devices[m_index];
    if (device.formatResult != DI_OK)
        return device.formatResult;
    device.formatSize = format->dwDataSize;
    return DI_OK;
}

HRESULT IDirectInputDeviceA::SetCooperativeLevel(HWND window, DWORD flags)
{
    Lock lock(Script().lock);
    ScriptedDevice& device = Script().devices[m_index];
    device.cooperativeWindow = window;
    device.cooperativeFlags = flags;
    return DI_OK;
}

HRESULT IDirectInputDeviceA::GetObjectInfo(DIDEVICEOBJECTINSTANCEA* record, DWORD id, DWORD how)
{
    Lock lock(Script().lock);
    const ScriptedObject* object = FindObject(Script().devices[m_index], id, how);
    if (!object || object->infoFails)
        return E_FAIL;
    record->guidType = object->guidType;
    record->dwOfs = object->dwOfs;
    record->dwType = object->dwType;
    std::memset(record->tszName, 0, sizeof(record->tszName));
    std::strncpy(record->tszName, object->name.c_str(), sizeof(record->tszName) - 1);
    return DI_OK;
}

HRESULT IDirectInputDeviceA::GetDeviceInfo(DIDEVICEINSTANCEA* instance)
{
    Lock lock(Script().lock);
    const ScriptedDevice& device = Script().devices[m_index];
    if (device.infoResult != DI_OK)
        return device.infoResult;
    instance->guidInstance = device.guidInstance;
    instance->dwDevType = device.devType;
    std::memset(instance->tszInstanceName, 0, sizeof(instance->tszInstanceName));
    std::strncpy(instance->tszInstanceName, device.name.c_str(), sizeof(instance->tszInstanceName) - 1);
    return DI_OK;
}

HRESULT IDirectInputA::CreateDevice(const GUID& instance, IDirectInputDeviceA** out, void*)
{
    Lock lock(Script().lock);
    DirectInputScript& script = Script();
    for (size_t i = 0; i < script.devices.size(); ++i) {
        ScriptedDevice& device = script.devices[i];
        if (device.guidInstance != instance)
            continue;
        if (device.createResult != DI_OK)
            return device.createResult;
        ++device.references;
        *out = script.interfaces[i].get();
        return DI_OK;
    }
    return E_FAIL;
}

HRESULT IDirectInputA::EnumDevices(DWORD, LPDIENUMDEVICESCALLBACKA callback, void* context, DWORD)
{
    std::vector<DIDEVICEINSTANCEA> records;
    {
        Lock lock(Script().lock);
        for (const ScriptedDevice& device : Script().devices) {
            if (!device.attached)
                continue;
            DIDEVICEINSTANCEA record{};
            record.dwSize = sizeof(record);
            record.guidInstance = device.guidInstance;
            record.dwDevType = device.devType;
            std::strncpy(record.tszInstanceName, device.name.c_str(), sizeof(record.tszInstanceName) - 1);
            records.push_back(record);
        }
    }
    for (const DIDEVICEINSTANCEA& record : records) {
        if (callback(&record, context) != DIENUM_CONTINUE)
            break;
    }
    return DI_OK;
}

uint32_t IDirectInputA::Release()
{
    Lock lock(Script().lock);
    return ++Script().directInputReleases, 0;
}

HRESULT DirectInputCreateA(void*, DWORD version, IDirectInputA** directInput, void*)
{
    Lock lock(Script().lock);
    DirectInputScript& script = Script();
    script.createdVersions.push_back(version);
    if (std::find(script.failingVersions.begin(), script.failingVersions.end(), version) !=
        script.failingVersions.end())
        return E_FAIL;
    *directInput = &g_directInput;
    return DI_OK;
}

DirectInputScript& DirectInputScript::Get()
{
    static DirectInputScript script;
    return script;
}

void DirectInputScript::Reset()
{
    Lock guard(lock);
    failingVersions.clear();
    createdVersions.clear();
    directInputReleases = 0;
    devices.clear();
    interfaces.clear();
}

ScriptedDevice& DirectInputScript::Add(DWORD devType, const char* name, GUID guid)
{
    Lock guard(lock);
    devices.emplace_back();
    devices.back().devType = devType;
    devices.back().name = name;
    devices.back().guidInstance = guid;
    interfaces.push_back(std::make_unique<IDirectInputDevice2A>(devices.size() - 1));
    return devices.back();
}

void DirectInputScript::Answer(size_t device, ScriptedRead read)
{
    Lock guard(lock);
    devices[device].reads.push_back(std::move(read));
}

} // namespace standin
