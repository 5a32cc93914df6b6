#include <base/ProviderBuffer.h>

namespace oxa {

namespace {

// A buffer's bounds; an end before the start makes the buffer empty.
void SetBounds(uint8_t*& start, uint8_t*& end, void* newStart, void* newEnd)
{
    start = static_cast<uint8_t*>(newStart);
    end = static_cast<uint8_t*>(newEnd);
    if (end < start)
        end = start;
}

// The whole buffer is the one window, entered at the position; a position at
// or past the end overflows it.
void ServeWindow(uint8_t* start, uint8_t* bufferEnd, uint32_t position, uint8_t*& begin, uint8_t*& current,
                 uint8_t*& end)
{
    if (position >= static_cast<std::size_t>(bufferEnd - start))
        throw BufferOverflow();
    begin = start;
    current = start + position;
    end = bufferEnd;
}

} // namespace

void InputBufferProvider::SetBuffer(const void* start, const void* end)
{
    SetBounds(m_Start, m_End, const_cast<void*>(start), const_cast<void*>(end));
    SetReady(m_Start != nullptr);
}

void InputBufferProvider::Request(uint32_t position, uint8_t*& begin, uint8_t*& current, uint8_t*& end)
{
    ServeWindow(m_Start, m_End, position, begin, current, end);
}

void InputBufferProvider::Return(uint8_t*) {}

void OutputBufferProvider::SetBuffer(void* start, void* end, void* writtenTo)
{
    SetBounds(m_Start, m_End, start, end);
    m_WrittenTo = static_cast<uint8_t*>(writtenTo);
    SetReady(m_Start != nullptr);
}

void OutputBufferProvider::Request(uint32_t position, uint8_t*& begin, uint8_t*& current, uint8_t*& end)
{
    ServeWindow(m_Start, m_End, position, begin, current, end);
}

void OutputBufferProvider::Return(uint8_t*, uint8_t* current) { m_WrittenTo = current; }

void OutputBufferProvider::Return(uint8_t* begin) { Return(begin, m_End); }

} // namespace oxa
