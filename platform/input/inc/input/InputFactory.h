#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/CriticalSection.h>

#include <input/InputDevice.h>

#include <cstdint>

namespace input {

class CInputControl;

// Owns the devices a back end detected. Only active devices are polled, and
// only their active controls are found by reference name. `m_lock` keeps the
// polling thread's walk over `m_activeDevices` safe against activation
// changes; the polling thread then takes a device's read lock, then its data
// lock, while the game thread takes one lock at a time.
class CInputFactory {
    OXA_GENERAL_ALLOCATION_OPERATORS
public:
    using DeviceList = oxa::Vector<CInputDevice*>;
    using DeviceMap = oxa::Map<oxa::BasicString, CInputDevice*>;

    CInputFactory();
    virtual ~CInputFactory();
    CInputFactory(const CInputFactory&) = delete;
    CInputFactory& operator=(const CInputFactory&) = delete;

    virtual bool Initialize() { return true; }
    // A back end's detection fills `m_devices` and ends with
    // `RebuildControlTable`.
    virtual void Detect() {}
    // Polling thread: reads every active, attached device.
    virtual void Read();

    // Game thread: publishes every active device's newest sample.
    void Update();
    void PrintOut() const;

    // Controls of every device, devices in detection order and controls in
    // detection order within a device. Served from a table, since sequences
    // scan every control on every evaluation; the table is rebuilt after
    // detection and `Clear`, and before it is read again once any device's
    // controls were deleted (a device's own `Clear` or detection).
    uint32_t GetControlCount() const
    {
        RefreshControlTable();
        return m_controlCount;
    }
    CInputControl* GetControl(uint32_t index) const
    {
        RefreshControlTable();
        return index < m_controlCount ? m_controlTable[index] : nullptr;
    }
    // The active control bound to the name in the first device that binds it.
    CInputControl* GetControl(const char* referenceName) const;
    void RebuildControlTable();

    const char* GetReferenceName(const CInputControl* control) const;
    const char* GetReferenceName(const CInputDevice* device) const;
    CInputDevice* FindDevice(const char* referenceName) const;
    bool IsActive(const CInputDevice* device) const;

    bool GetNext(uint32_t* index, bool skipActive, uint32_t code) const;
    bool GetNext(uint32_t* index, bool skipActive, const char* name) const;

    void Activate(CInputDevice* device, const char* referenceName);
    void Deactivate(CInputDevice* device);
    void ActivateAll();
    void DeactivateAll();
    // Deactivates everything and deletes every device.
    void Clear();

    uint32_t m_code;
    DeviceList m_activeDevices;
    DeviceList m_devices;
    DeviceMap m_devicesByReference;
    oxa::CriticalSection m_lock;

private:
    void DeleteDevices();
    void RefreshControlTable() const
    {
        if (m_tableGeneration != CInputDevice::ControlsGeneration()) [[unlikely]]
            FillControlTable();
    }
    void FillControlTable() const;

    // A cache of the devices' control lists, refilled on reading. The count
    // is kept beside it so that a lookup by index reads one word for its
    // bound, not the vector's two ends.
    mutable oxa::Vector<CInputControl*> m_controlTable;
    mutable uint32_t m_controlCount = 0;
    mutable uint32_t m_tableGeneration = CInputDevice::ControlsGeneration();
};

} // namespace input
