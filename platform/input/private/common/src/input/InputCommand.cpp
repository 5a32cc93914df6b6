/*
 * Binds a device or control to a reference name by searching from index 0 for a match that is not
 * already active. The two Execute methods hold the sequence: look up the present binding, release
 * it when forced, ask the subclass's Next for an index, then activate the entry found there.
 * Subclasses differ only in whether Next matches on a name or a code. A control command finds its
 * device by reference name, so that device must be bound under the name first.
 */
#include <input/InputCommand.h>

#include <input/Input.h>
#include <input/InputControl.h>
#include <input/InputDevice.h>
#include <input/InputFactory.h>
#include <input/InputPlatform.h>


#include <new>

namespace input {

namespace {

// Lets the constructors below accept null text: their string members are then built from an empty
// string, not from a null pointer.
const char* OrEmpty(const char* text)
{
    return text ? text : "";
}

CInputFactory* Factory()
{
    return CInput::Instance ? CInput::Instance->m_factory : nullptr;
}

} // namespace

CInputCommand::CInputCommand(uint32_t type, const char* referenceName)
    : m_type(type), m_referenceName(OrEmpty(referenceName))
{
}

CInputCommand::~CInputCommand() = default;

// Without force, a name that is already bound counts as success and its binding stays as it is.
// The result is false when there is no factory, no match, or memory runs out.
bool CInputCommandDevice::Execute(bool force) const
{
    CInputFactory* factory = Factory();
    if (!factory)
        return false;
    try {
        if (CInputDevice* bound = factory->FindDevice(m_referenceName.c_str())) {
            if (!force)
                return true;
            // Released before the search because Next skips active devices; this way the same
            // device can be chosen again.
            factory->Deactivate(bound);
        }
        uint32_t index = 0;
        if (!Next(&index))
            return false;
        factory->Activate(factory->m_devices[index], m_referenceName.c_str());
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

CInputCommandDeviceID::CInputCommandDeviceID(const char* referenceName, const char* deviceName)
    : CInputCommandDevice(kInputCommandDeviceID, referenceName), m_deviceName(OrEmpty(deviceName))
{
}

bool CInputCommandDeviceID::Next(uint32_t* index) const
{
    // The factory is used unchecked here: Execute has already returned if there is none.
    return Factory()->GetNext(index, true, m_deviceName.c_str());
}

CInputCommandDeviceData::CInputCommandDeviceData(const char* referenceName, uint32_t deviceCode)
    : CInputCommandDevice(kInputCommandDeviceData, referenceName), m_deviceCode(deviceCode)
{
}

bool CInputCommandDeviceData::Next(uint32_t* index) const
{
    return Factory()->GetNext(index, true, m_deviceCode);
}

CInputCommandControl::CInputCommandControl(uint32_t type, const char* referenceName, const char* deviceReference)
    : CInputCommand(type, referenceName), m_deviceReference(OrEmpty(deviceReference))
{
}

bool CInputCommandControl::Execute(bool force) const
{
    CInputFactory* factory = Factory();
    if (!factory)
        return false;
    try {
        if (CInputControl* bound = factory->GetControl(m_referenceName.c_str())) {
            if (!force)
                return true;
            // The release goes through the control's own device, which need not be the one
            // m_deviceReference names.
            bound->m_device->Deactivate(bound);
        }
        CInputDevice* device = factory->FindDevice(m_deviceReference.c_str());
        if (!device)
            return false;
        uint32_t index = 0;
        if (!Next(*device, &index))
            return false;
        device->Activate(device->m_controls[index], m_referenceName.c_str());
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

CInputCommandControlID::CInputCommandControlID(const char* referenceName, const char* deviceReference,
                                               const char* controlName)
    : CInputCommandControl(kInputCommandControlID, referenceName, deviceReference),
      m_controlName(OrEmpty(controlName))
{
}

bool CInputCommandControlID::Next(const CInputDevice& device, uint32_t* index) const
{
    return device.GetNext(index, true, m_controlName.c_str());
}

CInputCommandControlData::CInputCommandControlData(const char* referenceName, const char* deviceReference,
                                                   uint32_t controlCode)
    : CInputCommandControl(kInputCommandControlData, referenceName, deviceReference), m_controlCode(controlCode)
{
}

bool CInputCommandControlData::Next(const CInputDevice& device, uint32_t* index) const
{
    uint32_t code = m_controlCode;
    // GetNext compares codes for exact equality, so a virtual key must first become a scan code
    // carrying the button flag. Other codes are searched for unchanged.
    if (code & kInputVirtualKeyFlag)
        code = MapVirtualKeyToScanCode(code & kInputVirtualKeyMask) | kInputControlButton;
    return device.GetNext(index, true, code);
}

} // namespace input
