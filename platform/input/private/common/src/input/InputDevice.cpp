/*
 * Keeps a device's controls, which of them are active and the names they are bound to, and lends
 * them slots for values and scales from a store made on first need. Activation adds to both the
 * active list and the name map, and deactivation removes from both. Generation counters go up
 * whenever controls are deleted, so that anything remembered about a control by address can be
 * recognised as stale.
 */
#include <input/InputDevice.h>

#include <input/InputControl.h>

#include "ControlStore.h"
#include "ListUtil.h"

namespace input {

CInputDevice::CInputDevice()
    : m_code(0), m_deltaTime(0), m_rumbleSupport(false), m_newData(false), m_attached(true)
{
}

CInputDevice::~CInputDevice()
{
    DeleteControls();
}

// The constructor leaves m_code at zero, so a code must be set before this can succeed; Detect is
// not run without one.
bool CInputDevice::Initialize()
{
    if (m_code == 0)
        return false;
    Detect();
    return true;
}

void CInputDevice::Update()
{
    // Held across the test, the control updates and the reset of the flag, so that a writer using
    // the same lock cannot flag new data in between and have it wiped.
    oxa::ScopedLock lock(m_dataLock);
    if (!m_newData)
        return;
    UpdateControls();
    m_newData = false;
}

void CInputDevice::UpdateControls()
{
    for (CInputControl* control : m_controls)
        control->Update();
}

void CInputDevice::PrintOut() const
{
    for (const CInputControl* control : m_controls)
        control->PrintOut();
}

bool CInputDevice::IsActive(const CInputControl* control) const
{
    return detail::Contains(m_activeControls, control);
}

// Leaves the position found in index. With skipActive set, controls already in m_activeControls
// are passed over, which keeps a bound control from being bound a second time.
bool CInputDevice::GetNext(uint32_t* index, bool skipActive, uint32_t code) const
{
    return detail::FindNext(
        m_controls, index, skipActive, [this](const CInputControl* control) { return IsActive(control); },
        [code](const CInputControl& control) { return control.m_code == code; });
}

bool CInputDevice::GetNext(uint32_t* index, bool skipActive, const char* name) const
{
    return detail::FindNext(
        m_controls, index, skipActive, [this](const CInputControl* control) { return IsActive(control); },
        [name](const CInputControl& control) { return detail::SameName(control.m_name, name); });
}

void CInputDevice::Activate(CInputControl* control, const char* referenceName)
{
    m_activeControls.push_back(control);
    detail::Bind(m_controlsByReference, referenceName, control);
}

void CInputDevice::Deactivate(CInputControl* control)
{
    // A control that is not active leaves the name map untouched. Otherwise one entry is removed
    // from each container.
    if (!detail::RemoveFirst(m_activeControls, control))
        return;
    const auto entry = detail::FindByValue(m_controlsByReference, control);
    if (entry != m_controlsByReference.end())
        m_controlsByReference.erase(entry);
}

void CInputDevice::Clear()
{
    m_newData = false;
    m_attached = true;
    DeleteControls();
}

// The active list and name map do not own controls, so they are emptied first and never hold
// pointers to deleted ones. Each control that took a slot gives it back in its destructor, so the
// store must still exist during the loop and can only be restarted after it.
void CInputDevice::DeleteControls()
{
    m_activeControls.clear();
    m_controlsByReference.clear();
    for (CInputControl* control : m_controls)
        delete control;
    m_controls.clear();
    if (m_controlStore)
        m_controlStore->RestartIfUnused();
    // Raised even when there were no controls to delete.
    ++m_ownControlsGeneration;
    s_controlsGeneration.fetch_add(1, std::memory_order_relaxed);
}

void CInputDevice::StoreDeleter::operator()(ControlStore* store) const
{
    delete store;
}

ControlStore* CInputDevice::Store()
{
    if (!m_controlStore)
        m_controlStore.reset(new ControlStore);
    return m_controlStore.get();
}

CInputDevice::ControlBlock CInputDevice::ReserveControls(uint32_t count)
{
    ControlStore* store = Store();
    if (!store)
        return {};
    const ControlStore::Block block = store->Reserve(count);
    return {block.values, block.scales, block.size};
}

// On false the two pointers are left as they were, so the calling control goes on using its own
// value and scale members.
bool CInputDevice::TakeControlSlot(float*& value, float*& scale)
{
    ControlStore* store = Store();
    if (!store)
        return false;
    const ControlStore::Slot slot = store->Take();
    if (!slot.value)
        return false;
    value = slot.value;
    scale = slot.scale;
    return true;
}

void CInputDevice::ReleaseControlSlot()
{
    // Needs no check for a store: only a control whose TakeControlSlot succeeded calls this, and
    // that call created it.
    m_controlStore->Release();
    ++m_ownControlsGeneration;
}

const char* CInputDevice::GetReferenceName(const CInputControl* control) const
{
    return detail::NameOf(m_controlsByReference, control);
}

CInputControl* CInputDevice::FindControl(const char* referenceName) const
{
    return detail::Lookup(m_controlsByReference, referenceName);
}

} // namespace input
