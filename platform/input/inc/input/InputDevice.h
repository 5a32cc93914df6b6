#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/CriticalSection.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace input {

class CInputControl;
class ControlStore;

// Device codes, shared by every back end.
constexpr uint32_t kInputDeviceGamepad = 1;
constexpr uint32_t kInputDeviceMouse = 2;
constexpr uint32_t kInputDeviceJoystick = 4; // any other game controller
constexpr uint32_t kInputDeviceDrivingWheel = 8;
constexpr uint32_t kInputDeviceKeyboard = 16;
constexpr uint32_t kInputDeviceFlightStick = 32;

// A device detected by a factory: it owns its controls and binds some of them
// to reference names by activation. A back end keeps two samples per device:
// its `Read` (on the polling thread) fills a private one under `m_readLock`,
// then publishes it by swapping the two under `m_dataLock` and setting
// `m_newData`; `Update` (on the game thread) hands the published one to every
// control.
class CInputDevice {
    OXA_GENERAL_ALLOCATION_OPERATORS
public:
    using ControlList = oxa::Vector<CInputControl*>;
    using ControlMap = oxa::Map<oxa::BasicString, CInputControl*>;

    CInputDevice();
    virtual ~CInputDevice();
    CInputDevice(const CInputDevice&) = delete;
    CInputDevice& operator=(const CInputDevice&) = delete;

    // False for a device of code 0, which its factory then drops; otherwise
    // detects the controls.
    virtual bool Initialize();
    // Rebuilds the control list.
    virtual void Detect() = 0;
    // Takes one sample (polling thread).
    virtual void Read() = 0;
    virtual void Reserved(uint32_t, uint32_t, uint32_t) {}

    // Game thread: gives a newly published sample to every control, active
    // or not; without one, leaves every value as it is.
    void Update();
    void PrintOut() const;

    // From the position held in `index`, the next control whose code (or
    // name) matches, skipping active ones when asked; leaves `index` on it.
    bool GetNext(uint32_t* index, bool skipActive, uint32_t code) const;
    bool GetNext(uint32_t* index, bool skipActive, const char* name) const;

    void Activate(CInputControl* control, const char* referenceName);
    void Deactivate(CInputControl* control);
    // Forgets every control and binding; the device counts as attached again.
    void Clear();

    const char* GetReferenceName(const CInputControl* control) const;
    CInputControl* FindControl(const char* referenceName) const;
    bool IsActive(const CInputControl* control) const;

    // Changes whenever any control is deleted (a device's Clear, a new
    // detection, its destruction, or one control alone): a table of
    // controls taken at another value may hold deleted ones.
    static uint32_t ControlsGeneration() { return s_controlsGeneration.load(std::memory_order_relaxed); }

    void SetDeltaTime(uint32_t deltaTime) { m_deltaTime = deltaTime; }
    bool bCheckRumbleSupport() const { return m_rumbleSupport; }

    uint32_t m_code;
    uint32_t m_deltaTime;
    bool m_rumbleSupport;
    bool m_newData;
    bool m_attached;
    oxa::BasicString m_name;
    oxa::BasicString m_description;
    ControlList m_activeControls;
    ControlList m_controls;
    ControlMap m_controlsByReference;
    oxa::CriticalSection m_readLock;
    oxa::CriticalSection m_dataLock;

protected:
    // The dense values and scales of the next `count` controls made for the
    // device, the k-th made in slot k: a back end that made them so may give
    // them a sample in one pass over these arrays. Valid until the device's
    // controls are deleted; empty (null arrays) when it cannot be had.
    struct ControlBlock {
        float* values = nullptr;
        float* scales = nullptr;
        uint32_t size = 0;
    };
    ControlBlock ReserveControls(uint32_t count);
    // Changes whenever a control made for this device is deleted.
    uint32_t OwnControlsGeneration() const { return m_ownControlsGeneration; }
    // Deletes every control and empties the lists (the destructor and Clear).
    void DeleteControls();
    // Gives the published sample to every control of `m_controls`, under
    // `m_dataLock`. By default each control's own `Update`; a back end whose
    // controls it made itself may take them all in one pass instead, as long
    // as every control ends with the value its `Update` would give it.
    virtual void UpdateControls();

private:
    friend class CInputControl;
    // A control's value and scale slots in the device's dense storage; false
    // when it cannot grow.
    bool TakeControlSlot(float*& value, float*& scale);
    void ReleaseControlSlot();
    ControlStore* Store();

    struct StoreDeleter {
        void operator()(ControlStore* store) const;
    };
    std::unique_ptr<ControlStore, StoreDeleter> m_controlStore;
    uint32_t m_ownControlsGeneration = 0;

    inline static std::atomic<uint32_t> s_controlsGeneration{0};
};

} // namespace input
