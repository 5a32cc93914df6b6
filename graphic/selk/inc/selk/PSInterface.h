#pragma once

#include <base/AllocationOperators.h>

#include <cstdint>

namespace oxa {
class Serializer;
}

namespace selk {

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
    virtual uint32_t InterfaceID() const = 0;
};

} // namespace selk
