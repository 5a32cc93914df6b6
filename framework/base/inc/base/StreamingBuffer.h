#pragma once

#include <base/AllocationOperators.h>
#include <base/CriticalSection.h>

#include <cstdint>

namespace oxa {

class File;

// The ring buffer of a streamed file: the streaming worker fills it from the
// file while a consumer copies out of it. It holds one byte less than the size
// it is made with. Every operation takes the ring's own lock.
class StreamingBuffer {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    static constexpr uint32_t kMarker = 0x12345678;

    // A ring of size - 1 bytes, or null when its storage cannot be allocated.
    static StreamingBuffer* Create(uint32_t size);
    ~StreamingBuffer();
    StreamingBuffer(const StreamingBuffer&) = delete;
    StreamingBuffer& operator=(const StreamingBuffer&) = delete;

    // Empties the ring.
    void Reset();
    uint32_t DataAvailable();
    bool IsFull();
    // What the ring holds at most: one less than the size asked for.
    uint32_t Size() const { return m_Capacity; }

    // Copies up to n buffered bytes out, in stream order; returns the count.
    uint32_t Copy(void* destination, uint32_t n);
    // Reads up to n bytes from the file into the free space; returns the count,
    // which falls short when the file delivers no more.
    uint32_t Read(File& file, uint32_t n);

private:
    StreamingBuffer(uint8_t* storage, uint32_t size);

    uint8_t* m_Storage;
    uint8_t* m_Read;
    uint8_t* m_Write;
    uint8_t* m_Start;
    uint8_t* m_End;
    uint32_t m_Capacity;
    CriticalSection m_Lock;
    uint32_t m_Count = 0;
    uint32_t m_Marker = kMarker;
};

} // namespace oxa
