#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace input {

// Command types: the high digit says device (1) or control (2), the low digit
// by name (1) or by code (2).
constexpr uint32_t kInputCommandDeviceID = 0x11;
constexpr uint32_t kInputCommandDeviceData = 0x12;
constexpr uint32_t kInputCommandControlID = 0x21;
constexpr uint32_t kInputCommandControlData = 0x22;

// A control code with this bit set names a virtual key in its low 28 bits,
// bound to the key the system maps it to.
constexpr uint32_t kInputVirtualKeyFlag = 0x80000000u;
constexpr uint32_t kInputVirtualKeyMask = 0x0FFFFFFFu;

// One step of a setting: binds a device or a control to a reference name.
// Matching skips entries already active, so a run of commands with the same
// code binds successive equal controls.
class CInputCommand {
    OXA_GENERAL_ALLOCATION_OPERATORS
public:
    explicit CInputCommand(uint32_t type = 0, const char* referenceName = nullptr);
    virtual ~CInputCommand();
    CInputCommand(const CInputCommand&) = delete;
    CInputCommand& operator=(const CInputCommand&) = delete;

    // With `force` clear, a name already bound counts as done; with it set,
    // the old binding goes first. False when nothing free matched.
    virtual bool Execute(bool force) const = 0;
    virtual void PrintOut() const {}

    uint32_t m_type;
    oxa::BasicString m_referenceName;
};

// Binds the first free device that matches.
class CInputCommandDevice : public CInputCommand {
public:
    using CInputCommand::CInputCommand;
    bool Execute(bool force) const override;

protected:
    virtual bool Next(uint32_t* index) const = 0;
};

class CInputCommandDeviceID : public CInputCommandDevice {
public:
    CInputCommandDeviceID(const char* referenceName, const char* deviceName);

    oxa::BasicString m_deviceName;

protected:
    bool Next(uint32_t* index) const override;
};

class CInputCommandDeviceData : public CInputCommandDevice {
public:
    CInputCommandDeviceData(const char* referenceName, uint32_t deviceCode);

    uint32_t m_deviceCode;

protected:
    bool Next(uint32_t* index) const override;
};

class CInputDevice;

// Binds the first free control that matches on the device bound to
// `m_deviceReference`.
class CInputCommandControl : public CInputCommand {
public:
    CInputCommandControl(uint32_t type, const char* referenceName, const char* deviceReference);
    bool Execute(bool force) const override;

    oxa::BasicString m_deviceReference;

protected:
    virtual bool Next(const CInputDevice& device, uint32_t* index) const = 0;
};

class CInputCommandControlID : public CInputCommandControl {
public:
    CInputCommandControlID(const char* referenceName, const char* deviceReference, const char* controlName);

    oxa::BasicString m_controlName;

protected:
    bool Next(const CInputDevice& device, uint32_t* index) const override;
};

class CInputCommandControlData : public CInputCommandControl {
public:
    CInputCommandControlData(const char* referenceName, const char* deviceReference, uint32_t controlCode);

    uint32_t m_controlCode;

protected:
    bool Next(const CInputDevice& device, uint32_t* index) const override;
};

} // namespace input
