#pragma once

#include <orvo_base/Resource.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/RefCounted.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace orvo {

// The bytes of a user array, held by counted reference: a shared clone of
// the array and the array read from a file hold them this way.
class UserArrayData : public oxa::RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // `size` bytes, copied from `bytes` when it is not null, zeros
    // otherwise; null when memory is out.
    static UserArrayData* Create(uint32_t size, const void* bytes);
    // Takes the bytes over without copying them.
    static UserArrayData* Create(oxa::Vector<uint8_t>&& bytes);

    UserArrayData(const UserArrayData&) = delete;
    UserArrayData& operator=(const UserArrayData&) = delete;

    uint32_t GetSize() const { return static_cast<uint32_t>(m_bytes.size()); }
    const uint8_t* GetBytes() const { return m_bytes.data(); }
    uint8_t* GetBytes() { return m_bytes.data(); }

private:
    explicit UserArrayData(oxa::Vector<uint8_t>&& bytes) : m_bytes(std::move(bytes)) {}
    ~UserArrayData() override = default;

    oxa::Vector<uint8_t> m_bytes;
};

// Per-vertex data of a type only an effect knows, which effects find on the
// primitive by identifier: a number of elements, each `size` values of one
// type.
class UserArray : public Resource {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // The kinds of value. Files store the type as a number; any value but
    // TYPE_DWORD counts as bytes.
    enum Type : uint8_t { TYPE_BYTE = 0, TYPE_DWORD = 1 };

    // Bytes per value: 4 for TYPE_DWORD, 1 for every other type.
    static uint32_t SizeOf(Type type) { return type == TYPE_DWORD ? 4u : 1u; }

    // `count` elements of `size` values of `type` over `data`, which the
    // array holds by counted reference (null: no data); null when memory is
    // out.
    static UserArray* Create(uint32_t size, Type type, uint32_t count, UserArrayData* data);

    static const char* ClassName() { return "orvo::UserArray"; }
    const char* GetClassName() const override { return ClassName(); }
    // CLONE_SHARED: this array; CLONE_DEEP: a copy over a copy of the data;
    // null for other kinds.
    UserArray* Clone(EnumCloneType kind) override;

    uint32_t GetSize() const { return m_size; }
    Type GetType() const { return m_type; }
    uint32_t GetNumberOfElements() const { return m_numberOfElements; }
    UserArrayData* GetData() const { return m_data.Get(); }
    // The bytes the elements take: size × number of elements × SizeOf(type).
    uint64_t GetByteCount() const { return uint64_t{m_size} * m_numberOfElements * SizeOf(m_type); }

private:
    UserArray(uint32_t size, Type type, uint32_t count, UserArrayData* data);
    ~UserArray() override = default;

    uint32_t m_size;
    Type m_type;
    uint32_t m_numberOfElements;
    oxa::RefPtr<UserArrayData> m_data;
};

} // namespace orvo
