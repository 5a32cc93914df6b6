#include <input/InputControl.h>

#include <input/InputDevice.h>

namespace input {

CInputControl::CInputControl(CInputDevice* device)
    : m_code(0),
      m_device(device),
      m_valueSlot(&m_ownValue),
      m_scaleSlot(&m_ownScale),
      m_storedIn(nullptr),
      m_ownValue(0.0f),
      m_ownScale(1.0f)
{
    if (device && device->TakeControlSlot(m_valueSlot, m_scaleSlot))
        m_storedIn = device;
    *m_valueSlot = 0.0f;
    *m_scaleSlot = 1.0f;
}

CInputControl::~CInputControl()
{
    if (m_storedIn)
        m_storedIn->ReleaseControlSlot();
    // Another control may be made where this one was: what was kept of this
    // one by its address must be taken again.
    CInputDevice::s_controlsGeneration.fetch_add(1, std::memory_order_relaxed);
}

} // namespace input
