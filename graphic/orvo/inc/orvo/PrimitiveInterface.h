#pragma once

#include <base/AllocationOperators.h>
#include <base/RefCounted.h>

namespace orvo {

// The draw object of a primitive, made by the back end: it knows how to put
// the primitive's vertices on the current platform device.
class PrimitiveInterface : public oxa::RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    PrimitiveInterface(const PrimitiveInterface&) = delete;
    PrimitiveInterface& operator=(const PrimitiveInterface&) = delete;
    ~PrimitiveInterface() override = default;

    // Draws; `setStreams` binds the vertex data and the states its layout
    // implies first, `restoreStates` resets those states afterwards.
    virtual void Render(bool setStreams, bool restoreStates) = 0;

protected:
    PrimitiveInterface() = default;
};

} // namespace orvo
