/*
 * Records the current device and control bindings as a list of commands and replays them later.
 * Gather turns the names held by the root's factory into commands, and Apply executes them in list
 * order. The setting owns its commands: Clear deletes them, and Merge hands them from one setting
 * to another.
 */
#include <input/InputSetting.h>

#include <input/Input.h>
#include <input/InputCatalog.h>
#include <input/InputCommand.h>
#include <input/InputControl.h>
#include <input/InputDevice.h>
#include <input/InputFactory.h>

#include <new>

namespace input {

CInputSetting::CInputSetting() = default;

CInputSetting::~CInputSetting()
{
    Clear();
}

// A failing command does not stop the ones after it; it only turns the result false. An empty list
// gives true.
bool CInputSetting::Apply(bool deactivateFirst) const
{
    CInput* root = CInput::Instance;
    if (deactivateFirst && root && root->m_factory)
        root->m_factory->DeactivateAll();
    bool result = true;
    for (const CInputCommand* command : m_commands) {
        if (!command->Execute(false))
            result = false;
    }
    // Twice, so that every evaluator's previous state equals its current
    // one and no change is pending.
    if (root && root->m_catalog) {
        // Comes after the commands, since bindings are resolved from the reference names that are
        // active by then.
        root->m_catalog->Refresh();
        root->m_catalog->Update(0);
        root->m_catalog->Update(0);
    }
    return result;
}

// Devices are gathered before controls: a control's command refers to its device by reference
// name, and Apply runs the list from the front. Devices and controls without a reference name are
// left out.
void CInputSetting::Gather(bool clearFirst)
{
    if (clearFirst)
        Clear();
    const CInputFactory* factory = CInput::Instance ? CInput::Instance->m_factory : nullptr;
    if (!factory)
        return;
    // A command the list could not take is deleted, and gathering stops
    // there: what was gathered so far stays.
    const auto append = [this](CInputCommand* command) {
        if (!command)
            throw std::bad_alloc();
        // Until the list has taken the pointer nothing else owns the command.
        try {
            m_commands.push_back(command);
        } catch (...) {
            delete command;
            throw;
        }
    };
    try {
        for (const CInputDevice* device : factory->m_devices) {
            if (const char* name = factory->GetReferenceName(device))
                append(new CInputCommandDeviceID(name, device->m_name.c_str()));
        }
        const uint32_t count = factory->GetControlCount();
        for (uint32_t index = 0; index < count; ++index) {
            const CInputControl* control = factory->GetControl(index);
            if (const char* name = factory->GetReferenceName(control))
                append(new CInputCommandControlID(name, factory->GetReferenceName(control->m_device),
                                                  control->m_name.c_str()));
        }
    } catch (const std::bad_alloc&) {
    }
}

void CInputSetting::Merge(CInputSetting& other)
{
    try {
        m_commands.insert(m_commands.end(), other.m_commands.begin(), other.m_commands.end());
    } catch (const std::bad_alloc&) {
        return; // nothing moved
    }
    // Both lists hold the same pointers here, so the other one is emptied without deleting, which
    // leaves one owner.
    other.m_commands.clear();
}

void CInputSetting::Clear()
{
    for (CInputCommand* command : m_commands)
        delete command;
    m_commands.clear();
}

void CInputSetting::PrintOut() const
{
    for (const CInputCommand* command : m_commands)
        command->PrintOut();
}

} // namespace input
