#include <orvo/UserArray.h>

#include <cstring>

namespace orvo {

UserArray* UserArray::Create(uint32_t count, uint32_t elementSize, const void* data)
{
    return new UserArray(count, elementSize, data);
}

UserArray::UserArray(uint32_t count, uint32_t elementSize, const void* data)
    : m_numberOfElements(count), m_elementSize(elementSize), m_bytes(std::size_t{count} * elementSize)
{
    if (data && !m_bytes.empty())
        std::memcpy(m_bytes.data(), data, m_bytes.size());
}

UserArray* UserArray::Clone(EnumCloneType kind)
{
    if (kind == CLONE_SHARED)
        return this;
    if (kind == CLONE_DEEP)
        return new UserArray(m_numberOfElements, m_elementSize, m_bytes.data());
    return nullptr;
}

} // namespace orvo
