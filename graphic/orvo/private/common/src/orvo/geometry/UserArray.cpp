/*
 * Untyped bytes and their description, kept apart: UserArrayData owns the bytes, while UserArray
 * adds element size, type and count and refers to the data.
 */
#include <orvo/UserArray.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace orvo {

UserArrayData* UserArrayData::Create(uint32_t size, const void* bytes)
{
    oxa::Vector<uint8_t> copy(size);
    // With a null pointer nothing is copied, but the buffer still has the requested size.
    if (bytes && size != 0)
        std::memcpy(copy.data(), bytes, size);
    return Create(std::move(copy));
}

UserArrayData* UserArrayData::Create(oxa::Vector<uint8_t>&& bytes)
{
    return new UserArrayData(std::move(bytes));
}

UserArray* UserArray::Create(uint32_t size, Type type, uint32_t count, UserArrayData* data)
{
    return new UserArray(size, type, count, data);
}

UserArray::UserArray(uint32_t size, Type type, uint32_t count, UserArrayData* data)
    : m_size(size), m_type(type), m_numberOfElements(count), m_data(data)
{
}

UserArray* UserArray::Clone(EnumCloneType kind)
{
    // A shared clone is this very object, so a change through one is seen through the other.
    if (kind == CLONE_SHARED)
        return this;
    if (kind != CLONE_DEEP)
        return nullptr;
    oxa::RefPtr<UserArrayData> copy;
    if (m_data) {
        // The elements' bytes, as far as the data hold them.
        const auto size = static_cast<uint32_t>(std::min<uint64_t>(GetByteCount(), m_data->GetSize()));
        // If the elements call for 64 bytes and the data hold 40, 40 are copied; the element count
        // carries over unchanged.
        copy = UserArrayData::Create(size, m_data->GetBytes());
        if (!copy)
            return nullptr;
    }
    return new UserArray(m_size, m_type, m_numberOfElements, copy.Get());
}

} // namespace orvo
