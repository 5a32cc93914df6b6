#pragma once

#include <orvo_base/Resource.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace orvo {

// Per-vertex data of a type only an effect knows: a number of elements of a
// fixed size, which effects find on the primitive by identifier.
class UserArray : public Resource {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // Copies `data` when it is not null; null when memory is out.
    static UserArray* Create(uint32_t count, uint32_t elementSize, const void* data);

    static const char* ClassName() { return "orvo::UserArray"; }
    const char* GetClassName() const override { return ClassName(); }
    // CLONE_SHARED: this array; CLONE_DEEP: a copy; null for other kinds.
    UserArray* Clone(EnumCloneType kind) override;

    uint32_t GetNumberOfElements() const { return m_numberOfElements; }
    uint32_t GetElementSize() const { return m_elementSize; }
    const void* GetArray() const { return m_bytes.data(); }
    void* GetArray() { return m_bytes.data(); }

private:
    UserArray(uint32_t count, uint32_t elementSize, const void* data);
    ~UserArray() override = default;

    uint32_t m_numberOfElements;
    uint32_t m_elementSize;
    oxa::Vector<uint8_t> m_bytes;
};

} // namespace orvo
