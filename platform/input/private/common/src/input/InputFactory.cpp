/*
 * Keeps the list of detected devices, which it owns, and two views borrowed from it: the active
 * devices and the map from reference names to devices. The lock covers changes to the active list
 * and the pass Read makes over it, so the two may run on different threads. Update and the lookups
 * take no lock and belong on the thread that changes the lists.
 */
#include <input/InputFactory.h>

#include <input/InputControl.h>
#include <input/InputDevice.h>

#include "ListUtil.h"

namespace input {

CInputFactory::CInputFactory() : m_code(0) {}

CInputFactory::~CInputFactory()
{
    DeleteDevices();
}

void CInputFactory::Read()
{
    // Held for the whole pass: a Deactivate on another thread returns only once no Read is still
    // using the device.
    oxa::ScopedLock lock(m_lock);
    for (CInputDevice* device : m_activeDevices) {
        if (device->m_attached)
            device->Read();
    }
}

void CInputFactory::Update()
{
    for (CInputDevice* device : m_activeDevices)
        device->Update();
}

void CInputFactory::PrintOut() const
{
    for (const CInputDevice* device : m_devices)
        device->PrintOut();
}

CInputControl* CInputFactory::GetControl(const char* referenceName) const
{
    for (const CInputDevice* device : m_devices) {
        if (CInputControl* control = device->FindControl(referenceName))
            return control;
    }
    return nullptr;
}

void CInputFactory::RebuildControlTable() { FillControlTable(); }

// Joins the devices' controls in device order: with devices of 3 and 2 controls, the second
// device's first control gets index 3.
void CInputFactory::FillControlTable() const
{
    m_tableGeneration = CInputDevice::ControlsGeneration();
    m_controlTable.clear();
    for (const CInputDevice* device : m_devices)
        m_controlTable.insert(m_controlTable.end(), device->m_controls.begin(), device->m_controls.end());
    m_controlCount = static_cast<uint32_t>(m_controlTable.size());
}

const char* CInputFactory::GetReferenceName(const CInputControl* control) const
{
    for (const CInputDevice* device : m_devices) {
        if (const char* name = device->GetReferenceName(control))
            return name;
    }
    return nullptr;
}

const char* CInputFactory::GetReferenceName(const CInputDevice* device) const
{
    return detail::NameOf(m_devicesByReference, device);
}

CInputDevice* CInputFactory::FindDevice(const char* referenceName) const
{
    return detail::Lookup(m_devicesByReference, referenceName);
}

bool CInputFactory::IsActive(const CInputDevice* device) const
{
    return detail::Contains(m_activeDevices, device);
}

// The search starts at the index itself, so the caller adds one before asking again. For codes 5,
// 7, 5 and a search for 5, index 0 gives 0, and index 1 gives 2. Without a match the index keeps
// its value.
bool CInputFactory::GetNext(uint32_t* index, bool skipActive, uint32_t code) const
{
    return detail::FindNext(
        m_devices, index, skipActive, [this](const CInputDevice* device) { return IsActive(device); },
        [code](const CInputDevice& device) { return device.m_code == code; });
}

bool CInputFactory::GetNext(uint32_t* index, bool skipActive, const char* name) const
{
    return detail::FindNext(
        m_devices, index, skipActive, [this](const CInputDevice* device) { return IsActive(device); },
        [name](const CInputDevice& device) { return detail::SameName(device.m_name, name); });
}

// A null name activates the device without binding it. Duplicates are not looked for, so a device
// is to be activated once.
void CInputFactory::Activate(CInputDevice* device, const char* referenceName)
{
    {
        oxa::ScopedLock lock(m_lock);
        m_activeDevices.push_back(device);
    }
    detail::Bind(m_devicesByReference, referenceName, device);
}

void CInputFactory::Deactivate(CInputDevice* device)
{
    {
        oxa::ScopedLock lock(m_lock);
        // A device that is not active keeps its controls and names untouched.
        if (!detail::RemoveFirst(m_activeDevices, device))
            return;
    }
    const auto entry = detail::FindByValue(m_devicesByReference, device);
    if (entry != m_devicesByReference.end())
        m_devicesByReference.erase(entry);
    device->m_activeControls.clear();
    device->m_controlsByReference.clear();
}

// Replaces the active lists instead of adding to them, so a second call lists nothing twice. No
// reference names are bound.
void CInputFactory::ActivateAll()
{
    for (CInputDevice* device : m_devices)
        device->m_activeControls.assign(device->m_controls.begin(), device->m_controls.end());
    oxa::ScopedLock lock(m_lock);
    m_activeDevices.assign(m_devices.begin(), m_devices.end());
}

void CInputFactory::DeactivateAll()
{
    {
        oxa::ScopedLock lock(m_lock);
        m_activeDevices.clear();
    }
    for (CInputDevice* device : m_devices) {
        device->m_activeControls.clear();
        device->m_controlsByReference.clear();
    }
    m_devicesByReference.clear();
}

void CInputFactory::Clear()
{
    // Must come before the deletion, as it walks the devices and drops the borrowed pointers to
    // them.
    DeactivateAll();
    DeleteDevices();
}

void CInputFactory::DeleteDevices()
{
    for (CInputDevice* device : m_devices)
        delete device;
    m_devices.clear();
    m_controlTable.clear();
    m_controlCount = 0;
    // Taken after the deletions, so that the stamp includes any change they made to the count.
    m_tableGeneration = CInputDevice::ControlsGeneration();
}

} // namespace input
