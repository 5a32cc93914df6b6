#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

namespace input {

class CInputCommand;

// An ordered list of commands that binds devices and controls to reference
// names. Callers may append commands to `m_commands`; the setting owns them.
class CInputSetting {
    OXA_GENERAL_ALLOCATION_OPERATORS
public:
    CInputSetting();
    virtual ~CInputSetting();
    CInputSetting(const CInputSetting&) = delete;
    CInputSetting& operator=(const CInputSetting&) = delete;

    // Executes every command (a failure does not stop the others), then lets
    // the current catalog settle: true when every command succeeded.
    bool Apply(bool deactivateFirst) const;
    // Records the present bindings as identifier commands.
    void Gather(bool clearFirst);
    // Takes over the other setting's commands, after this setting's own.
    void Merge(CInputSetting& other);
    void Clear();
    void PrintOut() const;

    oxa::Vector<CInputCommand*> m_commands;
};

} // namespace input
