#include <base/StreamingBuffer.h>

#include <base/File.h>
#include <base/Mem.h>

#include <algorithm>
#include <cstring>

namespace oxa {

StreamingBuffer* StreamingBuffer::Create(uint32_t size)
{
    // A ring needs one byte more than it holds; a smaller size holds nothing.
    size = std::max<uint32_t>(size, 1);
    Allocator* allocator = Mem::GetGeneralAlloc();
    const uint64_t bytes = uint64_t(size) + size % 4096;
    if (!allocator || bytes > 0xFFFFFFFFu)
        return nullptr;
    uint8_t* storage = static_cast<uint8_t*>(allocator->Malloc(static_cast<uint32_t>(bytes)));
    if (!storage)
        return nullptr;
    StreamingBuffer* buffer = new StreamingBuffer(storage, size);
    if (!buffer)
        allocator->Free(storage);
    return buffer;
}

StreamingBuffer::StreamingBuffer(uint8_t* storage, uint32_t size)
    : m_Storage(storage), m_Read(storage), m_Write(storage), m_Start(storage), m_End(storage + size - 1),
      m_Capacity(size - 1)
{
}

StreamingBuffer::~StreamingBuffer()
{
    if (Allocator* owner = Allocator::GetOwner(m_Storage))
        owner->Free(m_Storage);
    else if (Allocator* general = Mem::GetGeneralAlloc())
        general->Free(m_Storage);
}

void StreamingBuffer::Reset()
{
    ScopedLock lock(m_Lock);
    m_Read = m_Write = m_Start;
    m_Count = 0;
}

uint32_t StreamingBuffer::DataAvailable()
{
    ScopedLock lock(m_Lock);
    return m_Count;
}

bool StreamingBuffer::IsFull()
{
    ScopedLock lock(m_Lock);
    return m_Count == m_Capacity;
}

uint32_t StreamingBuffer::Copy(void* destination, uint32_t n)
{
    ScopedLock lock(m_Lock);
    n = std::min(n, m_Count);
    uint8_t* out = static_cast<uint8_t*>(destination);
    uint32_t copied = 0;
    while (copied < n) {
        if (m_Read == m_End) {
            m_Read = m_Start;
            continue;
        }
        // Up to the write point when it lies ahead, else up to the ring's end.
        const uint32_t run = m_Read < m_Write ? n - copied
                                              : std::min<uint32_t>(static_cast<uint32_t>(m_End - m_Read), n - copied);
        std::memcpy(out + copied, m_Read, run);
        m_Read += run;
        copied += run;
    }
    m_Count -= copied;
    return copied;
}

uint32_t StreamingBuffer::Read(File& file, uint32_t n)
{
    ScopedLock lock(m_Lock);
    n = std::min(n, m_Capacity - m_Count);
    // An empty ring fills from its start again: a consumer that keeps up
    // then cycles through the same few blocks, which stay in the cache,
    // rather than walking the whole ring, and each fill is one run.
    if (m_Count == 0)
        m_Read = m_Write = m_Start;
    uint32_t filled = 0;
    while (filled < n) {
        if (m_Write == m_End) {
            m_Write = m_Start;
            continue;
        }
        const uint8_t* limit = m_Write < m_Read ? m_Read : m_End;
        const uint32_t want = std::min<uint32_t>(static_cast<uint32_t>(limit - m_Write), n - filled);
        const uint32_t got = file.Read(m_Write, want);
        m_Write += got;
        m_Count += got;
        filled += got;
        if (got < want)
            break; // the file has no more to give: end the fill, never ask again and again
    }
    return filled;
}

} // namespace oxa
