#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>
#include <memory>

namespace input {

// Where a device's controls keep their value and scale: dense arrays apart
// from the control objects, so that a frame's pass over a device's controls,
// and the bindings that read them, touch a few lines of floats rather than a
// line of each control object. Storage comes in blocks that never move, and
// a control keeps its slot for life. Slots are not reused one by one: the
// store starts afresh once every control that took one is gone.
class ControlStore {
    OXA_GENERAL_ALLOCATION_OPERATORS
public:
    struct Slot {
        float* value = nullptr;
        float* scale = nullptr;
    };
    struct Block {
        float* values = nullptr;
        float* scales = nullptr;
        uint32_t size = 0;
    };

    // The next `count` slots taken lie in one block of their own, in order;
    // an empty block when it cannot be had.
    Block Reserve(uint32_t count);
    // An empty slot when memory is exhausted.
    Slot Take();
    void Release() { --m_taken; }
    // Frees every block once no slot is taken any more.
    void RestartIfUnused();

private:
    struct Storage {
        OXA_GENERAL_ALLOCATION_OPERATORS
        oxa::Vector<float> values;
        oxa::Vector<float> scales;
        uint32_t used = 0;
    };

    bool Add(uint32_t size);

    oxa::Vector<std::unique_ptr<Storage>> m_blocks;
    uint32_t m_taken = 0;
};

} // namespace input
