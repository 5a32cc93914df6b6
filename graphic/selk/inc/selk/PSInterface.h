#pragma once

#include <base/AllocationOperators.h>

#include <cstdint>
#include <memory>

namespace oxa {
class Serializer;
}

namespace selk {

// What a state file holds for one interface, read ahead and kept apart until
// the whole file has been read: a load changes the system all at once or not
// at all.
class PendingState {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    virtual ~PendingState() = default;
    // Writes what was read into the interface.
    virtual void Commit() = 0;
};

// Anything a particle system holds under an interface identifier: its data
// channels and its death list. The system owns its interfaces; they are never
// copied (a copy would share their storage).
class PSInterface {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    PSInterface() = default;
    virtual ~PSInterface() = default;
    PSInterface(const PSInterface&) = delete;
    PSInterface& operator=(const PSInterface&) = delete;

    virtual bool Initialize(uint32_t maxCount) = 0;
    virtual void Shutdown() = 0;
    // Writes or reads the interface's state; nothing by default.
    virtual void Serialize(oxa::Serializer&) {}
    // Reads what Serialize wrote for `count` live particles, without
    // touching the interface yet; null when the interface stores nothing.
    virtual std::unique_ptr<PendingState> ReadPendingState(oxa::Serializer&, uint32_t count)
    {
        (void)count;
        return nullptr;
    }
    virtual uint32_t InterfaceID() const = 0;
};

} // namespace selk
